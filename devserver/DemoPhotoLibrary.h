#pragma once
// The demo photo library that `make run` copies into an empty photo
// library of the app: a few of the demo photographs at the top of the
// folder with demo2's QR code picture, two album folders ("Nature" and
// "City") with more of them, a 10-second MP4 clip, a 20-second 1920 × 1080
// video with sound and a portrait video stored wide with a quarter turn. The files get
// modification times a minute apart, newest first in the order written, so
// the app's "newest first" has a fixed order.

#include <filesystem>

namespace devserver {

// Writes the library into `folder` (made when missing); false when a file
// could not be written.
bool writeDemoPhotoLibrary(const std::filesystem::path& folder);

// An MP4 video of `seconds` at `width` x `height` (12 frames a second,
// MPEG-4 part 2, no sound) of a moving gradient; false on failure.
bool writeDemoVideoMP4(const std::filesystem::path& path, double seconds, int width, int height);

// The same with more say: the frame rate, a quarter turn clockwise stored
// in the track's display matrix (a phone's portrait video: stored wide,
// shown tall), and a tone as AAC sound (48 kHz mono, so that an export
// resamples it).
struct DemoVideoOptions {
  double seconds = 10;
  int width = 320;
  int height = 180;
  int fps = 12;
  bool quarterTurn = false;
  bool sound = false;
};
// Encoded once per machine: kept in `cacheDir` (DemoVideoCache; the default
// cache folder of KeyCache.h when not named, encoded afresh every time when
// that is empty) and copied out of it after.
bool writeDemoVideo(const std::filesystem::path& path, const DemoVideoOptions& options);
bool writeDemoVideo(const std::filesystem::path& path, const DemoVideoOptions& options,
                    const std::filesystem::path& cacheDir);

}  // namespace devserver
