/*
 * Shows an icon over a title with a count badge and runs the item's action on a tap. create()
 * builds the views and then wires tap and theme; configure() fills them and asks for a layout,
 * which sizes everything from the current image, title and count.
 */
#include "profiles/screens/KWMeForumBarButton.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "profiles/screens/KWMeForumBarItem.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

// Works in two steps because setUp needs a weak self, which exists only once a shared pointer owns
// the button.
std::shared_ptr<KWMeForumBarButton> KWMeForumBarButton::create() {
  auto button = std::make_shared<KWMeForumBarButton>();
  button->setUp();
  return button;
}

KWMeForumBarButton::KWMeForumBarButton() {
  container_ = std::make_shared<platform::ui::View>();
  // Leaves touches to the button itself, which carries the tap recognizer.
  container_->setUserInteractionEnabled(false);
  addSubview(container_);
  icon_ = std::make_shared<platform::ui::ImageView>();
  icon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  container_->addSubview(icon_);
  lbl_ = std::make_shared<platform::ui::Label>();
  lbl_->setFont(KWTheme::fontOfSize(12));
  lbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  container_->addSubview(lbl_);
  notifCountContainer_ = std::make_shared<platform::ui::View>();
  notifCountContainer_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  // Half the height as radius gives the badge round ends at whatever width it gets.
  notifCountContainer_->layer()->setCornerRadius(kBadgeHeight / 2);
  notifCountContainer_->setClipsToBounds(true);
  notifCountContainer_->layer()->setBorderWidth(2 * KWTheme::pixel());
  notifCountContainer_->setHidden(true);
  addSubview(notifCountContainer_);
  notifCount_ = std::make_shared<platform::ui::Label>();
  notifCount_->setFont(KWTheme::fontOfSize(8));
  notifCount_->setTextColor(platform::ui::Color::whiteColor());
  notifCount_->setTextAlignment(platform::ui::TextAlignment::Center);
  notifCountContainer_->addSubview(notifCount_);
}

void KWMeForumBarButton::setUp() {
  auto weak = platform::weakSelf(this);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapButton();
  });
  addGestureRecognizer(tap);
  kwRegisterThemeable(this, platform::sharedSelf(this));
  configureTheme();
}

// Can be called repeatedly on one button, so it replaces the action and resets the badge as well;
// a count of 0 hides the badge.
void KWMeForumBarButton::configure(const KWMeForumBarItem& item) {
  lbl_->setText(item.title());
  // Drawn as a template: tinted with the title's colour.
  auto image = platform::ui::ImageAssets::shared().named(item.iconName());
  icon_->setImage(image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                        : nullptr);
  onTap_ = item.onTap();
  if (item.notifCount() != 0) {
    notifCount_->setText(std::to_string(item.notifCount()));
    notifCountContainer_->setHidden(false);
  } else {
    notifCountContainer_->setHidden(true);
  }
  // Icon proportions, title width and count width may all have changed, and the frames depend on
  // them.
  setNeedsLayout();
}

void KWMeForumBarButton::didTapButton() {
  if (onTap_) onTap_();
}

// Runs from setUp and is registered for theme changes, so colours that follow the theme belong
// here and not in configure().
void KWMeForumBarButton::configureTheme() {
  const auto& common = *kwAppThemeOf(this)->common();
  setBackgroundColor(common.bgColor());
  lbl_->setTextColor(common.primaryTextColor());
  icon_->setTintColor(common.primaryTextColor());
  // The badge's rim is the button's colour, so it looks cut out of it.
  notifCountContainer_->layer()->setBorderColor(common.bgColor());
}

void KWMeForumBarButton::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  const auto b = bounds();
  const auto image = icon_->image();
  // Keeps the image's proportions at the fixed height: a 40 by 20 image becomes twice as wide as
  // kIconHeight. No image, or one of zero height, counts as a square, which also avoids dividing
  // by zero.
  const double iconW = image && image->size().height > 0
                           ? kIconHeight * image->size().width / image->size().height
                           : kIconHeight;
  const auto title = lbl_->intrinsicContentSize();
  // As wide as the wider of icon and title, but never wider than the button.
  const double w = std::min(b.width(), std::max(iconW, title.width));
  const double h = kIconHeight + kTitleGap + title.height;
  container_->setFrame(Rect{(b.width() - w) / 2, (b.height() - h) / 2, w, h});
  const double shownIconW = std::min(iconW, w);
  icon_->setFrame(Rect{(w - shownIconW) / 2, 0, shownIconW, kIconHeight});
  lbl_->setFrame(Rect{0, kIconHeight + kTitleGap, w, title.height});
  // The badge starts 3 right of the icon's centre and 3 above its top; it
  // widens with its count but is never narrower than it is high.
  const auto count = notifCount_->intrinsicContentSize();
  // The 6 is the 3 of padding on either side of the label: a count 14 wide asks for 20, and the
  // label gets 14 back.
  const double badgeW = std::max(kBadgeHeight, count.width + 6);
  // The badge is a child of the button, not of the container, so the icon's centre has to be
  // converted to the button's coordinates.
  const auto iconInButton = container_->frame().origin;
  const double iconMidX = iconInButton.x + w / 2;
  notifCountContainer_->setFrame(Rect{iconMidX + 3, iconInButton.y - 3, badgeW, kBadgeHeight});
  notifCount_->setFrame(Rect{3, 0, badgeW - 6, kBadgeHeight});
}

}  // namespace tolvan
