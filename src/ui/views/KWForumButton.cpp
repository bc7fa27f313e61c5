/*
 * Measures and places a title followed by an image inside a capsule. The reported size and the
 * layout both take their parts from titleSize and imageSize, so a button given its intrinsic size
 * has room for both. Changing the spacing outdates both results and asks for each again.
 */
#include "ui/views/KWForumButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

KWForumButton::KWForumButton() : KWForumButton(platform::ui::EdgeInsets{7.5, 18, 7.5, 18}) {}

KWForumButton::KWForumButton(const platform::ui::EdgeInsets& margins)
    : leading_(margins.left), trailing_(margins.right), top_(margins.top), bottom_(margins.bottom) {
  setClipsToBounds(true);
}

void KWForumButton::setSpacing(double spacing) {
  spacing_ = spacing;
  invalidateIntrinsicContentSize();
  setNeedsLayout();
}

Size KWForumButton::titleSize() const {
  // Unbounded, so the title is measured at its natural width, whatever width the button has now.
  const double big = std::numeric_limits<double>::max();
  return currentTitle() ? titleLabel()->sizeThatFits({big, big}) : Size{};
}

Size KWForumButton::imageSize() const {
  auto image = currentImage();
  return image ? image->size() : Size{};
}

Size KWForumButton::intrinsicContentSize() const {
  const Size t = titleSize(), i = imageSize();
  return {std::ceil(i.width + t.width + leading_ + spacing_ + trailing_),
          std::ceil(std::max(t.height, i.height) + top_ + bottom_)};
}

Size KWForumButton::sizeThatFits(Size) const {
  return intrinsicContentSize();
}

void KWForumButton::layoutSubviews() {
  // Runs first, so that any frames the base class sets are replaced below.
  Button::layoutSubviews();
  const Rect b = bounds();
  layer()->setCornerRadius(b.height() / 2);
  // Title, gap, image, centred between the margins.
  const Size t = titleSize(), i = imageSize();
  const double inner = std::max(0.0, b.width() - leading_ - trailing_);
  const double total = t.width + (i.width > 0 ? spacing_ + i.width : 0);
  const double x = leading_ + std::max(0.0, (inner - total) / 2);
  // When space is short the title gives way and the image keeps its size. With width 100, side
  // margins 18, gap 6.5 and a 12 wide image, inner is 64: a 30 wide title starts at 25.75 and the
  // image at 62.25, while a 60 wide title starts at 18, is cut to 45.5 and puts the image at 70.
  const double titleW = std::min(t.width, std::max(0.0, inner - (i.width > 0 ? spacing_ + i.width : 0)));
  titleLabel()->setFrame({x, (b.height() - t.height) / 2, titleW, t.height});
  imageView()->setFrame(
      {i.width > 0 ? x + titleW + spacing_ : x, (b.height() - i.height) / 2, i.width, i.height});
}

}  // namespace tolvan
