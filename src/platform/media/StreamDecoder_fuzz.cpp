// Arbitrary media files through the player's file opener (progressive
// downloads and the app's own files): malformed, cut and oversize MP4
// boxes, and texts that name other resources (a playlist pointing at a local
// file). Opening fails with an error value or gives a stream whose pictures
// stay within the limits; seeking and decoding a few pictures never crash,
// and nothing outside the bytes is ever opened.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/media/StreamDecoder.h"
#include "platform/ui/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::atomic<bool> cancelled{false};
  platform::media::DecodeLimits limits;
  limits.maxWidth = 1024;
  limits.maxHeight = 1024;
  platform::media::StreamDecoder decoder(limits, cancelled);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (decoder.openMemoryFile(std::move(bytes))) {
    if (!decoder.error()) std::abort();  // a failure always says why
    return 0;
  }
  for (int i = 0; i < 8; ++i) {
    auto frame = decoder.next();
    if (!frame) break;
    if (!frame->image || frame->image->pixelWidth() > limits.maxWidth ||
        frame->image->pixelHeight() > limits.maxHeight)
      std::abort();
  }
  if (auto duration = decoder.duration()) {
    if (!(*duration > 0)) std::abort();
    decoder.seek(*duration / 2);
    (void)decoder.next();
  }
  return 0;
}
