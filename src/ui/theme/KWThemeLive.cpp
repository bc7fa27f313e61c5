/*
 * Prepares the colours, three image names and a small table of colour pairs for one theme type,
 * all in the constructor. Many entries are equal in both themes, so a switch of type moves only
 * part of the set. The image methods look up a stored name when called, and the JSON export writes
 * the single colours but neither the names nor the table.
 */
#include "ui/theme/KWThemeLive.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeLive::KWThemeLive(KWThemeType type) : KWThemeModule(type) {
  // A type of 0 means dark and anything else means light.
  const bool light = type != 0;
  bgColor_ = light ? hexColor(0xf9f9f9) : hexColor(0x17181a);
  followingIconImageName_ = light ? "live_nav_icon_follow_p" : "live_nav_icon_dark_follow_p";
  channelTitleColor_ = light ? hexColor(0x28292f) : hexColor(0x8e959c);
  channelSubtitleColor_ = light ? hexColor(0x6f737f) : hexColor(0x51555a);
  broadcastGuestIconImageName_ = light ? "live_img_popup_login" : "live_img_popup_dark_login";
  // Fixed at 0x07060a, so the player background stays the same when the page around it changes
  // from 0xf9f9f9 to 0x17181a.
  playerBgColor_ = light ? hexColor(0x07060a) : hexColor(0x07060a);
  subscribeBGColor_ = light ? Color::whiteColor() : hexColor(0x27282a);
  inputContainerColor_ = light ? hexColor(0xf6f7f8) : hexColor(0x222325);
  validTillBG_ = light ? hexColor(0xeeeeee) : hexColor(0x27282a);
  colorValidTill_ = light ? hexColor(0x8a9095) : hexColor(0x9ca3ab);
  // Both branches name the same image, so subscriptionPlaceholder() asks for it in either theme;
  // the other two images have a dark variant.
  subscriptionPlaceholderImageName_ =
      light ? "live_ic_subscribe_placeholder" : "live_ic_subscribe_placeholder";
  chatSubscribeGreen_ = light ? hexColor(0x3ed42f) : hexColor(0x3ed42f);
  chatSubscribeOrange_ = light ? hexColor(0xff9600) : hexColor(0xff9600);
  // Shares 0xf6f7f8 with inputContainerColor_ in light, but dark is 0x242528 here and 0x222325
  // there.
  tabSelectedColor_ = light ? hexColor(0xf6f7f8) : hexColor(0x242528);
  // The base colour changes with the theme while the second argument stays 0.85, so a change to
  // that figure has to be made in both branches.
  chatUnlockStickerBackgroundColor_ = light ? Color::white(1, 0.85) : hexColor(0x1b1c1e, 0.85);
  giftBlackColor_ = light ? hexColor(0x002900) : hexColor(0x002900);
  giftPrimaryColor_ = light ? hexColor(0x28292f) : hexColor(0x8f959c);
  giftRedColor_ = light ? hexColor(0xfc4949) : hexColor(0xfc4949);
  // The same 0xfc4949 is written separately for giftRedColor_, giftBannerColor_ and actionColor_;
  // editing one leaves the other two untouched.
  giftBannerColor_ = light ? hexColor(0xfc4949) : hexColor(0xfc4949);
  giftLandscapeSeparatorColor_ = light ? Color::white(1, 0.1) : Color::white(1, 0.1);
  giftDisableColor_ = light ? hexColor(0xd9d9d9) : hexColor(0x303133);
  // Keeps 0x303133 in both themes, which is the dark value of giftDisableColor_. The two therefore
  // differ in light only, where the other is 0xd9d9d9.
  giftDisableColorLandscapeMode_ = light ? hexColor(0x303133) : hexColor(0x303133);
  giftQtyPortriatBGColor_ = light ? Color::whiteColor() : hexColor(0x26272a);
  giftQtyPortriatSeperatorColor_ = light ? hexColor(0xeeeeee) : hexColor(0x323336);
  thumbnailPlaceholderBG_ = light ? hexColor(0xf7f7f7) : hexColor(0x18181a);
  // The tint is darker than its background in light (0xe9e9e9 on 0xf7f7f7) and lighter in dark
  // (0x26272a on 0x18181a), so it stays visible in both.
  thumbnailPlaceholderTint_ = light ? hexColor(0xe9e9e9) : hexColor(0x26272a);
  thumbnailInfoBG_ = light ? Color::white(0, 0.6) : Color::white(0, 0.6);
  thumbnailInfoText_ = light ? Color::whiteColor() : Color::whiteColor();
  playbackCountTint_ = light ? hexColor(0xcfcfcf) : hexColor(0x51555a);
  // In dark it equals playbackCountTint_ (0x51555a); in light the count is the darker one,
  // 0xacb0b3 against 0xcfcfcf.
  playbackCount_ = light ? hexColor(0xacb0b3) : hexColor(0x51555a);
  // Three entries of two colours each, the same for both themes. Order matters to code that
  // indexes it: entry 0 is 0xffae00 with 0xff8c02, and entry 2 is 0xf9856e with 0xb74242. There
  // are no more than three, so an index has to be checked against the size.
  giftRankingColor_ = {{hexColor(0xffae00), hexColor(0xff8c02)},
                       {hexColor(0xc4cdd6), hexColor(0x8b9baa)},
                       {hexColor(0xf9856e), hexColor(0xb74242)}};
  actionColor_ = light ? hexColor(0xfc4949) : hexColor(0xfc4949);
  // Same as bgColor_ in light (0xf9f9f9) but set apart from it in dark, 0x242527 against 0x17181a.
  topupPriceBGColor_ = light ? hexColor(0xf9f9f9) : hexColor(0x242527);
  linkColor_ = light ? hexColor(0xeb3737) : hexColor(0xeb3737);
}

