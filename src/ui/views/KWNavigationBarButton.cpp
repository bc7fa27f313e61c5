#include "ui/views/KWNavigationBarButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "ui/views/KWCustomBadge.h"

namespace tolvan {

KWNavigationBarButton::KWNavigationBarButton() : Button(platform::ui::ButtonType::Custom) {
  setExclusiveTouch(true);
  badge_ = KWCustomBadge::create({}, KWCustomBadge::kTypeImage);
  badge_->setImage(platform::ui::ImageAssets::shared().named("red_indicator_bottom_tab"));
  badge_->setHidden(true);
  addSubview(badge_);
}

void KWNavigationBarButton::showIndicator(bool show) {
  badge_->setHidden(!show);
}

void KWNavigationBarButton::layoutSubviews() {
  Button::layoutSubviews();
  const auto badgeSize = badge_->desiredSize();
  const auto& image = imageView()->image();
  if (image) {
    const auto s = image->size();
    const auto b = bounds();
    switch (type_) {
      case 0:
        imageView()->setFrame({0, 0, s.width, s.height});
        imageView()->setCenter(center());
        break;
      case 1:
        imageView()->setFrame({10, (b.height() - s.height) / 2, s.width, s.height});
        break;
      case 2:
        imageView()->setFrame({b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height});
        break;
      default:
        break;
    }
    badge_->setFrame({imageView()->frame().maxX() - 3, 0, badgeSize.width, badgeSize.height});
  } else {
    badge_->setFrame({bounds().maxX() - 10, -3, badgeSize.width, badgeSize.height});
  }
  bringSubviewToFront(badge_.get());
}

}  // namespace tolvan
