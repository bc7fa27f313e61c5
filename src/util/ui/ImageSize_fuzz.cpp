// Image files come from downloads and the photo library; the header reader
// must answer a size or (0, 0) for any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "util/ui/ImageSampling.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto s = tolvan::imageSizeFromHeader(std::span<const uint8_t>(data, size));
  if (s.width < 0 || s.height < 0) std::abort();
  return 0;
}
