/*
 * Places a title between a return button and a follow button and passes their taps on as two
 * signals. The taps are wired in create, go through one subject each, and both subjects complete
 * when the bar is destroyed. Layout sets the buttons first, because the title takes the room they
 * leave.
 */
#include "live/channel/KWTVStreamNavBar.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

std::shared_ptr<KWTVStreamNavBar> KWTVStreamNavBar::create(const platform::ui::Rect& frame) {
  auto bar = std::make_shared<KWTVStreamNavBar>(frame);
  auto weak = platform::weakSelf(bar.get());
  // The bar owns its buttons, so a strong capture in their handlers would keep it alive for good.
  // A bar made with the constructor alone reports no taps.
  bar->backBtn_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapBack_.sendNext(rx::Unit());
  });
  bar->followBtn_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapFollow_.sendNext(rx::Unit());
  });
  return bar;
}

KWTVStreamNavBar::KWTVStreamNavBar(const platform::ui::Rect& frame)
    : View(frame),
      backBtn_(std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom)),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      followBtn_(std::make_shared<KWLayoutableButton>()) {
  backBtn_->setImage(platform::ui::ImageAssets::shared().named("icon_back_main"));
  titleLabel_->setFont(KWTheme::fontOfSize(14));
  titleLabel_->setTextColor(platform::ui::Color::whiteColor());
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  // Centres the icon using the bounds of the button passed in, so the closure holds no reference
  // to the bar.
  followBtn_->setLayoutImageView([](KWLayoutableButton& button) {
    const auto b = button.bounds();
    return platform::ui::Rect{(b.width() - kFollowIconSize) / 2, (b.height() - kFollowIconSize) / 2,
                              kFollowIconSize, kFollowIconSize};
  });
  addSubview(backBtn_);
  addSubview(titleLabel_);
  addSubview(followBtn_);
}

KWTVStreamNavBar::~KWTVStreamNavBar() {
  didTapBack_.sendCompleted();
  didTapFollow_.sendCompleted();
}

void KWTVStreamNavBar::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

// Has no check for an unchanged state: a new bar already counts as not following but has no icon,
// so a first call with false must still set one.
void KWTVStreamNavBar::setIsFollowing(bool following) {
  isFollowing_ = following;
  followBtn_->setImage(
      platform::ui::ImageAssets::shared().named(following ? "icon_follow_red" : "icon_follow_white"));
}

void KWTVStreamNavBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double backW = backBtn_->sizeThatFits({0, b.height()}).width + 20;
  backBtn_->setFrame({0, 0, backW, b.height()});
  followBtn_->setFrame({b.width() - kFollowWidth, 0, kFollowWidth, b.height()});
  const double x = backBtn_->frame().maxX() + 10;
  // On a 375-point bar with a 40-point return button, the title starts at 50 and gets 335 - 10 -
  // 50 = 275. A bar too narrow for both gaps gives zero, not a negative width.
  const double w = std::max(0.0, followBtn_->frame().minX() - 10 - x);
  const double h = std::min(b.height(), titleLabel_->sizeThatFits({w, 0}).height);
  titleLabel_->setFrame({x, (b.height() - h) / 2, w, h});
}

}  // namespace tolvan
