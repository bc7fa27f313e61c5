/*
 * Stores a progress fraction and paints it as two rectangles, asking for a redraw on each change.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

ProgressView::ProgressView() {
  setFrame({0, 0, 100, 2});
}

void ProgressView::setProgress(double p, bool) {
  progress_ = std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0);
  setNeedsDisplay();
}

void ProgressView::drawContent(DrawContext& ctx) const {
  Rect b = bounds();
  ctx.fillRect(b, trackTint_);
  // Painted over the full-width track, so the order matters: at 0.25, a 100 point bar shows 25
  // points of progress.
  ctx.fillRect({b.minX(), b.minY(), b.width() * progress_, b.height()}, progressTintColor());
}

}  // namespace platform::ui
