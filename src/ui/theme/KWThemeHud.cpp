/*
 * Sets four colours when constructed and exports them as JSON; only one of the four depends on the
 * theme type.
 */
#include "ui/theme/KWThemeHud.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeHud::KWThemeHud(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorBG_ = light ? Color::white(0, 0.75) : Color::white(0, 0.75);
  // The one value that follows the theme: white in light, 0x26272a in dark. The other three have
  // equal branches, so a different type leaves them as they are.
  colorLoadingBG_ = light ? Color::whiteColor() : hexColor(0x26272a);
  colorIconTint_ = light ? Color::whiteColor() : Color::whiteColor();
  colorText_ = light ? Color::whiteColor() : Color::whiteColor();
}

nlohmann::json KWThemeHud::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorBG", colorBG_);
  exportColor(json, "colorLoadingBG", colorLoadingBG_);
  exportColor(json, "colorIconTint", colorIconTint_);
  exportColor(json, "colorText", colorText_);
  return json;
}

}  // namespace tolvan
