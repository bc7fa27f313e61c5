/*
 * Chooses three colours by theme type at construction and exports those same fields as hex
 * strings. Every nonzero type is treated as light.
 */
#include "ui/theme/KWThemeSwitch.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeSwitch::KWThemeSwitch(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorOnTint_ = light ? hexColor(0xe73a39) : hexColor(0xe73a39);
  colorBG_ = light ? Color::whiteColor() : hexColor(0x333538);
  colorTint_ = light ? hexColor(0xd9d9d9) : hexColor(0x333538);
}

nlohmann::json KWThemeSwitch::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorOnTint", colorOnTint_);
  exportColor(json, "colorBG", colorBG_);
  // The light value 0xd9d9d9 is opaque and comes out as "#d9d9d9ff".
  exportColor(json, "colorTint", colorTint_);
  return json;
}

}  // namespace tolvan
