/*
 * Draws a pill-shaped button whose text, icon and colour all follow one followed flag. Changing
 * the flag updates the label and icon, lays the button out at once and recolours it. Measuring and
 * layout share the same icon width, so a button given its fitting size has exactly the room its
 * label needs.
 */
#include "forum/screens/KWForumUserFollowBtn.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

const platform::ui::Color& KWForumUserFollowBtn::followColor() {
  static const platform::ui::Color red = platform::ui::Color::rgb255(0xeb, 0x37, 0x37);
  return red;
}

// Registration takes the shared pointer, which doesn't exist until the constructor has finished,
// so it is done here.
std::shared_ptr<KWForumUserFollowBtn> KWForumUserFollowBtn::create() {
  auto button = std::make_shared<KWForumUserFollowBtn>();
  kwRegisterThemeable(button.get(), button);
  return button;
}

KWForumUserFollowBtn::KWForumUserFollowBtn() {
  followLbl_ = std::make_shared<platform::ui::Label>();
  followLbl_->setFont(KWTheme::fontOfSize(12));
  followLbl_->setText(kwPhraseOf(this, "ky_label_follow"));
  icon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("forum_nav_ic_follow"));
  addSubview(icon_);
  addSubview(followLbl_);
  layer()->setBorderWidth(KWTheme::pixel());
  setClipsToBounds(true);
  updateFollowBtnColor();
}

// Zero for a hidden icon as well as for a missing image, so callers need no separate case.
double KWForumUserFollowBtn::iconWidth() const {
  return !icon_->isHidden() && icon_->image() ? icon_->image()->size().width : 0;
}

void KWForumUserFollowBtn::setFollowed(bool followed) {
  followed_ = followed;
  followLbl_->setText(kwPhraseOf(this, followed ? "ky_label_unfollow" : "ky_label_follow"));
  icon_->setHidden(followed);
  setNeedsLayout();
  // Lays out within the present bounds only; a holder must size the button again, as its fitting
  // width changes with the state.
  layoutIfNeeded();
  updateFollowBtnColor();
}

// Red is also the fallback for the followed state while no theme is available.
void KWForumUserFollowBtn::updateFollowBtnColor() {
  platform::ui::Color color = followColor();
  if (followed_) {
    if (auto theme = kwAppThemeOf(this)) color = theme->common()->primaryLighterTextColor();
  }
  followLbl_->setTextColor(color);
  layer()->setBorderColor(color);
}

// The proposed size is ignored. A label of 40 by 15 with an icon 12 wide gives 9 + 12 + 3 + 40 +
// 12 = 76 by 29, or 64 by 29 with the icon hidden.
Size KWForumUserFollowBtn::sizeThatFits(Size) const {
  const Size label = followLbl_->sizeThatFits(Size{1e6, 1e6});
  return Size{kIconLeading + iconWidth() + kLabelGap + label.width + kLabelTrailing,
              kLabelVertical + label.height + kLabelVertical};
}

void KWForumUserFollowBtn::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const Rect b = bounds();
  const double iconW = iconWidth();
  const double iconH = iconW > 0 ? icon_->image()->size().height : 0;
  icon_->setFrame(Rect{kIconLeading, (b.height() - iconH) / 2, iconW, iconH});
  const double labelX = kIconLeading + iconW + kLabelGap;
  followLbl_->setFrame(Rect{labelX, kLabelVertical, std::max(0.0, b.width() - labelX - kLabelTrailing),
                            std::max(0.0, b.height() - 2 * kLabelVertical)});
  layer()->setCornerRadius(b.height() / 2);
}

}  // namespace tolvan