// The module keeps the name rather than the image, so each call goes through the lookup again.
std::shared_ptr<Image> KWThemeLive::followingIcon() const {
  return themeImageNamed(followingIconImageName_);
}

std::shared_ptr<Image> KWThemeLive::broadcastGuestIcon() const {
  return themeImageNamed(broadcastGuestIconImageName_);
}

std::shared_ptr<Image> KWThemeLive::subscriptionPlaceholder() const {
  return themeImageNamed(subscriptionPlaceholderImageName_);
}

// Writes 30 single colours, one key each. giftRankingColor_ is not among them, so a reader of the
// JSON has to get the pairs from the module itself. A new colour member needs its own line here to
// appear in the output.
nlohmann::json KWThemeLive::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "bgColor", bgColor_);
  exportColor(json, "channelTitleColor", channelTitleColor_);
  exportColor(json, "channelSubtitleColor", channelSubtitleColor_);
  exportColor(json, "playerBgColor", playerBgColor_);
  exportColor(json, "subscribeBGColor", subscribeBGColor_);
  exportColor(json, "inputContainerColor", inputContainerColor_);
  exportColor(json, "validTillBG", validTillBG_);
  exportColor(json, "colorValidTill", colorValidTill_);
  exportColor(json, "chatSubscribeGreen", chatSubscribeGreen_);
  exportColor(json, "chatSubscribeOrange", chatSubscribeOrange_);
  exportColor(json, "tabSelectedColor", tabSelectedColor_);
  exportColor(json, "chatUnlockStickerBackgroundColor", chatUnlockStickerBackgroundColor_);
  exportColor(json, "giftBlackColor", giftBlackColor_);
  exportColor(json, "giftPrimaryColor", giftPrimaryColor_);
  exportColor(json, "giftRedColor", giftRedColor_);
  exportColor(json, "giftBannerColor", giftBannerColor_);
  exportColor(json, "giftLandscapeSeparatorColor", giftLandscapeSeparatorColor_);
  exportColor(json, "giftDisableColor", giftDisableColor_);
  exportColor(json, "giftDisableColorLandscapeMode", giftDisableColorLandscapeMode_);
  exportColor(json, "giftQtyPortriatBGColor", giftQtyPortriatBGColor_);
  exportColor(json, "giftQtyPortriatSeperatorColor", giftQtyPortriatSeperatorColor_);
  exportColor(json, "thumbnailPlaceholderBG", thumbnailPlaceholderBG_);
  exportColor(json, "thumbnailPlaceholderTint", thumbnailPlaceholderTint_);
  exportColor(json, "thumbnailInfoBG", thumbnailInfoBG_);
  exportColor(json, "thumbnailInfoText", thumbnailInfoText_);
  exportColor(json, "playbackCountTint", playbackCountTint_);
  exportColor(json, "playbackCount", playbackCount_);
  exportColor(json, "actionColor", actionColor_);
  exportColor(json, "topupPriceBGColor", topupPriceBGColor_);
  exportColor(json, "linkColor", linkColor_);
  return json;
}

}  // namespace tolvan
