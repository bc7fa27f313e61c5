/*
 * Settles the colours and image names of one theme type in the constructor, after which nothing
 * here changes them. Some values are the same in both themes, and one is copied from another
 * member, so the order of assignments matters there. The image methods pass a stored name to the
 * lookup, and the JSON export covers the colours alone.
 */
#include "ui/theme/KWThemeForum.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

KWThemeForum::KWThemeForum(KWThemeType type) : KWThemeModule(type) {
  // Only 0 selects dark; every other value takes the light side of each pair below.
  const bool light = type != 0;
  colorTopBarItemText_ = light ? hexColor(0x28292f) : hexColor(0x8e959c);
  colorTopBarItemBorder_ = light ? hexColor(0xd9d9d9) : hexColor(0x303133);
  imgTopBarShadowImageName_ = light ? "forum_img_shadow" : "";
  // Matches colorTopBarItemBorder_ in light (0xd9d9d9) but not in dark, where it is 0x27282a
  // against 0x303133.
  colorBottomBarDivider_ = light ? hexColor(0xd9d9d9) : hexColor(0x27282a);
  // The second argument stays 0.2 in both themes and only the base colour moves, from 0xff5353 to
  // 0xe72f2f. The border on the next line passes no such argument.
  colorSpecialUserBGGradient_ = light ? hexColor(0xff5353, 0.2) : hexColor(0xe72f2f, 0.2);
  colorSpecialUserBorderColor_ = light ? hexColor(0xf5caca) : hexColor(0x672a2b);
  colorViewCommentIconTint_ = light ? hexColor(0xcfcfcf) : hexColor(0x51555a);
  imgPictureImageName_ = light ? "forum_list_ic_pic" : "forum_list_ic_dark_pic";
  imgVideoImageName_ = light ? "forum_list_ic_video" : "forum_list_ic_dark_video";
  // Has a namesake in KWThemeCommon with another light value: 0xacb0b3 here, 0x8a9095 there. In
  // dark both are 0x51555a.
  primaryLighterTextColor_ = light ? hexColor(0xacb0b3) : hexColor(0x51555a);
  // Does not depend on the theme, nor does topicDeviderColor_ below; the two differ only in their
  // second argument, 0.7 against 0.35.
  commentColor_ = light ? Color::white(1, 0.7) : Color::white(1, 0.7);
  topicDeviderColor_ = light ? Color::white(1, 0.35) : Color::white(1, 0.35);
  // By day the common lighter grey (#8a9095): the paler #adb1b4 all but
  // vanishes on the preview's #f4f5f6 (contrast under 2).
  postPreviewTitleColor_ = light ? hexColor(0x8a9095) : hexColor(0x51555a);
  // The title colour above was picked against the light value 0xf4f5f6, so a new background calls
  // for checking that contrast again.
  postPreviewBgColor_ = light ? hexColor(0xf4f5f6) : hexColor(0x242528);
  // Equal to postPreviewBgColor_ in light only; in dark it is 0x51555a rather than 0x242528, so
  // one member cannot stand for both.
  categoryBtnBgColor_ = light ? hexColor(0xf4f5f6) : hexColor(0x51555a);
  colorPostActionsDialog_ = light ? Color::whiteColor() : hexColor(0x26272b);
  colorPostActionsText_ = light ? hexColor(0x33373b) : hexColor(0x5f666e);
  colorPostActionsIconDislikedTint_ = light ? hexColor(0xe43c3d) : hexColor(0xf73838);
  // Light copies colorPostActionsText_ (0x33373b), which therefore has to be assigned earlier.
  // Dark sets 0x8b939e on its own, apart from the text's 0x5f666e.
  colorPostActionsIconNormalTint_ = light ? colorPostActionsText_ : hexColor(0x8b939e);
  colorPostActionsDisable_ = light ? hexColor(0x8f9193) : hexColor(0x44484e);
  editorCategoryTextColor_ = light ? hexColor(0x28292f) : hexColor(0x8b939e);
  categorySelectedBGColor_ = light ? hexColor(0xfa4f4f) : hexColor(0xf73838);
  categoryUnSelectedTextColor_ = light ? hexColor(0x28292f) : hexColor(0x9ca3ab);
  // Same pair as colorPostActionsDialog_, but assigned on its own: changing one leaves the other
  // as it was.
  categoryPopoverBGColor_ = light ? Color::whiteColor() : hexColor(0x26272b);
  categoryPopoverSeparatorColor_ = light ? hexColor(0xd9d9d9) : hexColor(0x414244);
  profileAvatarBorder_ = light ? Color::whiteColor() : Color::whiteColor();
  profilePrimaryColor_ = light ? Color::whiteColor() : Color::whiteColor();
  profileLighterColor_ = light ? Color::white(1, 0.6) : Color::white(1, 0.6);
  profileStatsTitleColor_ = light ? hexColor(0xabaeb2) : hexColor(0x51555a);
  // The dark name puts "darkmode_" in front, while the picture and video names carry "dark" in the
  // middle, so one naming rule cannot produce them all and each name is written in full.
  dislikedIconImageName_ = light ? "forum_popup_nav_ic_unlike_p" : "darkmode_forum_popup_nav_ic_unlike_p";
}

