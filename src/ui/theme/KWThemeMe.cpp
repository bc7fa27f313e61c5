#include "ui/theme/KWThemeMe.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeMe::KWThemeMe(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorCurrentGame_ = light ? hexColor(0x2ea0ff) : hexColor(0x0086ff);
  colorVornTopupBorder_ = light ? hexColor(0xffa200) : hexColor(0xa46800);
  colorFBSettingsTint_ = light ? hexColor(0x8a8a8a) : hexColor(0x4e545a);
  colorGameSwitchColor_ = light ? hexColor(0x959ba3) : hexColor(0x4e545a);
}

nlohmann::json KWThemeMe::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorCurrentGame", colorCurrentGame_);
  exportColor(json, "colorVornTopupBorder", colorVornTopupBorder_);
  exportColor(json, "colorFBSettingsTint", colorFBSettingsTint_);
  exportColor(json, "colorGameSwitchColor", colorGameSwitchColor_);
  return json;
}

}  // namespace tolvan
