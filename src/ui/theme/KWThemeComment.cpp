/*
 * Chooses the seven colours of the "comment" area by theme type and exports them; the area has no
 * images.
 */
#include "ui/theme/KWThemeComment.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

// A type of 0 means dark; any other value falls to the light side.
KWThemeComment::KWThemeComment(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorCommentReplyBG_ = light ? hexColor(0xf9f9f9) : hexColor(0x17181a);
  colorCommentBtn_ = light ? hexColor(0x8a9095) : hexColor(0x626566);
  colorCommentUnreadBG_ = light ? hexColor(0xf1f8fc) : hexColor(0x1d2126);
  // The user name shares its pair of values with colorLink_ below, but the fields are separate, so
  // changing one leaves the other as it was.
  colorCommentUsername_ = light ? hexColor(0x406599) : hexColor(0x50667f);
  // Same pair as the reply button background on the next line, again stored twice.
  colorCommentTopReplyBG_ = light ? hexColor(0xf4f5f6) : hexColor(0x242528);
  colorCommentReplyBtnBG_ = light ? hexColor(0xf4f5f6) : hexColor(0x242528);
  colorLink_ = light ? hexColor(0x406599) : hexColor(0x50667f);
}

// All seven fields are written, so the JSON holds the full area.
nlohmann::json KWThemeComment::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorCommentReplyBG", colorCommentReplyBG_);
  exportColor(json, "colorCommentBtn", colorCommentBtn_);
  exportColor(json, "colorCommentUnreadBG", colorCommentUnreadBG_);
  exportColor(json, "colorCommentUsername", colorCommentUsername_);
  exportColor(json, "colorCommentTopReplyBG", colorCommentTopReplyBG_);
  exportColor(json, "colorCommentReplyBtnBG", colorCommentReplyBtnBG_);
  exportColor(json, "colorLink", colorLink_);
  return json;
}

}  // namespace tolvan
