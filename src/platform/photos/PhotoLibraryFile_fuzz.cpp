// Any file can be dropped into the photo library folder: telling its kind
// from its first bytes, reading its header, its picture or, as a video, its
// length and first frame must end in a value or nothing, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/photos/PhotoLibraryFile.h"
#include "platform/ui/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto kind =
      platform::photos::mediaTypeForContent(bytes.first(std::min(size, platform::photos::kMediaSniffBytes)));
  (void)platform::photos::readPictureInfo(bytes);
  if (auto image = platform::photos::decodePicture(bytes))
    (void)platform::photos::scaledPicture(*image, {16, 16}, true);
  if (kind != platform::photos::PhotoLibraryMediaType::Video) return 0;
  if (auto video = platform::photos::readVideo(bytes, true); video && video->firstFrame)
    (void)video->firstFrame->pixelAt(0, 0);
  return 0;
}
