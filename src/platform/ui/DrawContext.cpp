/*
 * Replays a Path onto the cairo context and fills rectangles. addPath only extends cairo's current
 * path; painting it is left to the caller.
 */
#include "platform/ui/DrawContext.h"

namespace platform::ui {

void DrawContext::addPath(const Path& path) const {
  for (const auto& e : path.elements()) {
    switch (e.op) {
      case Path::Op::Move:
        cairo_move_to(cr_, e.p[0].x, e.p[0].y);
        break;
      case Path::Op::Line:
        cairo_line_to(cr_, e.p[0].x, e.p[0].y);
        break;
      case Path::Op::Curve:
        cairo_curve_to(cr_, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        break;
      case Path::Op::Arc:
        // p[0] is the center, p[1] holds radius and start angle, p[2].x the end angle; a nonzero
        // p[2].y sweeps towards increasing angles.
        if (e.p[2].y != 0) {
          cairo_arc(cr_, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x);
        } else {
          cairo_arc_negative(cr_, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x);
        }
        break;
      case Path::Op::Close:
        cairo_close_path(cr_);
        break;
    }
  }
}

void DrawContext::fillRect(const Rect& r, const Color& c) const {
  setColor(c);
  cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
  cairo_fill(cr_);
}

}  // namespace platform::ui
