/*
 * Chooses the tournament colours once, in the constructor, by theme type, and writes the same
 * fields out as JSON for the script side. A new colour needs a field, a line in the constructor
 * and a line in the export; without the last one native views see it but the script does not.
 */
#include "tournaments/screens/KWThemeTournament.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeTournament::KWThemeTournament(KWThemeType type) : KWThemeModule(type) {
  // Type 0 is dark; any other value takes the light column.
  const bool light = type != 0;
  colorMatchDetailBtnBorder_ = light ? hexColor(0xd9d9d9) : hexColor(0x303133);
  characterBgColor_ = light ? hexColor(0xf4f4f5) : hexColor(0x17181a);
  characterTitleColor_ = light ? hexColor(0x282e3f) : hexColor(0x8f959c);
  statsGrey_ = light ? hexColor(0x8a9095) : hexColor(0x51555a);
  // Winning blue and losing red are the same in both themes, but keep the two-column form of the
  // other values.
  winningBlue_ = light ? hexColor(0x0086ff) : hexColor(0x0086ff);
  losingRed_ = light ? hexColor(0xeb3737) : hexColor(0xeb3737);
  winnerTextColor_ = light ? Color::whiteColor() : hexColor(0x1b1c1e);
  spacerColor_ = light ? hexColor(0xf0f0f0) : hexColor(0x171719);
  // The dark value has an alpha of 0.2, so what lies behind the placeholder shows through.
  heroPlaceholderColor_ = light ? hexColor(0xf4f4f5) : hexColor(0x8a9095, 0.2);
  todayHeaderColor_ = light ? hexColor(0x0083f2) : hexColor(0x162f47);
  todayTextColor_ = light ? Color::whiteColor() : hexColor(0x0086ff);
  todayBorderColor_ = light ? hexColor(0x007de7) : hexColor(0x193651);
  liveTextColor_ = light ? Color::whiteColor() : Color::black();
  bannerTitleColor_ = light ? hexColor(0x373b3f) : Color::whiteColor();
}

// Starts from an empty object, so the result holds this module's own values only.
nlohmann::json KWThemeTournament::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorMatchDetailBtnBorder", colorMatchDetailBtnBorder_);
  exportColor(json, "characterBgColor", characterBgColor_);
  exportColor(json, "characterTitleColor", characterTitleColor_);
  exportColor(json, "statsGrey", statsGrey_);
  exportColor(json, "winningBlue", winningBlue_);
  exportColor(json, "losingRed", losingRed_);
  exportColor(json, "winnerTextColor", winnerTextColor_);
  exportColor(json, "spacerColor", spacerColor_);
  exportColor(json, "heroPlaceholderColor", heroPlaceholderColor_);
  exportColor(json, "todayHeaderColor", todayHeaderColor_);
  exportColor(json, "todayTextColor", todayTextColor_);
  exportColor(json, "todayBorderColor", todayBorderColor_);
  exportColor(json, "liveTextColor", liveTextColor_);
  exportColor(json, "bannerTitleColor", bannerTitleColor_);
  return json;
}

}  // namespace tolvan
