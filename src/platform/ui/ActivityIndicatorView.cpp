/*
 * Draws a fixed wheel of eight spokes and leaves the turning to a repeating rotation animation on
 * the layer. The animating flag guards start and stop, so repeated calls neither restart the spin
 * nor hide the view twice.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

ActivityIndicatorView::ActivityIndicatorView(Style style) : style_(style) {
  Size s = intrinsicContentSize();
  setFrame({0, 0, s.width, s.height});
  setHidden(true);
}

Size ActivityIndicatorView::intrinsicContentSize() const {
  return style_ == Style::Large ? Size{37, 37} : Size{20, 20};
}

void ActivityIndicatorView::startAnimating() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  auto spin = std::make_shared<BasicAnimation>("transform.rotation.z");
  spin->fromValue = 0.0;
  // A full turn ends at the angle where it began, so the repeat shows no jump.
  spin->toValue = 2 * M_PI;
  spin->setDuration(1);
  spin->setRepeatCount(Animation::kRepeatForever);
  layer()->addAnimation(spin, kSpinKey);
}

void ActivityIndicatorView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  layer()->removeAnimation(kSpinKey);
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
  hidesWhenStopped_ = h;
  // A running wheel stays visible; stopAnimating applies the new setting later.
  if (!animating_) setHidden(h);
}

void ActivityIndicatorView::drawContent(DrawContext& ctx) const {
  cairo_t* cr = ctx.cairo();
  Rect b = bounds();
  double r = std::min(b.width(), b.height()) / 2;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.2);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    // Opacity climbs from 0.25 at spoke 0 to 1 at spoke 7, which makes the tail.
    ctx.setColor(color_.withAlpha(color_.a * (0.25 + 0.75 * i / 7.0)));
    // With r = 10 a spoke runs from 4.5 to 9 and is 2 wide, so its round cap ends exactly at 10.
    cairo_move_to(cr, b.midX() + std::cos(a) * r * 0.45, b.midY() + std::sin(a) * r * 0.45);
    cairo_line_to(cr, b.midX() + std::cos(a) * r * 0.9, b.midY() + std::sin(a) * r * 0.9);
    cairo_stroke(cr);
  }
}

}  // namespace platform::ui
