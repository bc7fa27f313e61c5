/*
 * Stacks a profile picture over a centred, wrapping name and keeps both in step with one profile.
 * The setters store sizes in which 0 stands for a default, and measuring and layout both pass the
 * resolved values to the same layout helper, so they can't drift apart. The name's colour comes
 * from the theme, at creation and whenever the theme is applied again.
 */
#include "account/screens/facebook/KWFBAvatarNameView.h"

#include "account/facebook/KWFBInfoUser.h"
#include "account/screens/facebook/KWAvatarNameLayout.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWFBAvatarView.h"

namespace tolvan {

std::shared_ptr<KWFBAvatarNameView> KWFBAvatarNameView::create() {
  auto view = std::make_shared<KWFBAvatarNameView>();
  view->configureTheme();
  // Registration takes the owning pointer, so it happens here and not in the constructor, where
  // none exists yet.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWFBAvatarNameView::KWFBAvatarNameView() {
  profilePic_ = KWFBAvatarView::create();
  addSubview(profilePic_);
  nameLabel_ = std::make_shared<platform::ui::Label>();
  nameLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  nameLabel_->setNumberOfLines(0);
  nameLabel_->setFont(KWTheme::fontOfSize(nameFontSize()));
  addSubview(nameLabel_);
}

void KWFBAvatarNameView::setInfo(std::shared_ptr<KWFBInfoUser> info) {
  info_ = std::move(info);
  nameLabel_->setText(info_ ? info_->name().value_or("") : std::string());
  profilePic_->setFbProfileID(info_ ? info_->fbID() : std::nullopt);
  // A new name may wrap to another number of lines, which changes the label's height.
  setNeedsLayout();
}

void KWFBAvatarNameView::setNameFontSize(double v) {
  nameFontSize_ = v;
  nameLabel_->setFont(KWTheme::fontOfSize(nameFontSize()));
}

platform::ui::Size KWFBAvatarNameView::sizeThatFits(platform::ui::Size) const {
  return KWAvatarNameLayout{profilePicSize(), nameTopPadding()}.fittingSize(*nameLabel_);
}

void KWFBAvatarNameView::layoutSubviews() {
  View::layoutSubviews();
  // The label spans the view here, while the fitting size measures the name at the picture's
  // width; the two agree when the view is as wide as its picture.
  KWAvatarNameLayout{profilePicSize(), nameTopPadding()}.apply(bounds(), *profilePic_, *nameLabel_, true);
}

void KWFBAvatarNameView::configureTheme() {
  if (auto themes = kwThemesOf(this)) nameLabel_->setTextColor(themes->app()->common()->primaryTextColor());
}

}  // namespace tolvan
