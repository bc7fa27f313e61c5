/*
 * Fixes six colours for one theme type at construction and writes all of them out as JSON on
 * request.
 */
#include "ui/theme/KWThemeContentCreateBottomBar.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeContentCreateBottomBar::KWThemeContentCreateBottomBar(KWThemeType type) : KWThemeModule(type) {
  // The test is for nonzero, so a type of 2 would get the light colours just as 1 does.
  const bool light = type != 0;
  colorBackground_ = light ? hexColor(0xf4f5f6) : hexColor(0x1b1c1e);
  colorWordCount_ = light ? hexColor(0x28292f) : hexColor(0x8f959c);
  colorWordLimit_ = light ? hexColor(0x8a9095) : hexColor(0x51555a);
  // The same 0x0086ff in both themes, so only the disabled colour next to it (0xcbcbcb or
  // 0x373a3d) changes with the type.
  colorSendEnabled_ = light ? hexColor(0x0086ff) : hexColor(0x0086ff);
  colorSendDisabled_ = light ? hexColor(0xcbcbcb) : hexColor(0x373a3d);
  colorSeparator_ = light ? hexColor(0xd2d5d8) : hexColor(0x27282a);
}

nlohmann::json KWThemeContentCreateBottomBar::kw_themeJSON() const {
  // Starting from an empty object keeps the result a JSON object rather than null.
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorBackground", colorBackground_);
  exportColor(json, "colorWordCount", colorWordCount_);
  exportColor(json, "colorWordLimit", colorWordLimit_);
  exportColor(json, "colorSendEnabled", colorSendEnabled_);
  exportColor(json, "colorSendDisabled", colorSendDisabled_);
  exportColor(json, "colorSeparator", colorSeparator_);
  return json;
}

}  // namespace tolvan
