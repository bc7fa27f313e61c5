/*
 * Fills four colours from the theme type when built and writes them out as strings on request. The
 * constructor picks each value once, so getters and export read the same stored fields.
 */
#include "ui/theme/KWThemeSegmentControl.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeSegmentControl::KWThemeSegmentControl(KWThemeType type) : KWThemeModule(type) {
  // Every nonzero type takes the light column.
  const bool light = type != 0;
  colorBGSelected_ = light ? hexColor(0xfef3f3) : hexColor(0x1b1c1e);
  colorBG_ = light ? Color::whiteColor() : hexColor(0x1b1c1e);
  colorText_ = light ? hexColor(0x8a9095) : hexColor(0x51555a);
  colorBorder_ = light ? hexColor(0xd9d9d9) : hexColor(0x51555a);
}

// In the light theme colorBG is exported as "#ffffffff", in the dark one as "#1b1c1eff".
nlohmann::json KWThemeSegmentControl::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorBGSelected", colorBGSelected_);
  exportColor(json, "colorBG", colorBG_);
  exportColor(json, "colorText", colorText_);
  exportColor(json, "colorBorder", colorBorder_);
  return json;
}

}  // namespace tolvan
