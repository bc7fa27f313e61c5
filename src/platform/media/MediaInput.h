#pragma once
// A media file opened for reading with libavformat, for the video tools
// (probe, frame maker, export) on worker threads. The file is read through
// our own I/O over the one path we were given (or bytes in memory), and the
// demuxer may open nothing else: a file that names other resources
// (playlists, reference movies, image sequences) is refused. Internal to
// platform/media; FFmpeg's types stay forward-declared here.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

struct AVFormatContext;
struct AVIOContext;

namespace platform::media {

class MediaInput {
 public:
  // Caps of what the video tools decode: pictures up to 4096 × 4096 and
  // files up to 2 GB.
  static constexpr int kMaxSide = 4096;
  static constexpr uint64_t kMaxFileBytes = 2ull * 1024 * 1024 * 1024;

  ~MediaInput();
  MediaInput(const MediaInput&) = delete;
  MediaInput& operator=(const MediaInput&) = delete;

  // `cancelled`, when given, interrupts blocking reads (it must outlive the input).
  static std::unique_ptr<MediaInput> openFile(const std::filesystem::path& path, Error& error,
                                              const std::atomic<bool>* cancelled = nullptr);
  static std::unique_ptr<MediaInput> openBytes(std::string bytes, Error& error);

  AVFormatContext* format() const { return format_; }

 private:
  MediaInput() = default;
  static std::unique_ptr<MediaInput> open(std::unique_ptr<MediaInput> input, Error& error);

  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  const std::atomic<bool>* cancelled_ = nullptr;
};

// FFmpeg's own log is silenced once per process (its lines can carry addresses).
void quietMediaLog();

}  // namespace platform::media
