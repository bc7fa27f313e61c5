/*
 * Draws a single wedge pointing straight up and places an icon near its rim; turning it to its
 * position is left to the owner's transform. A new icon URL starts a load whose callback swaps the
 * picture and asks for layout and redraw. The fill colour and angle are fixed at construction,
 * while the edge colour is looked up at each draw.
 */
#include "luckydraw/views/native/KWSpinnerSliceView.h"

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

std::shared_ptr<KWSpinnerSliceView> KWSpinnerSliceView::create(const platform::ui::Rect& frame,
                                                               const platform::ui::Color& backgroundColor,
                                                               double angle) {
  auto slice = std::make_shared<KWSpinnerSliceView>(frame, backgroundColor, angle);
  kwRegisterThemeable(slice.get(), slice);
  return slice;
}

KWSpinnerSliceView::KWSpinnerSliceView(const platform::ui::Rect& frame,
                                       const platform::ui::Color& backgroundColor, double angle)
    : View(frame),
      bgColor_(backgroundColor),
      angle_(angle),
      iconView_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("image_zub_wheel"))) {
  setBackgroundColor(platform::ui::Color::clear());
  // Touches are left to the wheel, which works out the slice from the position.
  setUserInteractionEnabled(false);
  iconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  addSubview(iconView_);
}

void KWSpinnerSliceView::setIconURL(std::string url) {
  iconURL_ = std::move(url);
  auto parsed = platform::URL::parse(iconURL_);
  auto manager = platform::webimage::WebImageManager::shared();
  if (!parsed || !manager) return;  // not a URL: the default icon stays
  auto weak = platform::weakSelf(this);
  (void)manager->loadImage(
      *parsed, platform::webimage::WebImageNoOptions,
      [weak, requested = iconURL_](const std::shared_ptr<platform::ui::Image>& image,
                                   const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                                   const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // The callback carries its own copy of the URL it was started for. If the slice has since
        // been given another, the strings differ and the late picture is ignored.
        if (!self || !image || self->iconURL_ != requested) return;
        self->iconView_->setImage(image);
        // The icon's width depends on the picture's proportions, so a new picture needs a new
        // frame.
        self->setNeedsLayout();
        self->setNeedsDisplay();
      });
}

// There is no theme colour to store here; asking for a redraw is enough to pick up the new edge
// colour.
void KWSpinnerSliceView::configureTheme() {
  setNeedsLayout();
  setNeedsDisplay();
}

void KWSpinnerSliceView::layoutSubviews() {
  View::layoutSubviews();
  const auto& image = iconView_->image();
  // Without a picture, or with one of zero height, the ratio below cannot be formed, so the icon
  // keeps its last frame.
  if (!image || image->size().height <= 0) return;
  const double h = KWScale::scaleCGFloatWidth(kIconHeight);
  // The height is fixed and the width follows: a 90 × 60 picture at height 45 becomes 67.5 wide.
  const double w = h * image->size().width / image->size().height;
  iconView_->setFrame({{(bounds().width() - w) / 2, kIconTop}, {w, h}});
}

void KWSpinnerSliceView::drawContent(platform::ui::DrawContext& ctx) const {
  View::drawContent(ctx);
  const auto b = bounds();
  const double cx = b.midX();
  const double cy = b.midY();
  const double radius = b.height() / 2;
  // Cairo measures angles from the rightward axis, growing clockwise with y pointing down, so
  // -pi/2 is 12 o'clock. For a wheel of 8 the wedge runs from -112.5 to -67.5 degrees.
  const double start = -std::numbers::pi / 2 - angle_ / 2;
  const double end = -std::numbers::pi / 2 + angle_ / 2;
  cairo_t* cr = ctx.cairo();
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, radius, start, end);
  cairo_close_path(cr);
  ctx.setColor(bgColor_);
  cairo_fill(cr);
  // Filling has consumed the path, so the edges are built afresh. They are just the two radii; the
  // rim gets no line.
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + radius * std::cos(start), cy + radius * std::sin(start));
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + radius * std::cos(end), cy + radius * std::sin(end));
  ctx.setColor(kwAppThemeOf(this)->module<KWThemeLuckyDraw>()->colorSpinnerSliceBorder());
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tolvan
