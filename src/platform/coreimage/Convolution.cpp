/*
 * Convolves rows of four-channel 8-bit pixels with a signed 16-bit kernel in integer arithmetic.
 * For each output row the kernel's rows are taken in turn: the matching source row is copied into
 * a padded line, and each non-zero weight adds that line, shifted by whole pixels, to 32-bit sums.
 * A last step divides, rounds and clamps the sums into the destination. Arguments are checked and
 * scratch memory is allocated before the first destination byte is written, which is what keeps
 * the destination intact on an error.
 */
#include "platform/coreimage/Convolution.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace platform::ci {
namespace {

// acc[i] += w × src[i]: simple enough for the compiler to vectorise.
void convolutionAccumulate(int32_t* acc, const uint8_t* src, int32_t w, size_t n) {
  for (size_t i = 0; i < n; ++i) acc[i] += w * static_cast<int32_t>(src[i]);
}

void finish(const int32_t* acc, uint8_t* out, int32_t divisor, size_t n) {
  // Half the divisor is added with the sum's own sign, because integer division truncates toward
  // zero; halves so round away from zero. A sum of 255 over 4 gives (255 + 2) / 4 = 64.
  const int32_t half = divisor / 2;
  for (size_t i = 0; i < n; ++i) {
    int32_t v = acc[i] >= 0 ? (acc[i] + half) / divisor : (acc[i] - half) / divisor;
    out[i] = static_cast<uint8_t>(std::clamp(v, 0, 255));
  }
}

}  // namespace

int64_t convolveARGB8888(const PixelBuffer8888& src, const PixelBuffer8888& dest, const int16_t* kernel,
                         uint32_t kernelHeight, uint32_t kernelWidth, int32_t divisor, uint32_t flags) {
  if (!src.data || !dest.data || !kernel) return kImageNullPointerArgument;
  if (kernelHeight == 0 || kernelWidth == 0 || kernelHeight % 2 == 0 || kernelWidth % 2 == 0) {
    return kImageInvalidKernelSize;
  }
  if (flags != kImageEdgeExtend) return kImageInvalidEdgeStyle;
  if (divisor <= 0) return kImageInvalidParameter;
  if (src.rowBytes < src.width * 4 || dest.rowBytes < dest.width * 4) return kImageInvalidParameter;
  if (dest.width > src.width || dest.height > src.height) return kImageRoiLargerThanInputBuffer;
  if (dest.width == 0 || dest.height == 0) return kImageNoError;

  const auto* in = static_cast<const uint8_t*>(src.data);
  auto* out = static_cast<uint8_t*>(dest.data);
  const int64_t W = static_cast<int64_t>(src.width), H = static_cast<int64_t>(src.height);
  const int64_t rh = kernelHeight / 2, rw = kernelWidth / 2;
  // A destination smaller than the source receives the part that starts at the source's first row
  // and column. The sums still read real source pixels beyond that part, since rows and columns
  // are clamped to the source's size.
  const size_t rowValues = dest.width * 4;
  std::vector<int32_t> acc;
  std::vector<uint8_t> padded;
  try {
    acc.resize(rowValues);
    padded.resize((src.width + 2 * rw) * 4);
  } catch (const std::bad_alloc&) {
    return kImageMemoryAllocationError;
  }
  for (int64_t y = 0; y < static_cast<int64_t>(dest.height); ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int64_t ky = 0; ky < static_cast<int64_t>(kernelHeight); ++ky) {
      const int64_t sy = std::clamp<int64_t>(y + ky - rh, 0, H - 1);
      const uint8_t* row = in + sy * src.rowBytes;
      // The row with its edge pixels repeated rw times on either side.
      for (int64_t i = 0; i < rw; ++i) {
        std::memcpy(&padded[i * 4], row, 4);
        std::memcpy(&padded[(rw + W + i) * 4], row + (W - 1) * 4, 4);
      }
      std::memcpy(&padded[rw * 4], row, W * 4);
      for (int64_t kx = 0; kx < static_cast<int64_t>(kernelWidth); ++kx) {
        const int32_t w = kernel[ky * kernelWidth + kx];
        // vImage's kernels read the taps in reverse order (a convolution,
        // not a correlation); symmetric kernels do not notice.
        if (w != 0) convolutionAccumulate(acc.data(), &padded[(2 * rw - kx) * 4], w, rowValues);
      }
    }
    finish(acc.data(), out + y * dest.rowBytes, divisor, rowValues);
  }
  return kImageNoError;
}

}  // namespace platform::ci
