/*
 * Paints the layer's gradient with cairo: the unit-square points are mapped into the bounds,
 * colour stops are added, and the rounded rectangle is filled.
 */
#include "platform/ui/GradientLayer.h"

#include <cmath>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

void GradientLayer::drawContent(DrawContext& ctx) const {
  if (colors.empty()) return;
  Rect b = bounds();
  cairo_t* cr = ctx.cairo();
  Point s{b.x() + startPoint.x * b.width(), b.y() + startPoint.y * b.height()};
  Point e{b.x() + endPoint.x * b.width(), b.y() + endPoint.y * b.height()};
  // A radial gradient is centred on the start point, and its outer circle passes through the end
  // point.
  cairo_pattern_t* p = type == Type::Axial
                           ? cairo_pattern_create_linear(s.x, s.y, e.x, e.y)
                           : cairo_pattern_create_radial(s.x, s.y, 0, s.x, s.y, s.distanceTo(e));
  size_t n = colors.size();
  for (size_t i = 0; i < n; ++i) {
    // Without matching locations, three colours fall at 0, 0.5 and 1; a single colour takes 0,
    // which avoids dividing zero by zero.
    double at = locations.size() == n ? locations[i]
                                      : (n == 1 ? 0 : static_cast<double>(i) / static_cast<double>(n - 1));
    const Color& c = colors[i];
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
  }
  cairo_set_source(cr, p);
  ctx.addPath(Path::roundedRect(b, cornerRadius()));
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace platform::ui
