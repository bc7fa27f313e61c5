/*
 * Gives read access to the colours and image names chosen for one theme type. The constructor
 * fills the fields and this class offers no way to alter them singly, so getters return the same
 * values for as long as the module is left alone. Images are not held here: their methods turn a
 * stored name into an image when called. A switch of theme therefore needs a module built with the
 * other type.
 */
#pragma once
// The theme values of the area "forum" for one theme type (dark 0, light 1).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWThemeForum : public KWThemeModule {
 public:
  // Explicit, so a KWThemeType passed where a module is expected does not compile instead of
  // quietly building one.
  explicit KWThemeForum(KWThemeType type);

  // Points to a literal, which outlives the module; the caller must not free it.
  const char* moduleName() const override { return "forum"; }
  nlohmann::json kw_themeJSON() const override;

  // Colour getters here return references to fields. Keep the module alive while using them, or
  // copy the colour.
  const platform::ui::Color& colorTopBarItemText() const { return colorTopBarItemText_; }
  const platform::ui::Color& colorTopBarItemBorder() const { return colorTopBarItemBorder_; }
  // The image "forum_img_shadow" (light) or "" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgTopBarShadow() const;
  // Returns the name chosen at construction, whether or not an image of that name can be found.
  const std::string& imgTopBarShadowImageName() const { return imgTopBarShadowImageName_; }
  const platform::ui::Color& colorBottomBarDivider() const { return colorBottomBarDivider_; }
  const platform::ui::Color& colorSpecialUserBGGradient() const { return colorSpecialUserBGGradient_; }
  const platform::ui::Color& colorSpecialUserBorderColor() const { return colorSpecialUserBorderColor_; }
  const platform::ui::Color& colorViewCommentIconTint() const { return colorViewCommentIconTint_; }
  // The image "forum_list_ic_pic" (light) or "forum_list_ic_dark_pic" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgPicture() const;
  const std::string& imgPictureImageName() const { return imgPictureImageName_; }
  // The image "forum_list_ic_video" (light) or "forum_list_ic_dark_video" (dark); null when missing.
  std::shared_ptr<platform::ui::Image> imgVideo() const;
  const std::string& imgVideoImageName() const { return imgVideoImageName_; }
  // Choose the module with care: KWThemeCommon has a getter of the same name that gives 0x8a9095
  // in light, where this one gives 0xacb0b3.
  const platform::ui::Color& primaryLighterTextColor() const { return primaryLighterTextColor_; }
  const platform::ui::Color& commentColor() const { return commentColor_; }
  const platform::ui::Color& topicDeviderColor() const { return topicDeviderColor_; }
  // Meant to be read against postPreviewBgColor(): 0x8a9095 on 0xf4f5f6 in light, 0x51555a on
  // 0x242528 in dark.
  const platform::ui::Color& postPreviewTitleColor() const { return postPreviewTitleColor_; }
  const platform::ui::Color& postPreviewBgColor() const { return postPreviewBgColor_; }
  const platform::ui::Color& categoryBtnBgColor() const { return categoryBtnBgColor_; }
  const platform::ui::Color& colorPostActionsDialog() const { return colorPostActionsDialog_; }
  const platform::ui::Color& colorPostActionsText() const { return colorPostActionsText_; }
  const platform::ui::Color& colorPostActionsIconDislikedTint() const {
    return colorPostActionsIconDislikedTint_;
  }
  // Equals colorPostActionsText() in light (0x33373b) but not in dark, so a view should not use
  // one in place of the other.
  const platform::ui::Color& colorPostActionsIconNormalTint() const {
    return colorPostActionsIconNormalTint_;
  }
  const platform::ui::Color& colorPostActionsDisable() const { return colorPostActionsDisable_; }
  const platform::ui::Color& editorCategoryTextColor() const { return editorCategoryTextColor_; }
  // In dark this is the same 0xf73838 as colorPostActionsIconDislikedTint(); in light they are
  // 0xfa4f4f and 0xe43c3d.
  const platform::ui::Color& categorySelectedBGColor() const { return categorySelectedBGColor_; }
  const platform::ui::Color& categoryUnSelectedTextColor() const { return categoryUnSelectedTextColor_; }
  const platform::ui::Color& categoryPopoverBGColor() const { return categoryPopoverBGColor_; }
  const platform::ui::Color& categoryPopoverSeparatorColor() const { return categoryPopoverSeparatorColor_; }
  // This and the next two getters give the same colour in both themes; profileStatsTitleColor()
  // does change, from 0xabaeb2 in light to 0x51555a in dark.
  const platform::ui::Color& profileAvatarBorder() const { return profileAvatarBorder_; }
  const platform::ui::Color& profilePrimaryColor() const { return profilePrimaryColor_; }
  const platform::ui::Color& profileLighterColor() const { return profileLighterColor_; }
  const platform::ui::Color& profileStatsTitleColor() const { return profileStatsTitleColor_; }
  // The image "forum_popup_nav_ic_unlike_p" (light) or "darkmode_forum_popup_nav_ic_unlike_p" (dark); null
  // when missing.
  std::shared_ptr<platform::ui::Image> dislikedIcon() const;
  // The string reference is bound to the module's lifetime, unlike the shared pointer from
  // dislikedIcon().
  const std::string& dislikedIconImageName() const { return dislikedIconImageName_; }

 private:
  // The fields are default-constructed first and then assigned in the constructor body, so the
  // order of declaration does not decide the order in which derived colours are worked out.
  platform::ui::Color colorTopBarItemText_;
  platform::ui::Color colorTopBarItemBorder_;
  // Owns its own copy of the chosen literal, as the other name fields do; the image itself is not
  // stored.
  std::string imgTopBarShadowImageName_;
  platform::ui::Color colorBottomBarDivider_;
  platform::ui::Color colorSpecialUserBGGradient_;
  platform::ui::Color colorSpecialUserBorderColor_;
  platform::ui::Color colorViewCommentIconTint_;
  std::string imgPictureImageName_;
  std::string imgVideoImageName_;
  platform::ui::Color primaryLighterTextColor_;
  platform::ui::Color commentColor_;
  platform::ui::Color topicDeviderColor_;
  platform::ui::Color postPreviewTitleColor_;
  platform::ui::Color postPreviewBgColor_;
  platform::ui::Color categoryBtnBgColor_;
  platform::ui::Color colorPostActionsDialog_;
  // Source of the light colorPostActionsIconNormalTint_; a new light value here changes that tint
  // too.
  platform::ui::Color colorPostActionsText_;
  platform::ui::Color colorPostActionsIconDislikedTint_;
  platform::ui::Color colorPostActionsIconNormalTint_;
  platform::ui::Color colorPostActionsDisable_;
  platform::ui::Color editorCategoryTextColor_;
  platform::ui::Color categorySelectedBGColor_;
  platform::ui::Color categoryUnSelectedTextColor_;
  platform::ui::Color categoryPopoverBGColor_;
  platform::ui::Color categoryPopoverSeparatorColor_;
  platform::ui::Color profileAvatarBorder_;
  platform::ui::Color profilePrimaryColor_;
  platform::ui::Color profileLighterColor_;
  platform::ui::Color profileStatsTitleColor_;
  std::string dislikedIconImageName_;
};

}  // namespace tolvan
