// Feeds the frame decoder arbitrary bytes in chunks of 1 to 32 bytes (the
// first byte picks the chunk size): it never reads out of range, every frame
// it hands out is at most the limit, and a failed decoder holds nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/MoxFrameDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 32;
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  tolvan::MoxFrameDecoder decoder;
  std::size_t delivered = 0;
  while (!rest.empty()) {
    const std::size_t n = std::min(chunk, rest.size());
    const bool ok = decoder.append(rest.first(n), [&](std::span<const std::uint8_t> frame) {
      if (frame.size() > tolvan::MoxFrameDecoder::kMaxFrameLength) std::abort();
      delivered += 4 + frame.size();
    });
    if (!ok && decoder.buffered() != 0) std::abort();
    if (!ok) break;
    rest = rest.subspan(n);
  }
  if (delivered > size) std::abort();
  return 0;
}
