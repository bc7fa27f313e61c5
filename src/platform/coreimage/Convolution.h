#pragma once
// The integer convolution of four-channel 8-bit pixels that the heavier
// blur runs on the CPU, in the manner of the phone's vImage: a kernel of
// signed 16-bit weights, a divisor, and pixels beyond the border repeating
// the edge pixel. All four channels are convolved alike.

#include <cstddef>
#include <cstdint>

namespace platform::ci {

struct PixelBuffer8888 {
  void* data = nullptr;
  size_t height = 0;
  size_t width = 0;
  size_t rowBytes = 0;
};

// Flags and the result codes (0 is success), with the phone's values.
inline constexpr uint32_t kImageEdgeExtend = 8;
enum ConvolutionError : int64_t {
  kImageNoError = 0,
  kImageRoiLargerThanInputBuffer = -21766,
  kImageInvalidKernelSize = -21767,
  kImageInvalidEdgeStyle = -21768,
  kImageMemoryAllocationError = -21771,
  kImageNullPointerArgument = -21772,
  kImageInvalidParameter = -21773,
};

// dest = src convolved with the kernelHeight × kernelWidth kernel (odd
// sides), each sum divided by `divisor` with rounding and clamped to 0...255.
// Only kImageEdgeExtend is supported. dest must not overlap src. On an error
// dest is left untouched.
int64_t convolveARGB8888(const PixelBuffer8888& src, const PixelBuffer8888& dest, const int16_t* kernel,
                         uint32_t kernelHeight, uint32_t kernelWidth, int32_t divisor, uint32_t flags);

}  // namespace platform::ci
