/*
 * Maps a value between two limits to a thumb position and a touch back to a value. All three
 * tracking steps go through trackTo(), which ignores a touch that leaves the value as it is. The
 * limits are kept in order, and each change of a limit clamps the value again.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

Slider::Slider() {
  setFrame({0, 0, 100, 31});
}

void Slider::setValue(double v, bool) {
  value_ = std::clamp(v, min_, std::max(min_, max_));
  setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
  min_ = v;
  // The other limit is dragged along: raising the minimum of a 0 to 1 slider to 5 makes both
  // limits, and the value, 5.
  if (max_ < min_) max_ = min_;
  setValue(value_);
}

void Slider::setMaximumValue(double v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

Rect Slider::thumbRect() const {
  Rect b = bounds();
  double travel = std::max(0.0, b.width() - kThumbSize);
  // With equal limits the thumb rests at the left, and no division by zero takes place.
  double f = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  return {b.minX() + travel * f, b.midY() - kThumbSize / 2, kThumbSize, kThumbSize};
}

double Slider::valueAt(Point p) const {
  Rect b = bounds();
  double travel = b.width() - kThumbSize;
  if (travel <= 0) return min_;
  // The thumb's centre follows the finger: in a width of 128 the travel is 100, so x = 64 gives
  // (64 - 14) / 100 = 0.5.
  double f = std::clamp((p.x - b.minX() - kThumbSize / 2) / travel, 0.0, 1.0);
  return min_ + f * (max_ - min_);
}

void Slider::trackTo(Point p) {
  double v = valueAt(p);
  if (v == value_) return;
  setValue(v);
  changedWhileTracking_ = true;
  if (continuous_) sendActionsForControlEvents(ControlEventValueChanged);
}

bool Slider::beginTracking(Point p) {
  // Has to be reset before the first trackTo(), which may already set it.
  changedWhileTracking_ = false;
  trackTo(p);
  return true;
}

bool Slider::continueTracking(Point p) {
  trackTo(p);
  return true;
}

void Slider::endTracking(Point p) {
  trackTo(p);
  // A slider that is not continuous sends once, at the end, if the value moved at some point
  // during the touch.
  if (!continuous_ && changedWhileTracking_) sendActionsForControlEvents(ControlEventValueChanged);
}

void Slider::drawContent(DrawContext& ctx) const {
  Rect b = bounds();
  Rect thumb = thumbRect();
  double y = b.midY() - 2;
  ctx.addPath(Path::roundedRect({b.minX(), y, thumb.midX() - b.minX(), 4}, 2));
  ctx.setColor(minTint_);
  cairo_fill(ctx.cairo());
  // Both tracks meet under the thumb's centre, and the thumb is painted last to cover the joint.
  ctx.addPath(Path::roundedRect({thumb.midX(), y, b.maxX() - thumb.midX(), 4}, 2));
  ctx.setColor(maxTint_);
  cairo_fill(ctx.cairo());
  ctx.addPath(Path::ellipse(thumb));
  ctx.setColor(thumbTint_);
  cairo_fill_preserve(ctx.cairo());
  ctx.setColor(Color::black().withAlpha(0.15));
  cairo_set_line_width(ctx.cairo(), 0.5);
  cairo_stroke(ctx.cairo());
}

}  // namespace platform::ui
