/*
 * Turns hex numbers into colours, colours into export strings, and asset names into images. The
 * image variants all go through the plain lookup and pass its null on, so a caller has one failure
 * case to test for.
 */
#include "ui/theme/KWThemeValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"

namespace tolvan {

using platform::ui::Color;

Color hexColor(uint32_t rgb) {
  return Color::fromRGBHex(rgb);
}

Color hexColor(uint32_t rgb, double alpha) {
  // Cuts alpha down to a whole 255th: 0.5 gives 127.5, stored as 127/255 and exported as "7f". The
  // tiny addend stops rounding error from pushing an exact step down to the one below.
  const double quantised = std::floor(alpha * 255.0 + 1e-9) / 255.0;
  return Color::fromRGBHex(rgb, quantised);
}

std::string kw_themeColorString(const Color& color) {
  auto component = [](double v) {
    // A small epsilon keeps 25/255 × 255 at 25 rather than 24.999….
    const double scaled = std::clamp(v, 0.0, 1.0) * 255.0 + 1e-7;
    return static_cast<unsigned>(std::floor(scaled));
  };
  // Exactly "#", eight digits and the terminating zero. The clamp above keeps each component
  // within 0 to 255, so none needs a third digit.
  char out[10];
  std::snprintf(out, sizeof out, "#%02x%02x%02x%02x", component(color.r), component(color.g),
                component(color.b), component(color.a));
  return out;
}

void exportColor(nlohmann::json& json, const char* name, const Color& color) {
  json[name] = kw_themeColorString(color);
}

void exportText(nlohmann::json& json, const char* name, const std::string& text) {
  // With an empty text the key is not touched, so a reader finds it absent rather than "".
  if (!text.empty()) json[name] = text;
}

std::shared_ptr<platform::ui::Image> themeImageNamed(std::string_view name) {
  if (name.empty()) return nullptr;
  return platform::ui::ImageAssets::shared().named(name);
}

std::shared_ptr<platform::ui::Image> themeImageNamed(std::string_view name,
                                                     const platform::ui::EdgeInsets& capInsets) {
  auto image = themeImageNamed(name);
  return image ? image->resizableWithCapInsets(capInsets, platform::ui::ImageResizingMode::Stretch) : nullptr;
}

std::shared_ptr<platform::ui::Image> themeTemplateImageNamed(std::string_view name) {
  auto image = themeImageNamed(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

}  // namespace tolvan