// The stored name is passed on without a check, so a caller has to be ready for a null image.
std::shared_ptr<Image> KWThemeForum::imgTopBarShadow() const {
  return themeImageNamed(imgTopBarShadowImageName_);
}

std::shared_ptr<Image> KWThemeForum::imgPicture() const {
  return themeImageNamed(imgPictureImageName_);
}

std::shared_ptr<Image> KWThemeForum::imgVideo() const {
  return themeImageNamed(imgVideoImageName_);
}

std::shared_ptr<Image> KWThemeForum::dislikedIcon() const {
  return themeImageNamed(dislikedIconImageName_);
}

// Writes 26 colours and leaves out the four image names. The keys are plain strings not tied to
// the members, so renaming a member does not rename its key.
nlohmann::json KWThemeForum::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorTopBarItemText", colorTopBarItemText_);
  exportColor(json, "colorTopBarItemBorder", colorTopBarItemBorder_);
  exportColor(json, "colorBottomBarDivider", colorBottomBarDivider_);
  exportColor(json, "colorSpecialUserBGGradient", colorSpecialUserBGGradient_);
  exportColor(json, "colorSpecialUserBorderColor", colorSpecialUserBorderColor_);
  exportColor(json, "colorViewCommentIconTint", colorViewCommentIconTint_);
  exportColor(json, "primaryLighterTextColor", primaryLighterTextColor_);
  exportColor(json, "commentColor", commentColor_);
  exportColor(json, "topicDeviderColor", topicDeviderColor_);
  exportColor(json, "postPreviewTitleColor", postPreviewTitleColor_);
  exportColor(json, "postPreviewBgColor", postPreviewBgColor_);
  exportColor(json, "categoryBtnBgColor", categoryBtnBgColor_);
  exportColor(json, "colorPostActionsDialog", colorPostActionsDialog_);
  exportColor(json, "colorPostActionsText", colorPostActionsText_);
  exportColor(json, "colorPostActionsIconDislikedTint", colorPostActionsIconDislikedTint_);
  exportColor(json, "colorPostActionsIconNormalTint", colorPostActionsIconNormalTint_);
  exportColor(json, "colorPostActionsDisable", colorPostActionsDisable_);
  exportColor(json, "editorCategoryTextColor", editorCategoryTextColor_);
  exportColor(json, "categorySelectedBGColor", categorySelectedBGColor_);
  exportColor(json, "categoryUnSelectedTextColor", categoryUnSelectedTextColor_);
  exportColor(json, "categoryPopoverBGColor", categoryPopoverBGColor_);
  exportColor(json, "categoryPopoverSeparatorColor", categoryPopoverSeparatorColor_);
  exportColor(json, "profileAvatarBorder", profileAvatarBorder_);
  exportColor(json, "profilePrimaryColor", profilePrimaryColor_);
  exportColor(json, "profileLighterColor", profileLighterColor_);
  exportColor(json, "profileStatsTitleColor", profileStatsTitleColor_);
  return json;
}

}  // namespace tolvan
