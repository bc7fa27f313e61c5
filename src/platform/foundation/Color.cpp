/*
 * Converts colours between components from 0 to 1, components from 0 to 255 and hex text, and
 * blends them. Hex text and packed integers both go through rgb255(), which does not clamp; hex()
 * clamps when it writes.
 */
#include "platform/foundation/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

Color Color::rgb255(int r, int g, int b, double a) {
  return {r / 255.0, g / 255.0, b / 255.0, a};
}

Color Color::fromRGBHex(uint32_t rgb, double alpha) {
  return rgb255(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                static_cast<int>(rgb & 0xff), alpha);
}

std::optional<Color> Color::fromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') {
    hex.remove_prefix(1);
  } else if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) {
    hex.remove_prefix(2);
  }
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int d[8];
  // Stops at eight digits, the size of d; a longer text ends in the default case below.
  for (size_t i = 0; i < hex.size() && i < 8; ++i) {
    d[i] = digit(hex[i]);
    if (d[i] < 0) return std::nullopt;
  }
  switch (hex.size()) {
    case 3:
      // Times 17 doubles a digit: "#abc" starts with 10 * 17 = 170, which is 0xaa.
      return rgb255(d[0] * 17, d[1] * 17, d[2] * 17);
    case 6:
      return rgb255(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
    case 8:
      return rgb255(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], (d[6] * 16 + d[7]) / 255.0);
    default:
      return std::nullopt;
  }
}

std::string Color::hex() const {
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  char buf[16];
  // Compared after rounding: an alpha of 0.999 becomes 254.7, rounds to 255 and is written as
  // opaque.
  if (byte(a) == 255) {
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
  } else {
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  }
  return buf;
}

Color Color::interpolate(const Color& to, double t) const {
  // t is not clamped, so 1.5 goes half the distance past `to`.
  return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
}

}  // namespace platform
