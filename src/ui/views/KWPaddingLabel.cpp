#include "ui/views/KWPaddingLabel.h"

#include <algorithm>

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

KWPaddingLabel::KWPaddingLabel(const Rect& frame) : Label(frame), padding_{3.5, 4.5, 4, 4.5} {}

KWPaddingLabel::KWPaddingLabel(const platform::ui::EdgeInsets& padding) : Label(Rect{}), padding_(padding) {}

void KWPaddingLabel::setPadding(const platform::ui::EdgeInsets& padding) {
  padding_ = padding;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

Rect KWPaddingLabel::paddedTextRect() const {
  const Rect b = bounds();
  return {b.x() + padding_.left, b.y() + padding_.top,
          std::max(0.0, b.width() - padding_.left - padding_.right),
          std::max(0.0, b.height() - padding_.top - padding_.bottom)};
}

Size KWPaddingLabel::sizeThatFits(Size size) const {
  // A bounded width is the text's width plus the padding, so the text wraps
  // where it will be drawn.
  if (size.width > 0) size.width = std::max(1.0, size.width - padding_.left - padding_.right);
  const Size text = Label::sizeThatFits(size);
  return {text.width + padding_.left + padding_.right, text.height + padding_.top + padding_.bottom};
}

void KWPaddingLabel::drawContent(platform::ui::DrawContext& ctx) const {
  // Drawn as a label of the padded size, so lines wrap and centre there.
  drawTextIn(ctx, paddedTextRect());
}

}  // namespace tolvan
