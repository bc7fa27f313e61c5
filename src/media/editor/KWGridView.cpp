#include "media/editor/KWGridView.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Screen.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// A count from a caller is bounded so a huge one cannot stall the drawing.
constexpr int64_t kMaxGridLines = 1000;
}  // namespace

KWGridView::KWGridView(const Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::clear());
}

std::vector<KWGridView::Line> KWGridView::linesInRect(const Rect& r) const {
  std::vector<Line> lines;
  const int64_t n = std::clamp<int64_t>(horizontalGridLines_, 0, kMaxGridLines);
  for (int64_t i = 0; i <= n + 1; ++i) {
    const double y = r.y() + r.height() * static_cast<double>(i) / static_cast<double>(n + 1);
    lines.push_back({{r.x(), y}, {r.maxX(), y}});
  }
  const int64_t m = std::clamp<int64_t>(verticalGridLines_, 0, kMaxGridLines);
  for (int64_t i = 0; i <= m + 1; ++i) {
    const double x = r.x() + r.width() * static_cast<double>(i) / static_cast<double>(m + 1);
    lines.push_back({{x, r.y()}, {x, r.maxY()}});
  }
  return lines;
}

void KWGridView::drawRect(platform::ui::DrawContext& context, const Rect& r) const {
  cairo_t* cr = context.cairo();
  cairo_save(cr);
  // In a group of its own: the lines go behind what this view drew, never
  // behind the picture under it.
  cairo_push_group(cr);
  const double scale = platform::ui::Screen::main().scale();
  cairo_set_line_width(cr, lineWidth_ / (scale > 0 ? scale : 1));
  context.setColor(lineColor_);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  for (const auto& line : linesInRect(r)) {
    cairo_move_to(cr, line.from.x, line.from.y);
    cairo_line_to(cr, line.to.x, line.to.y);
  }
  cairo_stroke(cr);
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
