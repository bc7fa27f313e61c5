/*
 * Picks the five colours of the "chat" area from the theme type at construction and exports them
 * all as JSON.
 */
#include "ui/theme/KWThemeChat.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

// The type is tested against 0, not against a light constant, so each non-zero value selects
// light.
KWThemeChat::KWThemeChat(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorIconTint_ = light ? hexColor(0xc9c9c9) : hexColor(0x51555a);
  colorTimestampBG_ = light ? hexColor(0xdcdcdc) : hexColor(0x252627);
  colorTimestamp_ = light ? Color::whiteColor() : hexColor(0x51555a);
  // The unread colour is shared by both themes; its border differs.
  colorUnread_ = light ? hexColor(0xeb3737) : hexColor(0xeb3737);
  colorUnreadBorder_ = light ? Color::whiteColor() : hexColor(0x1b1c1e);
}

// Each key equals the getter's name.
nlohmann::json KWThemeChat::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorIconTint", colorIconTint_);
  exportColor(json, "colorTimestampBG", colorTimestampBG_);
  exportColor(json, "colorTimestamp", colorTimestamp_);
  exportColor(json, "colorUnread", colorUnread_);
  exportColor(json, "colorUnreadBorder", colorUnreadBorder_);
  return json;
}

}  // namespace tolvan
