#pragma once
// A video file as the video tools see it (the platform's asset): its
// length, its video tracks with their stored size, the turn they are shown
// with and their time range, and whether sound comes with it. Made by
// probing a local file, read on the calling thread from the file's header
// alone (no picture is decoded). Only files of the app's own data (the photo
// library's folder, the export folder) are probed; a track larger than
// 4096 × 4096 makes no asset. A plain value, cheap to copy.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform::media {

// The 2 × 2 part of a track's display transform (x' = a·x + c·y, y' = b·x + d·y).
struct TrackTransform {
  double a = 1, b = 0, c = 0, d = 1;
  bool isQuarterTurn() const { return a == 0 && d == 0 && ((b == 1 && c == -1) || (b == -1 && c == 1)); }
  bool operator==(const TrackTransform&) const = default;
};

struct VideoTrack {
  int naturalWidth = 0;
  int naturalHeight = 0;
  TrackTransform preferredTransform;
  double timeRangeStart = 0;  // seconds from the file's start
  double timeRangeDuration = 0;
  bool containsTime(double t) const { return t >= timeRangeStart && t < timeRangeStart + timeRangeDuration; }
};

class VideoAsset {
 public:
  VideoAsset() = default;
  // A "file:" URL inside the app's data root; none for anything else or a
  // file that is no video (`error` says why when given).
  static std::optional<VideoAsset> assetWithURL(const std::string& fileURL, Error* error = nullptr);
  // The same probe of bytes in memory (tests, the fuzz target); no path.
  static std::optional<VideoAsset> assetWithBytes(std::string bytes, Error* error = nullptr);

  const std::string& url() const { return url_; }
  const std::filesystem::path& path() const { return path_; }
  double duration() const { return duration_; }
  const std::vector<VideoTrack>& videoTracks() const { return videoTracks_; }
  bool hasAudio() const { return hasAudio_; }
  // Something to play: a length and a video track.
  bool isPlayable() const { return duration_ > 0 && !videoTracks_.empty(); }

  // Test values (the trim view's numbers need no file), and a probed asset
  // given a path (benchmarks that read a clip outside the app's data).
  static VideoAsset makeForTesting(double duration, std::vector<VideoTrack> tracks);
  static VideoAsset withPathForTesting(VideoAsset asset, std::filesystem::path path);

 private:
  std::string url_;
  std::filesystem::path path_;
  double duration_ = 0;
  std::vector<VideoTrack> videoTracks_;
  bool hasAudio_ = false;

  friend struct VideoAssetProbe;
};

}  // namespace platform::media
