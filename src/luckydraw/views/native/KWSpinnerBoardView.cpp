/*
 * Paints two concentric rings from stored colours and widths. An update stores the four values and
 * asks for a redraw; drawing then strokes the outer ring first and the inner one over it.
 */
#include "luckydraw/views/native/KWSpinnerBoardView.h"

#include <cairo.h>

#include <numbers>

#include "platform/ui/DrawContext.h"

namespace tolvan {

namespace {

// A circle stroked inside `box` inset by `inset` on every side.
void strokeCircle(platform::ui::DrawContext& ctx, const platform::ui::Rect& box, double inset, double width,
                  const platform::ui::Color& color) {
  if (width <= 0) return;
  // A stroke spreads half its width to each side of its path, so the caller's inset decides which
  // band gets covered.
  const auto r = box.insetBy(inset, inset);
  const double radius = std::min(r.width(), r.height()) / 2;
  if (radius <= 0) return;
  cairo_t* cr = ctx.cairo();
  cairo_new_path(cr);
  cairo_arc(cr, r.midX(), r.midY(), radius, 0, 2 * std::numbers::pi);
  ctx.setColor(color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace

KWSpinnerBoardView::KWSpinnerBoardView() {
  setBackgroundColor(platform::ui::Color::clear());
}

void KWSpinnerBoardView::updateWithBorderColor(const platform::ui::Color& borderColor, double borderWidth,
                                               const platform::ui::Color& shadowColor, double shadowWidth) {
  borderColor_ = borderColor;
  borderWidth_ = borderWidth;
  shadowColor_ = shadowColor;
  shadowWidth_ = shadowWidth;
  setNeedsDisplay();
}

void KWSpinnerBoardView::drawContent(platform::ui::DrawContext& ctx) const {
  View::drawContent(ctx);
  cairo_save(ctx.cairo());
  strokeCircle(ctx, bounds(), shadowWidth_ / 2, shadowWidth_, shadowColor_);
  // With a shadow 10 wide and a border 4 wide, the shadow covers 0 to 10 in from the edge and the
  // border 5 to 9, so it must be drawn second to show.
  strokeCircle(ctx, bounds(), (shadowWidth_ + borderWidth_) / 2, borderWidth_, borderColor_);
  cairo_restore(ctx.cairo());
}

}  // namespace tolvan
