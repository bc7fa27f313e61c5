/*
 * Lays out a header title and its dot by hand, on top of the stock button layout. The setter only
 * stores the count and shows or hides the dot; the layout pass keeps room for the dot even while
 * it is hidden, so the title does not jump when a count arrives.
 */
#include "ui/views/KWSegmentedHeaderButton.h"

#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWCustomBadge.h"

namespace tolvan {

using platform::ui::Rect;

KWSegmentedHeaderButton::KWSegmentedHeaderButton(const Rect& frame)
    : Button(platform::ui::ButtonType::Custom) {
  setFrame(frame);
  badgeView_ = std::make_shared<KWCustomBadge>(Rect{}, 2);
  badgeView_->setImage(platform::ui::ImageAssets::shared().named("red_indicator_user_icon"));
  addSubview(badgeView_);
  titleLabel()->setFont(KWTheme::fontOfSize(14));
  // Hides the dot until a first count arrives.
  setBadgeCount(0);
}

std::shared_ptr<KWSegmentedHeaderButton> KWSegmentedHeaderButton::create(const Rect& frame) {
  return std::make_shared<KWSegmentedHeaderButton>(frame);
}

void KWSegmentedHeaderButton::setBadgeCount(uint32_t count) {
  badgeCount_ = count;
  badgeView_->setHidden(count == 0);
}

void KWSegmentedHeaderButton::layoutSubviews() {
  Button::layoutSubviews();
  const Rect b = bounds();
  auto& label = *titleLabel();
  const auto fit = label.sizeThatFits(b.size);
  Rect frame{(b.width() - fit.width) / 2, (b.height() - fit.height) / 2, fit.width, fit.height};
  const auto badge = badgeView_->desiredSize();
  // How far the dot would stick out with the title centred. Below half the dot's width, title and
  // dot together still fit, so a shift is enough; otherwise the title shrinks. With a button of
  // 100 and a dot of 10, a title of 84 gives 2 and moves from x 8 to 6, the dot ending at 100. A
  // title of 90 gives 5 and is narrowed to 75, the dot ending at 97.5.
  const double overflow = frame.width() / 2 + badge.width - b.width() / 2;
  if (overflow > 0) {
    if (overflow < badge.width / 2) {
      frame.origin.x -= overflow;
    } else {
      const double width = std::max(0.0, frame.width() - badge.width - overflow);
      frame = {(b.width() - width) / 2, frame.y(), width, frame.height()};
    }
  }
  label.setFrame(frame);
  badgeView_->setFrame({frame.maxX(), b.height() / 2 - badge.height, badge.width, badge.height});
}

}  // namespace tolvan
