/*
 * Fills a path and then strokes it, whole or in part, on a cairo context. The stroke's start and
 * end are read as presentation values, so a running animation shows in the drawing, while
 * modelValue gives the stored values by name. A partial stroke is made by measuring the path and
 * setting a single dash over the wanted stretch.
 */
#include "platform/ui/ShapeLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

std::optional<AnimationValue> ShapeLayer::modelValue(const std::string& keyPath) const {
  if (keyPath == "strokeStart") return strokeStart;
  if (keyPath == "strokeEnd") return strokeEnd;
  if (keyPath == "lineWidth") return lineWidth;
  return Layer::modelValue(keyPath);
}

void ShapeLayer::drawContent(DrawContext& ctx) const {
  if (path.isEmpty()) return;
  cairo_t* cr = ctx.cairo();
  // Drops any path left in the context, which would otherwise be filled and stroked along with
  // this one.
  cairo_new_path(cr);
  ctx.addPath(path);
  if (fillColor && !fillColor->isClear()) {
    ctx.setColor(*fillColor);
    cairo_set_fill_rule(cr, evenOddFill ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Keeps the path in the context for the stroke below.
    cairo_fill_preserve(cr);
  }
  double start = std::clamp(presentationDouble("strokeStart", strokeStart), 0.0, 1.0);
  double end = std::clamp(presentationDouble("strokeEnd", strokeEnd), 0.0, 1.0);
  if (strokeColor && !strokeColor->isClear() && lineWidth > 0 && end > start) {
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, lineCap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : lineCap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, lineJoin == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : lineJoin == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
    // A partial stroke uses the dash for itself, so lineDashPattern applies only when the whole
    // path is stroked.
    if (start > 0 || end < 1) {
      // Stroke only part of the path: a dash of the visible length.
      cairo_path_t* flat = cairo_copy_path_flat(cr);
      // The flattened copy holds straight lines only, so the length is a sum of distances. x and y
      // are the current point, mx and my the start of the subpath, to which a close returns.
      double length = 0, x = 0, y = 0, mx = 0, my = 0;
      for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
          case CAIRO_PATH_MOVE_TO:
            x = mx = d[1].point.x;
            y = my = d[1].point.y;
            break;
          case CAIRO_PATH_LINE_TO:
            length += std::hypot(d[1].point.x - x, d[1].point.y - y);
            x = d[1].point.x;
            y = d[1].point.y;
            break;
          case CAIRO_PATH_CLOSE_PATH:
            length += std::hypot(mx - x, my - y);
            x = mx;
            y = my;
            break;
          default:
            break;
        }
      }
      cairo_path_destroy(flat);
      // For a length of 200 drawn from 0.25 to 0.75 the dash is 100 on and 201 off, with an offset
      // of -50 that delays it by 50. The gap is longer than the path, so the dash does not come
      // round again.
      double dash[2] = {std::max(1e-3, (end - start) * length), length + 1};
      cairo_set_dash(cr, dash, 2, -start * length);
    } else if (!lineDashPattern.empty()) {
      cairo_set_dash(cr, lineDashPattern.data(), static_cast<int>(lineDashPattern.size()), 0);
    }
    ctx.setColor(*strokeColor);
    cairo_stroke_preserve(cr);
    // The dash is context state and would otherwise carry over into later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_new_path(cr);
}

}  // namespace platform::ui
