#pragma once
// An animated GIF as the app shows it: its frames, each laid on a canvas of
// the file's size in turn (its own palette or the file's, its transparent
// colour, and what it leaves behind: the canvas as it is, cleared to
// transparent, or back to what was there before it), the delay of each and
// how often the sequence plays.
//
// The file is read and checked whole when it is decoded, but its frames
// stay in the file's own form (one byte a pixel); a frame is composed when
// it is shown. Composed frames are kept while what the image holds stays
// under its memory cap, else only the one composed last (playing on then
// composes each anew, in order, which is what playback asks for). A file
// whose frames alone pass the cap, or more than kMaxFrames of them, is
// refused: a small crafted file must not claim gigabytes. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform::ui {

class Image;

class AnimatedImage {
 public:
  static constexpr size_t kDefaultMemoryCap = 20u << 20;
  static constexpr size_t kMaxFrames = 2048;
  // Browsers play a delay of 10 ms or less as 100 ms; so does the app.
  static constexpr double kShortDelayPlayedAs = 0.1;

  struct Frame;

  // The frames of a GIF file; null (and *error, kImageErrorUnknownFormat,
  // kImageErrorCorrupt or kImageErrorTooLarge) when the data is no GIF, has
  // no whole frame, or passes the cap. A file cut short keeps the frames
  // read whole before the cut.
  static std::shared_ptr<const AnimatedImage> decodeGIF(std::span<const uint8_t> data, Error* error = nullptr,
                                                        size_t memoryCap = kDefaultMemoryCap);
  // Only the first frame, composed, whatever the size of the rest.
  static std::shared_ptr<Image> decodeGIFPoster(std::span<const uint8_t> data, Error* error = nullptr);

  ~AnimatedImage();
  AnimatedImage(const AnimatedImage&) = delete;
  AnimatedImage& operator=(const AnimatedImage&) = delete;

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  size_t frameCount() const;
  // Seconds.
  double frameDelay(size_t index) const;
  // How often the sequence plays; 0: without end.
  int loopCount() const { return loopCount_; }
  // The frame as shown (scale 1); null past the end.
  std::shared_ptr<Image> frameAt(size_t index) const;
  // The most the image holds: its frames, and the composed ones it keeps
  // (all of them while they fit under the cap).
  size_t maximumMemoryCost() const;

 private:
  AnimatedImage() = default;
  static std::shared_ptr<AnimatedImage> read(std::span<const uint8_t> data, Error* error, size_t memoryCap,
                                             bool firstFrameOnly);
  // Composes frames up to `index` on the canvas (the lock held).
  void composeThrough(size_t index) const;

  int width_ = 0;
  int height_ = 0;
  int loopCount_ = 1;
  size_t memoryCap_ = 0;
  size_t storedBytes_ = 0;
  std::vector<Frame> frames_;

  mutable std::mutex mutex_;
  mutable std::vector<uint32_t> canvas_;
  mutable std::vector<uint32_t> beforeFrame_;
  mutable size_t composedThrough_ = static_cast<size_t>(-1);
  mutable std::vector<std::shared_ptr<Image>> kept_;
  mutable size_t keptBytes_ = 0;
  mutable std::shared_ptr<Image> last_;
};

}  // namespace platform::ui
