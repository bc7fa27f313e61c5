/*
 * Draws the close button over whatever Button draws itself: a translucent black tab with the
 * outline from tabPath, then a white cross centred in the tab.
 */
#include "live/channel/ChannelOverlayCloseButton.h"

#include <cmath>

#include "platform/ui/DrawContext.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

namespace {
constexpr double kMargin = ChannelOverlayCloseButton::kSize - ChannelOverlayCloseButton::kTabSize;
}

platform::ui::Path ChannelOverlayCloseButton::tabPath(platform::ui::Size size) {
  const double w = size.width, h = size.height, m = kMargin, r = kTabCornerRadius;
  platform::ui::Path path;
  path.moveTo({m, 0});
  // For 20 × 20 the left edge stops at y = 20 − 4 − 8 = 8, where the arc around (12, 8) takes over
  // and ends at (12, 16).
  path.lineTo({m, h - m - r});
  // The quarter from the leftmost point to the lowest one.
  path.addArc({m + r, h - m - r}, r, M_PI, M_PI / 2, false);
  path.lineTo({w, h - m});
  path.lineTo({w, 0});
  path.close();
  return path;
}

void ChannelOverlayCloseButton::drawContent(platform::ui::DrawContext& ctx) const {
  Button::drawContent(ctx);
  const auto b = bounds();
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  ctx.addPath(tabPath(b.size));
  ctx.setColor(platform::ui::Color::rgba(0, 0, 0, 0.25));
  cairo_fill(cr);
  // At 20 points x0 is 4 + (20 − 4 − 6) / 2 = 9 and y0 is 5, so the cross is centred on (12, 8).
  const double x0 = kMargin + (b.width() - kMargin - kCrossSize) / 2;
  const double y0 = (b.height() - kMargin - kCrossSize) / 2;
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x0 + kCrossSize, y0 + kCrossSize);
  cairo_move_to(cr, x0 + kCrossSize, y0);
  cairo_line_to(cr, x0, y0 + kCrossSize);
  ctx.setColor(platform::ui::Color::whiteColor());
  cairo_set_line_width(cr, 2 * KWTheme::pixel());
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
