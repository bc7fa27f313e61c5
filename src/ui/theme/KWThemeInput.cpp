/*
 * Chooses a border and a background colour by theme type at construction and writes both to JSON.
 */
#include "ui/theme/KWThemeInput.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeInput::KWThemeInput(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorInputBorder_ = light ? hexColor(0xdfdfdf) : hexColor(0x262729);
  // Light passes 0.1 as a second argument with 0x7b7c7f, while dark gives 0x222325 with none.
  colorInputBG_ = light ? hexColor(0x7b7c7f, 0.1) : hexColor(0x222325);
}

nlohmann::json KWThemeInput::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorInputBorder", colorInputBorder_);
  exportColor(json, "colorInputBG", colorInputBG_);
  return json;
}

}  // namespace tolvan
