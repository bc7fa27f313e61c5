/*
 * Strokes a solid frame for the given rectangle, then two dashed lines across and two down.
 */
#include "frameworks/imageeditor/Controls/ZIERuleOfThirdsView.h"

#include "frameworks/imageeditor/Utility/ZIEDrawing.h"
#include "platform/ui/DrawContext.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

ZIERuleOfThirdsView::ZIERuleOfThirdsView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
  setBackgroundColor(Color::clear());
}

void ZIERuleOfThirdsView::drawRect(platform::ui::DrawContext& context, const Rect& r) const {
  cairo_t* cr = context.cairo();
  const Color white = Color::white(1);
  // Save and restore keep the frame's colour and line width from reaching what is drawn later.
  cairo_save(cr);
  context.setColor(white);
  cairo_set_line_width(cr, 2);
  // Cairo centres a stroke on its path, so a path along the edge itself would put half of the 2
  // points outside r.
  const Rect frame = ZIERectForStrokeOfWidth(2, r);
  cairo_rectangle(cr, frame.x(), frame.y(), frame.width(), frame.height());
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int i = 1; i <= 2; ++i) {
    // A rectangle 300 high starting at 20 gets lines at 120 and 220.
    const double y = r.y() + r.height() * i / 3;
    ZIEDrawDashStroke(context, white, r.x(), y, r.x() + r.width(), y, 1);
  }
  for (int i = 1; i <= 2; ++i) {
    const double x = r.x() + r.width() * i / 3;
    ZIEDrawDashStroke(context, white, x, r.y(), x, r.y() + r.height(), 1);
  }
}

}  // namespace tolvan
