/*
 * Selects three tints and one image name by theme type in the constructor, then serves them to the
 * image lookup and the JSON export.
 */
#include "ui/theme/KWThemeContact.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeContact::KWThemeContact(KWThemeType type) : KWThemeModule(type) {
  // Zero is dark; any other value is light.
  const bool light = type != 0;
  // In dark this equals colorSelectedPlaceholderTint_ (0x8b949e), but in light the two part:
  // 0xe0e0e0 against 0xbbc0c5.
  colorSelectIconTint_ = light ? hexColor(0xe0e0e0) : hexColor(0x8b949e);
  colorSelectedPlaceholderTint_ = light ? hexColor(0xbbc0c5) : hexColor(0x8b949e);
  colorSelectedRegionBG_ = light ? hexColor(0xf4f5f6) : hexColor(0x17181a);
  imgAlwaysSelectedImageName_ = light ? "chat_nav_checkbox_d" : "chat_nav_dark_checkbox_d";
}

std::shared_ptr<Image> KWThemeContact::imgAlwaysSelected() const {
  return themeImageNamed(imgAlwaysSelectedImageName_);
}

// Writes the three colours only; the image name is reachable through its getter.
nlohmann::json KWThemeContact::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorSelectIconTint", colorSelectIconTint_);
  exportColor(json, "colorSelectedPlaceholderTint", colorSelectedPlaceholderTint_);
  exportColor(json, "colorSelectedRegionBG", colorSelectedRegionBG_);
  return json;
}

}  // namespace tolvan
