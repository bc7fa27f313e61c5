#pragma once
// An RGBA colour with components from 0 to 1 (sRGB, not premultiplied).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Color {
  double r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Color&) const = default;

  static Color rgba(double r, double g, double b, double a = 1.0) { return {r, g, b, a}; }
  // Components from 0 to 255, alpha from 0 to 1.
  static Color rgb255(int r, int g, int b, double a = 1.0);
  static Color white(double white, double alpha = 1.0) { return {white, white, white, alpha}; }
  // "#rrggbb", "#rrggbbaa", "#rgb", with or without "#" or "0x"; nullopt for anything else.
  static std::optional<Color> fromHex(std::string_view hex);
  // 0xRRGGBB.
  static Color fromRGBHex(uint32_t rgb, double alpha = 1.0);

  static Color clear() { return {0, 0, 0, 0}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color whiteColor() { return {1, 1, 1, 1}; }
  static Color red() { return {1, 0, 0, 1}; }
  static Color green() { return {0, 1, 0, 1}; }
  static Color blue() { return {0, 0, 1, 1}; }
  static Color gray() { return {0.5, 0.5, 0.5, 1}; }
  static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
  // The system's default tint (a blue).
  static Color systemBlue() { return rgb255(0, 122, 255); }

  Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  bool isClear() const { return a <= 0; }
  // "#rrggbb" or "#rrggbbaa" when not opaque.
  std::string hex() const;
  // Component-wise blend; t = 0 gives this, t = 1 gives `to`.
  Color interpolate(const Color& to, double t) const;
};

}  // namespace platform
