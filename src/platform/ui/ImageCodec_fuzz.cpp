// Image files come from servers and the photo library: decoding any bytes
// must end in an image or an error value, and an animation must play.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/AnimatedImage.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Error error;
  auto image = platform::ui::decodeImage(std::span<const uint8_t>(data, size), 1, &error);
  if (image && image->pixelWidth() > 0 && image->pixelHeight() > 0) {
    (void)image->pixelAt(image->pixelWidth() - 1, image->pixelHeight() - 1);
  }
  if (auto animated = image ? image->animatedImage() : nullptr)
    for (size_t i = 0; i < animated->frameCount(); ++i) (void)animated->frameAt(i);
  return 0;
}
