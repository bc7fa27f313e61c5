#pragma once
// The platform's asset export session with explicit output settings: the
// time range of a video asset written as an MPEG-4 file, its video track
// upright (the track's turn applied) at the settings' size, H.264 through
// libx264, its sound as AAC through FFmpeg's own encoder. The work runs on
// a worker thread; the completion runs on the main loop with the status
// set. A failed or cancelled export leaves no file behind.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/Error.h"
#include "platform/media/VideoAsset.h"

namespace platform::media {

struct VideoExportSettings {
  int width = 0;  // the upright output size; both even and at most 4096
  int height = 0;
  int64_t videoAverageBitRate = 960000;
  std::string videoProfile = "main";  // H.264 profile, level chosen by the encoder
  int audioChannels = 2;
  int audioSampleRate = 44100;
  int64_t audioBitRate = 128000;
};

enum class ExportSessionStatus { Unknown, Exporting, Completed, Failed, Cancelled };

// The export itself, on the calling thread: none on success, else the error
// (the cancelled error when `cancelled` was set). Removes its partial output.
std::optional<Error> exportVideoFile(const VideoAsset& asset, double start, double duration,
                                     const std::filesystem::path& output, const VideoExportSettings& settings,
                                     const std::atomic<bool>& cancelled);

class VideoExportSession : public std::enable_shared_from_this<VideoExportSession> {
 public:
  static std::shared_ptr<VideoExportSession> create(VideoAsset asset);
  ~VideoExportSession();

  std::filesystem::path outputPath;
  double timeRangeStart = 0;
  double timeRangeDuration = 0;
  VideoExportSettings settings;

  void exportAsynchronously(std::function<void()> completion);
  void cancelExport();
  ExportSessionStatus status() const { return status_; }
  const std::optional<Error>& error() const { return error_; }

 private:
  explicit VideoExportSession(VideoAsset asset) : asset_(std::move(asset)) {}

  VideoAsset asset_;
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
  ExportSessionStatus status_ = ExportSessionStatus::Unknown;
  std::optional<Error> error_;
};

}  // namespace platform::media
