/*
 * Draws the triangle with a shape layer whose path is rebuilt from corners() whenever the flip,
 * the fill or the layout changes.
 */
#include "ui/views/KWPopoverTriangleView.h"

#include "platform/ui/Path.h"
#include "platform/ui/ShapeLayer.h"

namespace tolvan {

using platform::ui::Point;

KWPopoverTriangleView::KWPopoverTriangleView(const platform::ui::Rect& frame)
    : View(frame), shape_(std::make_shared<platform::ui::ShapeLayer>()) {
  setBackgroundColor(platform::ui::Color::clear());
  layer()->addSublayer(shape_);
  updateShape();
}

void KWPopoverTriangleView::setFlipped(bool f) {
  flipped_ = f;
  updateShape();
}

void KWPopoverTriangleView::setFillColor(std::optional<platform::ui::Color> c) {
  fillColor_ = std::move(c);
  updateShape();
}

// For bounds of 10 × 7 this gives (0,7), (5,0), (10,7), and flipped (0,0), (10,0), (5,7).
std::vector<Point> KWPopoverTriangleView::corners() const {
  const auto b = bounds();
  if (flipped_) return {{b.minX(), b.minY()}, {b.maxX(), b.minY()}, {b.midX(), b.maxY()}};
  return {{b.minX(), b.maxY()}, {b.midX(), b.minY()}, {b.maxX(), b.maxY()}};
}

void KWPopoverTriangleView::layoutSubviews() {
  View::layoutSubviews();
  updateShape();
}

void KWPopoverTriangleView::updateShape() {
  const auto points = corners();
  platform::ui::Path path;
  path.moveTo(points[0]);
  path.lineTo(points[1]);
  path.lineTo(points[2]);
  path.close();
  // The layer covers the view's bounds, so it has to be refreshed along with the path after a
  // resize.
  shape_->setFrame(bounds());
  shape_->path = path;
  // No fill colour: nothing is drawn.
  shape_->fillColor = fillColor_;
  // Cleared so that the fill alone is visible, with no outline.
  shape_->strokeColor.reset();
}

}  // namespace tolvan
