/*
 * Builds the one subview its type calls for; the setters and the layout then work on whichever
 * exists. A count given to an image badge changes its visibility but draws no number, and an image
 * given to a count badge is ignored.
 */
#include "ui/screens/KWCustomBadge.h"

#include <string>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

// A type other than 1 or 2 gets no subview, so later uses of label_ and imageView_ check for null
// first.
KWCustomBadge::KWCustomBadge(const platform::ui::Rect& frame, int type) : View(frame), type_(type) {
  setClipsToBounds(true);
  if (type_ == 1) {
    label_ = std::make_shared<platform::ui::Label>();
    label_->setTextColor(platform::ui::Color::whiteColor());
    label_->setFont(KWTheme::fontOfSize(14));
    label_->setTextAlignment(platform::ui::TextAlignment::Center);
    setBackgroundColor(platform::ui::Color::fromRGBHex(0xeb3737));
    addSubview(label_);
  } else if (type_ == 2) {
    imageView_ = std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("red_indicator_user_icon"));
    addSubview(imageView_);
  }
}

std::shared_ptr<KWCustomBadge> KWCustomBadge::create(const platform::ui::Rect& frame, int type) {
  return std::make_shared<KWCustomBadge>(frame, type);
}

void KWCustomBadge::setBadgeCount(uint32_t count) {
  count_ = count;
  setHidden(count == 0);
  if (label_) label_->setText(std::to_string(count));
}

void KWCustomBadge::setImage(std::shared_ptr<platform::ui::Image> image) {
  if (!imageView_) return;
  imageView_->setImage(std::move(image));
  setNeedsLayout();
}

void KWCustomBadge::layoutSubviews() {
  View::layoutSubviews();
  // The radius follows the current height: 18 by 18 gives 9, a full circle.
  layer()->setCornerRadius(bounds().size.height / 2);
  if (label_) label_->setFrame(bounds());
  if (imageView_) imageView_->setFrame(bounds());
}

}  // namespace tolvan
