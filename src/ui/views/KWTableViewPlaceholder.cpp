/*
 * Creates the placeholder's views once, in the constructor, and places them on each layout pass
 * from the current bounds and the arrow image's size. The arrow and both labels sit in an inset
 * container, so their frames are in the container's coordinates.
 */
#include "ui/views/KWTableViewPlaceholder.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

KWTableViewPlaceholder::KWTableViewPlaceholder(const platform::ui::Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::whiteColor());
  setAutoresizingMask(platform::ui::AutoresizingFlexibleHeight);
  containerView_ = std::make_shared<platform::ui::View>();
  arrowView_ = std::make_shared<platform::ui::ImageView>();
  boldLabel_ = std::make_shared<platform::ui::Label>();
  boldLabel_->setNumberOfLines(2);
  boldLabel_->setFont(KWTheme::boldFontOfSize(24));
  boldLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  label_ = std::make_shared<platform::ui::Label>();
  label_->setFont(KWTheme::lightFontOfSize(15));
  label_->setTextAlignment(platform::ui::TextAlignment::Center);
  label_->setNumberOfLines(0);
  containerView_->addSubview(arrowView_);
  containerView_->addSubview(boldLabel_);
  containerView_->addSubview(label_);
  addSubview(containerView_);
}

void KWTableViewPlaceholder::layoutSubviews() {
  View::layoutSubviews();
  containerView_->setFrame(bounds().inset(edgeInset()));
  const double w = containerView_->bounds().width();
  const double h = containerView_->bounds().height();
  // Without an image the arrow's frame collapses to zero size instead of reading a null image.
  const auto image = arrowView_->image() ? arrowView_->image()->size() : platform::ui::Size{0, 0};
  arrowView_->setFrame({w - image.width, 0, image.width, image.height});
  // The title's bottom edge lies on the container's middle: at height 490 it spans 185 to 245, and
  // the note starts at 265.
  boldLabel_->setFrame({0, h / 2 - 60, w, 60});
  label_->setFrame({0, boldLabel_->frame().maxY() + 20, w, 100});
}

}  // namespace tolvan
