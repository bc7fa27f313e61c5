/*
 * Draws an on/off pill and flips it when tracking ends on or near it. setOn and endTracking both
 * change on_ and ask for a redraw, but endTracking alone sends value-changed.
 */
#include "platform/ui/Switch.h"

#include <cmath>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

Switch::Switch() {
  setFrame({0, 0, kSize.width, kSize.height});
}

void Switch::setOn(bool on, bool) {
  if (on_ == on) return;
  on_ = on;
  setNeedsDisplay();
}

void Switch::endTracking(Point p) {
  if (!bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(p)) return;
  on_ = !on_;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::drawContent(DrawContext& ctx) const {
  Rect b = bounds();
  double r = b.height() / 2;
  ctx.addPath(Path::roundedRect(b, r));
  ctx.setColor(on_ ? onTint_ : offTint_);
  cairo_fill(ctx.cairo());
  // The thumb keeps a gap of 2: in the 51 by 31 size it is 27 wide, at x 2 when off and 22 when
  // on.
  double d = b.height() - 4;
  double x = on_ ? b.maxX() - 2 - d : b.minX() + 2;
  ctx.addPath(Path::ellipse({x, b.minY() + 2, d, d}));
  ctx.setColor(thumbTint_);
  cairo_fill(ctx.cairo());
}

bool Switch::lookKey(std::vector<double>& key) const {
  // What drawContent reads besides the bounds.
  key.push_back(on_ ? 1 : 0);
  for (const Color* c : {&onTint_, &offTint_, &thumbTint_}) key.insert(key.end(), {c->r, c->g, c->b, c->a});
  return true;
}

}  // namespace platform::ui
