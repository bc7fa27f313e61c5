#include "ui/theme/KWThemePassword.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemePassword::KWThemePassword(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorShowActive_ = light ? hexColor(0xffa8a8) : hexColor(0x782e30);
  colorShowInactive_ = light ? hexColor(0xc9c9c9) : hexColor(0x3d3f44);
}

nlohmann::json KWThemePassword::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorShowActive", colorShowActive_);
  exportColor(json, "colorShowInactive", colorShowInactive_);
  return json;
}

}  // namespace tolvan
