#include "ui/views/KWZoomScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

using platform::ui::Point;
using platform::ui::Rect;

KWZoomScrollView::KWZoomScrollView(const Rect& frame) : ScrollView(frame) {
  targetArea_ = {0, 0, frame.width(), frame.height()};
  // An animated picture plays in the zoom view too.
  imageView_ = std::make_shared<platform::ui::AnimatedImageView>();
  addSubview(imageView_);
  setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
}

KWZoomScrollView::~KWZoomScrollView() {
  setDelegate({});
}

std::shared_ptr<KWZoomScrollView> KWZoomScrollView::create(const Rect& frame) {
  auto view = std::make_shared<KWZoomScrollView>(frame);
  view->setDelegate(std::static_pointer_cast<KWZoomScrollView>(view->shared()));
  return view;
}

void KWZoomScrollView::setImage(std::shared_ptr<platform::ui::Image> image) {
  image_ = std::move(image);
  imageView_->setImage(image_);
  configureImage();
}

void KWZoomScrollView::setZoomEnabled(bool enabled) {
  zoomEnabled_ = enabled;
  configureImage();
}

void KWZoomScrollView::setTargetArea(const Rect& area) {
  targetArea_ = area;
  targetAreaManuallySet_ = true;
  configureImage();
}

void KWZoomScrollView::setViewFrame(const Rect& frame) {
  setFrame(frame);
  configureImage();
}

void KWZoomScrollView::layoutSubviews() {
  ScrollView::layoutSubviews();
  if (!targetAreaManuallySet_) targetArea_ = {0, 0, frame().width(), frame().height()};
}

void KWZoomScrollView::configureImage() {
  if (!imageView_ || !image_) return;
  const auto size = image_->size();
  setContentSize(size);
  const Rect b = bounds();
  setContentInset({targetArea_.minY(), targetArea_.minX(), b.height() - targetArea_.maxY(),
                   b.width() - targetArea_.maxX()});
  setMinMaxScale();
  setNeedsLayout();
}

double KWZoomScrollView::calculateMinimumZoomScale() const {
  const auto size = image_ ? image_->size() : platform::ui::Size{};
  if (size.width <= 0 || size.height <= 0 || bounds().height() <= 0) return 1;
  const double s = bounds().width() / size.width;
  const double scaledHeight = size.height * s;
  if (scaledHeight > bounds().height()) return s / std::min(scaledHeight / bounds().height(), 2.0);
  return s;
}

void KWZoomScrollView::setMinMaxScale() {
  setMinimumZoomScale(1);
  setMaximumZoomScale(1);
  setZoomScale(1);
  const auto size = image_ ? image_->size() : platform::ui::Size{};
  imageView_->setFrame({0, 0, size.width, size.height});
  // An empty image or view has no fitting scale: it stays at 1.
  if (zoomEnabled_ && size.width > 0 && size.height > 0 && bounds().width() > 0 && bounds().height() > 0) {
    const double fit = std::min(bounds().width() / size.width, bounds().height() / size.height);
    const double m = std::min(fit, calculateMinimumZoomScale());
    double g = std::floor(static_cast<float>(m / 0.0001)) * 0.0001;
    while (g > 0.0001 && size.width * g > bounds().width()) g -= 0.0001;
    setMinimumZoomScale(g);
    setMaximumZoomScale(std::max(g + 3, 5.0));
    setZoomScale(g);
  }
  centerImageView();
}

void KWZoomScrollView::centerImageView() {
  const Rect b = bounds();
  const auto insets = contentInset();
  Rect f = imageView_->frame();
  const double freeWidth = b.width() - (insets.left + insets.right);
  const double freeHeight = b.height() - (insets.top + insets.bottom);
  f.origin.x = f.width() < freeWidth ? (freeWidth - f.width()) / 2 : 0;
  f.origin.y = f.height() < freeHeight ? (freeHeight - f.height()) / 2 : 0;
  imageView_->setFrame(f);
}

platform::ui::View* KWZoomScrollView::viewForZoomingInScrollView(platform::ui::ScrollView&) {
  // With zoom off the limits are both 1, so a pinch cannot change the scale.
  return imageView_.get();
}

void KWZoomScrollView::scrollViewDidZoom(platform::ui::ScrollView&) {
  centerImageView();
}

void KWZoomScrollView::handleDoubleTapFromPoint(Point point) {
  if (!zoomEnabled_) return;
  const double z = zoomScale();
  if (z > minimumZoomScale()) {
    setZoomScale(minimumZoomScale(), true);
    return;
  }
  if (z == maximumZoomScale()) return;
  const float target = std::min(static_cast<float>(maximumZoomScale()), static_cast<float>(z) * 4.0f);
  zoomToRect(zoomRectForScale(target, point), true);
}

Rect KWZoomScrollView::zoomRectForScale(float scale, Point center) const {
  if (!(scale > 0)) return {};
  const Rect f = imageView_->frame();
  const Point c = imageView_->convertPointFrom(center, this);
  const double w = f.width() / scale;
  const double h = f.height() / scale;
  return {c.x - w / 2, c.y - h / 2, w, h};
}

void KWZoomScrollView::resetZoomAnimated(bool animated) {
  setZoomScale(minimumZoomScale(), animated);
}

Rect KWZoomScrollView::targetRectOfOriginalImage() const {
  const double z = zoomScale();
  if (!(z > 0)) return {};
  const auto insets = contentInset();
  const Point offset = contentOffset();
  return {(offset.x + insets.left) / z, (offset.y + insets.top) / z, targetArea_.width() / z,
          targetArea_.height() / z};
}

}  // namespace tolvan
