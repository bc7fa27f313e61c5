#pragma once
// The video-sharing service's uploaded videos: one progressive MP4, made at
// first use with FFmpeg's own MPEG-4 encoder (640 × 360, kSeconds long, a key
// frame every second, the HLS streams' moving picture) and kept for the
// process, and its preview picture at the service's address form.
//
// Routes (GET, on every HTTP listener):
//   /video/<name>.mp4     the MP4 (any plain name serves the same file)
//   /preview/<name>.mp4   its preview picture (a PNG, whatever the name ends in)

#include <string>

namespace devserver {

class DevServer;

struct ForumVideoFiles {
  static constexpr int kSeconds = 10;
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  static void install(DevServer& server);
  // The MP4's bytes (empty when no encoder is available).
  static const std::string& mp4();
};

}  // namespace devserver
