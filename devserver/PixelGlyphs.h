// The devserver's one pixel font: capitals and digits, five columns by
// seven rows, for the pictures it draws with words in them (captchas, game
// covers).
#pragma once

#include <array>
#include <cstdint>

namespace devserver {

// One row per byte, the leftmost column in bit 4 (0x10).
using PixelGlyph = std::array<std::uint8_t, 7>;

// The glyph of a letter (either case) or a digit; nullptr for anything else.
const PixelGlyph* pixelGlyph(char c);

}  // namespace devserver
