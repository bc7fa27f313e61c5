#pragma once
// Draws recipes into bitmaps (the UI stand-in's Image), tile by tile on the
// tile workers. The one place pixels are computed.

#include <cstdint>
#include <memory>

#include "platform/coreimage/CIImage.h"
#include "platform/foundation/Error.h"

namespace platform::ci {

inline constexpr const char* kCIContextErrorDomain = "TolvanCoreImageErrorDomain";
enum CIContextErrorCode : int64_t {
  kCIContextErrorEmptyImage = 1,      // no recipe, or an empty rectangle
  kCIContextErrorInfiniteExtent = 2,  // the rectangle has no end
  kCIContextErrorTooLarge = 3,        // more pixels than an Image may hold
};

class CIContext {
 public:
  struct Options {
    // Threads that draw tiles, the caller's included; 0 = all processors.
    size_t threads = 0;
    int tileWidth = 512;
    int tileHeight = 128;
  };
  CIContext();
  explicit CIContext(Options options);

  // The pixels of `rect` (rounded out to whole pixels) at scale 1; null and
  // *error when the rectangle is empty, infinite or too large.
  std::shared_ptr<ui::Image> createImage(const CIImage& image, const Rect& rect,
                                         Error* error = nullptr) const;
  std::shared_ptr<ui::Image> createImage(const CIImage& image, Error* error = nullptr) const {
    return createImage(image, image.extent(), error);
  }

 private:
  Options options_;
};

}  // namespace platform::ci
