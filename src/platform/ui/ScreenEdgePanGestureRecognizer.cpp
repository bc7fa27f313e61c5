/*
 * Lets a pan begin only from a strip along a chosen edge, and only when it heads inward from
 * there.
 */
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/View.h"

namespace platform::ui {

bool ScreenEdgePanGestureRecognizer::shouldBeginPan(Point s, Point now) const {
  const View* v = view();
  while (v && v->superview()) v = v->superview();
  if (!v) return false;
  Size screen = v->bounds().size;
  Point d = now - s;
  // An exact diagonal counts as horizontal, so it can begin only from the left or right edge.
  bool horizontal = std::abs(d.x) >= std::abs(d.y);
  if ((edges_ & RectEdgeLeft) && s.x <= kEdgeWidth && horizontal && d.x > 0) return true;
  // With a root view 375 points wide the strip starts at x = 355.
  if ((edges_ & RectEdgeRight) && s.x >= screen.width - kEdgeWidth && horizontal && d.x < 0) return true;
  if ((edges_ & RectEdgeTop) && s.y <= kEdgeWidth && !horizontal && d.y > 0) return true;
  if ((edges_ & RectEdgeBottom) && s.y >= screen.height - kEdgeWidth && !horizontal && d.y < 0) return true;
  return false;
}

}  // namespace platform::ui
