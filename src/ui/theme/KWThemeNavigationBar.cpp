#include "ui/theme/KWThemeNavigationBar.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeNavigationBar::KWThemeNavigationBar(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  backgroundColor_ = light ? Color::whiteColor() : hexColor(0x1b1c1e);
  titleColor_ = light ? hexColor(0x28292f) : hexColor(0x8f959c);
  backHomeBorderColor_ = light ? Color::whiteColor() : hexColor(0x8b949e);
  backHomeDotTint_ = light ? hexColor(0x979a9e) : hexColor(0x8b949e);
}

nlohmann::json KWThemeNavigationBar::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "backgroundColor", backgroundColor_);
  exportColor(json, "titleColor", titleColor_);
  exportColor(json, "backHomeBorderColor", backHomeBorderColor_);
  exportColor(json, "backHomeDotTint", backHomeDotTint_);
  return json;
}

}  // namespace tolvan
