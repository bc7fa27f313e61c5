/*
 * Provides inset and dashed strokes for lines that cairo centres on their path, hence the shifts
 * by half a width.
 */
#include "frameworks/imageeditor/Utility/ZIEDrawing.h"

#include "platform/ui/DrawContext.h"

namespace tolvan {

using platform::ui::Rect;

Rect ZIERectForStrokeOfWidth(double width, const Rect& rect) {
  // With width 2, (0, 0, 10, 10) becomes (1, 1, 8, 8), and the stroke's outer edge falls on the
  // original border.
  return Rect{rect.x() + width / 2, rect.y() + width / 2, rect.width() - width, rect.height() - width};
}

void ZIEDrawDashStroke(platform::ui::DrawContext& context, const platform::ui::Color& color, double x1,
                       double y1, double x2, double y2, double width) {
  cairo_t* cr = context.cairo();
  cairo_save(cr);
  // Square caps lengthen each dash by half the width at both ends: at width 1 the 3 on, 3 off
  // pattern appears as 4 on, 2 off.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  const double dashes[] = {3, 3};
  cairo_set_dash(cr, dashes, 2, 0);
  context.setColor(color);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1 + width / 2, y1 + width / 2);
  cairo_line_to(cr, x2 + width / 2, y2 + width / 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
