// Any file can be dropped into the photo library folder: reading its
// header, its picture or, as a video, its length and first frame must end
// in a value or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/photos/PhotoLibraryFile.h"
#include "platform/ui/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  (void)platform::photos::readPictureInfo(bytes);
  if (auto image = platform::photos::decodePicture(bytes))
    (void)platform::photos::scaledPicture(*image, {16, 16}, true);
  if (auto video = platform::photos::readVideo(bytes, true); video && video->firstFrame)
    (void)video->firstFrame->pixelAt(0, 0);
  return 0;
}
