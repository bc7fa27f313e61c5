#include "account/screens/signup/KWSignupErrorView.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using namespace platform::ui;

KWSignupErrorView::KWSignupErrorView() {
  bgImage_ = std::make_shared<ImageView>();
  if (auto tile = ImageAssets::shared().named("red_tile_scalable")) {
    // Only the tile's alpha is used: the bubble takes the tint below.
    const Size s = tile->size();
    bgImage_->setImage(tile->resizableWithCapInsets({s.height - 1, s.width - 1, 1, 1})
                           ->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  }
  bgImage_->setClipsToBounds(true);
  bgImage_->setTintColor(Color::fromRGBHex(0xe72f2f));
  addSubview(bgImage_);
  errorLabel_ = std::make_shared<Label>();
  errorLabel_->setTextColor(Color::whiteColor());
  errorLabel_->setFont(KWTheme::fontOfSize(13));
  errorLabel_->setNumberOfLines(0);
  bgImage_->addSubview(errorLabel_);
}

std::string KWSignupErrorView::error() const {
  return errorLabel_->text();
}

void KWSignupErrorView::setError(const std::string& error) {
  errorLabel_->setText(error);
  setNeedsLayout();
}

Size KWSignupErrorView::sizeThatFits(Size size) const {
  // Asked twice, as the label's second answer for its own first answer is
  // the tight box of the wrapped lines.
  const Size first = errorLabel_->sizeThatFits({size.width - 2 * kHorizontalMargin, size.height});
  const Size second = errorLabel_->sizeThatFits(first);
  return {second.width + 2 * kHorizontalMargin, second.height + kVerticalPadding};
}

void KWSignupErrorView::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  if (b.height() != 0) {
    bgImage_->setFrame({0, -kBubbleOverlap, b.width(), b.height() + kBubbleOverlap});
  } else {
    bgImage_->setFrame(b);
  }
  const Rect bubble = bgImage_->bounds();
  const double w = b.width() - 2 * kHorizontalMargin;
  // A closed bubble has no room for the text at all, not a negative height.
  const double h = std::max(0.0, bubble.height() - kBubbleOverlap);
  errorLabel_->setFrame({(bubble.width() - w) / 2, kBubbleOverlap, w, h});
}

}  // namespace tolvan
