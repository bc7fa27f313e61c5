/*
 * Keeps a page count and a current page, draws them as a centred row of dots, and turns a tap into
 * a one-page step. current_ stays within 0 to pages_ - 1, or at 0 without pages. Of the ways to
 * change the page, only a tap sends value-changed.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

PageControl::PageControl() {
  setFrame({0, 0, 100, 26});
}

void PageControl::setNumberOfPages(int n) {
  pages_ = std::max(0, n);
  // Going from 5 pages to 3 with page 4 current makes page 2 current.
  current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
  updateHidden();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool h) {
  hidesForSinglePage_ = h;
  updateHidden();
}

void PageControl::updateHidden() {
  if (hidesForSinglePage_) setHidden(pages_ <= 1);
}

Size PageControl::sizeForNumberOfPages(int pages) const {
  if (pages <= 0) return {0, 26};
  // Three pages take 3 * 7 + 2 * 9 = 39 points.
  return {pages * kDotSize + (pages - 1) * kDotSpacing, 26};
}

void PageControl::endTracking(Point p) {
  if (pages_ <= 1 || !bounds().contains(p)) return;
  // The half of the control that was hit decides. On the last page a right tap clamps back to
  // current_ and sends nothing.
  int next = p.x < bounds().midX() ? current_ - 1 : current_ + 1;
  next = std::clamp(next, 0, pages_ - 1);
  if (next == current_) return;
  current_ = next;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventValueChanged);
}

void PageControl::drawContent(DrawContext& ctx) const {
  Size s = sizeForNumberOfPages(pages_);
  Rect b = bounds();
  double x = b.midX() - s.width / 2;
  double y = b.midY() - kDotSize / 2;
  for (int i = 0; i < pages_; ++i) {
    ctx.addPath(Path::ellipse({x + i * (kDotSize + kDotSpacing), y, kDotSize, kDotSize}));
    ctx.setColor(i == current_ ? current_dot_ : dot_);
    cairo_fill(ctx.cairo());
  }
}

}  // namespace platform::ui
