/*
 * Keeps a margin between a label's bounds and its text by giving the Label base a smaller
 * rectangle to draw in and a narrower width to measure with. Both paths take off the same inset,
 * so text wraps alike when measured and when drawn.
 */
#include "platform/ui/RichLabel.h"

#include <algorithm>

namespace platform::ui {

RichLabel::RichLabel(const Rect& frame) : Label(frame) {}

void RichLabel::setTextContainerInset(const EdgeInsets& inset) {
  inset_ = inset;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

Rect RichLabel::insetTextRect() const {
  const Rect b = bounds();
  // An inset larger than the bounds gives a zero size, not a negative one.
  return {b.x() + inset_.left, b.y() + inset_.top, std::max(0.0, b.width() - inset_.left - inset_.right),
          std::max(0.0, b.height() - inset_.top - inset_.bottom)};
}

Size RichLabel::sizeThatFits(Size size) const {
  // A bounded width wraps the text where it is drawn: inside the inset.
  if (size.width > 0) size.width = std::max(1.0, size.width - inset_.left - inset_.right);
  const Size text = Label::sizeThatFits(size);
  return {text.width + inset_.left + inset_.right, text.height + inset_.top + inset_.bottom};
}

void RichLabel::drawContent(DrawContext& ctx) const {
  drawTextIn(ctx, insetTextRect());
}

}  // namespace platform::ui
