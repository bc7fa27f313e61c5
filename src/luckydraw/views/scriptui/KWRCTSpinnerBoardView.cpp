/*
 * Draws up to three concentric rings from a stored set of widths and colours; updating the set
 * only requests a redraw.
 */
#include "luckydraw/views/scriptui/KWRCTSpinnerBoardView.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

#include "platform/ui/DrawContext.h"

namespace tolvan {

KWRCTSpinnerBoardView::KWRCTSpinnerBoardView() {
  setBackgroundColor(platform::ui::Color::clear());
}

void KWRCTSpinnerBoardView::updateWithParams(const KWRCTSpinnerBoardViewParams& params) {
  params_ = params;
  setNeedsDisplay();
}

void KWRCTSpinnerBoardView::drawContent(platform::ui::DrawContext& ctx) const {
  View::drawContent(ctx);
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  auto ring = [&](double inset, double width, const platform::ui::Color& color) {
    if (width <= 0) return;
    // A stroke spreads evenly to both sides of its path, so each inset is the widths outside the
    // ring plus half its own. In a 100-point square, widths of 4, 10 and 2 give insets 2, 9 and 15
    // and radii 48, 41 and 35, so the rings touch without overlapping.
    const auto r = bounds().insetBy(inset, inset);
    const double radius = std::min(r.width(), r.height()) / 2;
    if (radius <= 0) return;
    cairo_new_path(cr);
    cairo_arc(cr, r.midX(), r.midY(), radius, 0, 2 * std::numbers::pi);
    ctx.setColor(color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  const auto& p = params_;
  ring(p.outerBorderWidth / 2, p.outerBorderWidth, p.outerBorderColor);
  ring(p.outerBorderWidth + p.thickBorderWidth / 2, p.thickBorderWidth, p.thickBorderColor);
  ring(p.outerBorderWidth + p.thickBorderWidth + p.innerBorderWidth / 2, p.innerBorderWidth,
       p.innerBorderColor);
  cairo_restore(cr);
}

}  // namespace tolvan
