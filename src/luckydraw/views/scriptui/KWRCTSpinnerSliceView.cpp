/*
 * Draws one wedge pointing straight up and lays its icon near the top; the wheel turns the whole
 * view to bring the wedge to its place. The icon is requested once, by initWithSlice, and arrives
 * through a callback that may outlive the view. Drawing reads the ring colour from the theme each
 * time, so a theme change needs no more than a redraw.
 */
#include "luckydraw/views/scriptui/KWRCTSpinnerSliceView.h"

#include "platform/foundation/WeakSelf.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "platform/foundation/URL.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"

namespace tolvan {

// Registration and the icon's callback need a view that is already owned by a shared_ptr, so they
// happen here and not in the constructor. A view built with the constructor alone keeps the
// default picture and is not registered for theme changes.
std::shared_ptr<KWRCTSpinnerSliceView> KWRCTSpinnerSliceView::initWithSlice(KWRCTSpinnerSlice slice,
                                                                            double angle) {
  auto view = std::make_shared<KWRCTSpinnerSliceView>(std::move(slice), angle);
  kwRegisterThemeable(view.get(), view);
  view->loadIcon();
  return view;
}

KWRCTSpinnerSliceView::KWRCTSpinnerSliceView(KWRCTSpinnerSlice slice, double angle)
    : slice_(std::move(slice)),
      angle_(angle),
      iconView_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("image_zub_wheel"))) {
  setBackgroundColor(platform::ui::Color::clear());
  iconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  iconView_->setUserInteractionEnabled(false);
  addSubview(iconView_);
}

void KWRCTSpinnerSliceView::loadIcon() {
  if (!slice_.iconURL) return;
  auto url = platform::URL::parse(*slice_.iconURL);
  auto manager = platform::webimage::WebImageManager::shared();
  if (!url || !manager) return;  // the placeholder stays
  auto weak = platform::weakSelf(this);
  (void)manager->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, requested = *slice_.iconURL](
          const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
          platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // A failed load brings no image and leaves the picture as it is; a view that is gone by
        // now is skipped.
        if (!self || !image || self->slice_.iconURL != requested) return;
        self->iconView_->setImage(image);
      });
}

bool KWRCTSpinnerSliceView::pointInside(platform::ui::Point p) const {
  // The wheel stacks its slice views with the same bounds and centre, so a view that took touches
  // everywhere would cover the icons of those beneath it.
  return iconView_->frame().contains(p);
}

void KWRCTSpinnerSliceView::configureTheme() {
  setNeedsDisplay();
}

void KWRCTSpinnerSliceView::layoutSubviews() {
  Control::layoutSubviews();
  const double side = KWScale::scaleCGFloatWidth(kIconSide);
  iconView_->setFrame({(bounds().width() - side) / 2, kIconTop, side, side});
}

void KWRCTSpinnerSliceView::drawContent(platform::ui::DrawContext& ctx) const {
  Control::drawContent(ctx);
  const auto b = bounds();
  const double mx = b.midX();
  const double my = b.midY();
  const double r = b.height() / 2;
  const double half = angle_ / 2;
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, mx, my);
  // Angle -π/2 points to the top, and the wedge spreads half its angle to each side. For six
  // slices half is π/6, so the arc runs from -2π/3 to -π/3.
  cairo_arc(cr, mx, my, r, -std::numbers::pi / 2 - half, -std::numbers::pi / 2 + half);
  cairo_close_path(cr);
  ctx.setColor(slice_.sliceColor);
  cairo_fill(cr);
  // cairo_fill has cleared the path, so the two straight edges are built anew, leaving the arc
  // unstroked. They end where the arc does: for r = 100 and six slices, 50 to either side and 86.6
  // above the centre.
  cairo_move_to(cr, mx, my);
  cairo_line_to(cr, mx - r * std::sin(half), my - r * std::cos(half));
  cairo_move_to(cr, mx, my);
  cairo_line_to(cr, mx + r * std::sin(half), my - r * std::cos(half));
  ctx.setColor(kwAppThemeOf(this)->module<KWThemeLuckyDraw>()->colorSpinnerRing());
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
