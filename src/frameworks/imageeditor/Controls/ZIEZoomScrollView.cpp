/*
 * Fits a picture to a target area by zoom scale and centres it when it is smaller than the free
 * space. A new picture, target area or orientation goes through configureImage, which refits and
 * then sets the content size; a new frame goes straight to setMinMaxScale. The view made by make
 * is its own scroll delegate, so zooming leads back to centerImageView. targetRectOfOriginalImage
 * maps the scroll position back to picture units.
 */
#include "frameworks/imageeditor/Controls/ZIEZoomScrollView.h"

#include <syslog.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"

namespace tolvan {

using platform::ui::Point;
using platform::ui::Rect;

std::shared_ptr<ZIEZoomScrollView> ZIEZoomScrollView::make(const Rect& frame) {
  auto view = std::make_shared<ZIEZoomScrollView>(frame);
  // The delegate and the observer both need a shared pointer to the view, so they are set here and
  // not in the constructor. The weak capture lets the view be freed while it is subscribed.
  view->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(view));
  std::weak_ptr<ZIEZoomScrollView> weak = view;
  view->orientationObserver_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      kDeviceOrientationDidChangeNotification, nullptr, [weak](const platform::Notification&) {
        if (auto v = weak.lock()) v->didChangeOrientation();
      });
  return view;
}

ZIEZoomScrollView::ZIEZoomScrollView(const Rect& frame) : ScrollView(frame), fittedFrame_(this->frame()) {
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  imageView_ = std::make_shared<platform::ui::ImageView>();
  imageView_->setFrame(Rect{});
  addSubview(imageView_);
  targetArea_ = Rect{0, 0, frame.width(), frame.height()};
  setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
}

void ZIEZoomScrollView::setImage(std::shared_ptr<platform::ui::Image> image) {
  image_ = std::move(image);
  imageView_->setImage(image_);
  configureImage();
}

void ZIEZoomScrollView::setTargetArea(const Rect& area) {
  targetAreaManuallySet_ = true;
  targetArea_ = area;
  configureImage();
}

void ZIEZoomScrollView::setFrame(const Rect& frame) {
  ScrollView::setFrame(frame);
  fittedFrame_ = this->frame();
  if (imageView_ && image_) setMinMaxScale();
}

void ZIEZoomScrollView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // The target is brought up to date before the frame check, so a refit uses the new size.
  // setFrame records the frame it fitted, which keeps the check from refitting on each layout.
  if (!targetAreaManuallySet_) targetArea_ = bounds();
  if (frame() != fittedFrame_) setFrame(frame());
}

void ZIEZoomScrollView::configureImage() {
  if (!imageView_ || !image_) return;
  setMinMaxScale();
  setContentSize(imageView_->frame().size);
}

void ZIEZoomScrollView::setMinMaxScale() {
  // Back to scale 1 first, so that the frame given below is the picture's natural size and not one
  // measured under an old zoom.
  setMinimumZoomScale(1);
  setMaximumZoomScale(1);
  setZoomScale(1);
  const auto size = image_ ? image_->size() : platform::ui::Size{};
  imageView_->setFrame(Rect{0, 0, size.width, size.height});
  if (!zoomEnabled_) {
    centerImageView();
    return;
  }
  const double iw = size.width, ih = size.height, tw = targetArea_.width(), th = targetArea_.height();
  // The negated tests also stop a NaN size before the divisions; the picture then stays at scale
  // 1.
  if (!(iw > 0 && ih > 0) || !(tw > 0 && th > 0)) return;
  // The larger ratio covers both sides: a 400 x 300 picture on a 200 x 200 target gives 0.5 and
  // 0.667, and at 0.667 it measures 267 x 200. A 20 x 40 picture gives 10 and 5, so s is 10 and
  // the maximum rises to 10 as well.
  const double s = std::max(tw / iw, th / ih);
  syslog(LOG_DEBUG, "Final min scale: %f", s);
  // A picture too small to cover the target even at the maximum: the fill
  // scale wins, so the target stays covered.
  setMaximumZoomScale(std::max(kMaximumZoomScale, s));
  setMinimumZoomScale(s);
  setZoomScale(s);
  centerImageView();
}

void ZIEZoomScrollView::centerImageView() {
  const auto insets = contentInset();
  const double aw = bounds().width() - (insets.left + insets.right);
  const double ah = bounds().height() - (insets.top + insets.bottom);
  const Rect f = imageView_->frame();
  const double x = f.width() < aw ? (aw - f.width()) / 2 : 0;
  const double y = f.height() < ah ? (ah - f.height()) / 2 : 0;
  imageView_->setFrame(Rect{x, y, f.width(), f.height()});
}

Rect ZIEZoomScrollView::targetRectOfOriginalImage() const {
  const double z = zoomScale();
  if (!(z > 0)) return Rect{};
  const auto insets = contentInset();
  const Point o = contentOffset();
  // Dividing by the zoom turns view points into picture units: at zoom 0.5, offset 50 and no
  // inset, a 200-point target covers 400 units starting at 100.
  return Rect{(o.x + insets.left) / z, (o.y + insets.top) / z, targetArea_.width() / z,
              targetArea_.height() / z};
}

Rect ZIEZoomScrollView::zoomRectForScale(float scale, Point center) const {
  const Rect f = imageView_->frame();
  const double w = f.width() / scale, h = f.height() / scale;
  const Point p = convertPoint(center, imageView_.get());
  return Rect{p.x - w / 2, p.y - h / 2, w, h};
}

void ZIEZoomScrollView::handleDoubleTapFromPoint(Point p) {
  // Above the fill scale a double tap goes back to it; otherwise it aims for four times the
  // current scale around the tapped point.
  if (zoomScale() > minimumZoomScale()) {
    resetZoomAnimated(true);
    return;
  }
  zoomToRect(zoomRectForScale(static_cast<float>(zoomScale() * 4), p), true);
}

void ZIEZoomScrollView::resetZoomAnimated(bool animated) {
  setZoomScale(minimumZoomScale(), animated);
}

}  // namespace tolvan
