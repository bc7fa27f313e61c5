#pragma once
// GIF89a files written with giflib (GifWriter.cpp): frames of palette
// indices as they are, or RGB frames quantized to one palette first. For the
// devserver's stickers and the app's tests; a frame that does not fit its
// description throws std::invalid_argument.

#include <cstdint>
#include <optional>
#include <vector>

namespace devserver {

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;  // width × height, rows top to bottom
  int delayCentiseconds = 10;
  int disposal = 0;  // 0 unspecified, 1 keep, 2 clear to the background, 3 back to before
  int transparentIndex = -1;
  bool interlaced = false;
  std::vector<uint32_t> localPalette;  // 0xRRGGBB; empty: the file's palette
};

// `palette`: 0xRRGGBB, at most 256 (padded to a power of two); `loopCount`
// none: no loop extension (the sequence plays once), 0: without end.
std::vector<uint8_t> writeGif(int width, int height, const std::vector<uint32_t>& palette,
                              const std::vector<GifFrame>& frames, std::optional<int> loopCount);

// Whole-canvas frames of RGB pixels (width × height × 3 each), one delay.
std::vector<uint8_t> writeAnimatedGifFromRGB(int width, int height,
                                             const std::vector<std::vector<uint8_t>>& rgbFrames,
                                             int delayCentiseconds, int loopCount);

}  // namespace devserver
