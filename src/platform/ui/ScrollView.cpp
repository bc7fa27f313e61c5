/*
 * Scrolls by moving the origin of the view's own bounds, so drags, animations and zooming all end
 * in setContentOffset, which reports each change to the subclass, the observers and the delegate.
 * A pan drags the offset directly; when it ends, a target is worked out from its velocity and a
 * run loop timer eases the offset there. Only one such motion exists at a time, held in motion_
 * and timer_, and stopScrolling clears both. Zooming scales a view the delegate names and makes
 * the content size follow it.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"

namespace platform::ui {

namespace {
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kAnimationSeconds = 0.3;
constexpr double kBounceSeconds = 0.4;
// Deceleration ends when the speed falls under this (points per second).
constexpr double kStopSpeed = 5;

double seconds(Duration d) {
  return std::chrono::duration<double>(d).count();
}
}  // namespace

ScrollView::ScrollView() {
  setup();
}
ScrollView::ScrollView(const Rect& frame) : View(frame) {
  setup();
}

ScrollView::~ScrollView() {
  if (timer_) RunLoop::main().cancel(timer_);
}

void ScrollView::setup() {
  setClipsToBounds(true);
  pan_ = std::make_shared<PanGestureRecognizer>();
  // The view holds the recognizer, which holds this action; a strong reference to the view here
  // would form a cycle that is never released.
  pan_->addAction([this](GestureRecognizer&) { handlePan(); });
  addGestureRecognizer(pan_);
  pinch_ = std::make_shared<PinchGestureRecognizer>();
  pinch_->addAction([this](GestureRecognizer&) { handlePinch(); });
  addGestureRecognizer(pinch_);
}

// Does not clamp: a drag past the edge needs offsets beyond the limits. Callers that must stay
// inside clamp first. An unchanged offset sends no notice.
void ScrollView::setContentOffset(Point offset) {
  Rect b = bounds();
  if (b.origin == offset) return;
  b.origin = offset;
  setBounds(b);
  notifyScroll();
}

void ScrollView::notifyScroll() {
  // The subclass goes first, so rows are already placed when observers and the delegate look.
  contentOffsetDidChange();
  Point p = contentOffset();
  offsetObservers_.notify(p);
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  stopScrolling();
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  animateTo(offset, kAnimationSeconds, false);
}

// Leaves the offset as it is, even if the smaller content no longer reaches it.
void ScrollView::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  contentOffsetDidChange();
  setNeedsLayout();
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
  contentInset_ = insets;
  contentOffsetDidChange();
}

Point ScrollView::minimumContentOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const {
  Point min = minimumContentOffset();
  Size b = bounds().size;
  double maxX = contentSize_.width + contentInset_.right - b.width;
  double maxY = contentSize_.height + contentInset_.bottom - b.height;
  // Content 1000 high in bounds of 600, with insets 20 at the top and 34 at the bottom, scrolls
  // from -20 to 434. Content 300 high would give -266, so the maximum is raised to -20. It is thus
  // never below the minimum, which std::clamp requires.
  return {std::max(min.x, maxX), std::max(min.y, maxY)};
}

Point ScrollView::clamp(Point p) const {
  Point lo = minimumContentOffset(), hi = maximumContentOffset();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::canScrollVertically() const {
  return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

bool ScrollView::canScrollHorizontally() const {
  return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

Point ScrollView::rubberBand(Point p) const {
  Point c = clamp(p);
  if (!bounces_) return c;
  // Past an edge the content follows the finger at half the distance.
  return {c.x + (p.x - c.x) / 2, c.y + (p.y - c.y) / 2};
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Point o = contentOffset();
  Size b = bounds().size;
  // At offset 100 in a view 600 high, a rect from 650 to 750 ends 50 points below the view, so the
  // offset becomes 150. A rect already in view changes nothing.
  if (rect.minY() < o.y)
    o.y = rect.minY();
  else if (rect.maxY() > o.y + b.height)
    o.y = rect.maxY() - b.height;
  if (rect.minX() < o.x)
    o.x = rect.minX();
  else if (rect.maxX() > o.x + b.width)
    o.x = rect.maxX() - b.width;
  setContentOffset(clamp(o), animated);
}

void ScrollView::setScrollEnabled(bool e) {
  scrollEnabled_ = e;
  // Only the pan is switched off; offsets set from code and pinching still work.
  pan_->setEnabled(e);
}

Subscription ScrollView::addContentOffsetObserver(std::function<void(Point)> f) {
  return offsetObservers_.add(std::move(f));
}

// --- Dragging and deceleration ---------------------------------------------------

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  // Only the view's own pan is judged here; other recognizers may always begin.
  if (&recognizer != pan_.get()) return true;
  Point t = pan_->translationInView(this);
  bool horizontal = std::abs(t.x) > std::abs(t.y);
  bool realH = maximumContentOffset().x > minimumContentOffset().x;
  bool realV = maximumContentOffset().y > minimumContentOffset().y;
  if (horizontal && !realH && !alwaysBounceHorizontal_) return false;
  // A vertical drag is refused only if the content really scrolls sideways. When it scrolls in
  // neither direction the pan still begins, though handlePan then moves nothing.
  if (!horizontal && !realV && !alwaysBounceVertical_ && realH) return false;
  return true;
}

void ScrollView::handlePan() {
  auto d = delegate();
  switch (pan_->state()) {
    case GestureRecognizer::State::Began: {
      stopScrolling();
      tracking_ = dragging_ = true;
      // Every later step counts the whole translation from this offset, so rounding and the halved
      // distance past an edge do not add up.
      dragStart_ = contentOffset();
      if (keyboardDismissOnDrag_) endEditing(true);
      if (d) d->scrollViewWillBeginDragging(*this);
      // Falls through so that the distance already travelled when the pan is recognized counts at
      // once.
      [[fallthrough]];
    }
    case GestureRecognizer::State::Changed: {
      Point t = pan_->translationInView(this);
      Point p = dragStart_;
      if (canScrollHorizontally()) p.x -= t.x;
      if (canScrollVertically()) p.y -= t.y;
      setContentOffset(rubberBand(p));
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled: {
      tracking_ = false;
      Point v = pan_->velocityInView(this);
      // The offset moves against the finger, hence the minus signs. A direction that cannot scroll
      // gets no velocity.
      Point velocity{canScrollHorizontally() ? -v.x : 0, canScrollVertically() ? -v.y : 0};
      Point target = targetForVelocity(velocity);
      // The delegate sees velocity in points per millisecond, as on the phone.
      if (d) d->scrollViewWillEndDragging(*this, {velocity.x / 1000, velocity.y / 1000}, target);
      // The delegate may have moved the target outside the limits.
      target = clamp(target);
      dragging_ = false;
      // Also true when a slow drag ends past an edge: the target is then the edge itself, and the
      // motion is the bounce back.
      bool decelerate = target != contentOffset();
      if (d) d->scrollViewDidEndDragging(*this, decelerate);
      if (decelerate) {
        decelerating_ = true;
        if (d) d->scrollViewWillBeginDecelerating(*this);
        double speed = std::hypot(velocity.x, velocity.y);
        double duration = kBounceSeconds;
        if (speed > kStopSpeed && !pagingEnabled_) {
          double k = std::log(decelerationRate_) * 1000;  // per second
          // The time for the speed to decay to kStopSpeed. At rate 0.998 k is about -2.0, so 1000
          // points per second gives ln(0.005) / k, about 2.6 s. The bounds keep it between 0.4 and
          // 3 s.
          duration = std::clamp(std::log(kStopSpeed / speed) / k, kBounceSeconds, 3.0);
        } else if (pagingEnabled_) {
          duration = kAnimationSeconds;
        }
        animateTo(target, duration, true);
      }
      break;
    }
    default:
      break;
  }
}

Point ScrollView::targetForVelocity(Point velocity) const {
  Point o = contentOffset();
  if (pagingEnabled_) {
    Size page = bounds().size;
    // A fast flick goes one page on from the page where the drag began, however far the finger
    // went; a slow one goes to the nearest page. With pages of 375 and a start at 375, a speed of
    // 300 gives page 2, offset 750; a slow release at 500 rounds 1.33 to page 1, offset 375.
    auto snap = [](double offset, double start, double v, double size) {
      if (size <= 0) return offset;
      double index = offset / size;
      double base = std::floor(start / size + 0.5);
      double target = std::round(index);
      if (v > 200)
        target = base + 1;
      else if (v < -200)
        target = base - 1;
      return target * size;
    };
    return clamp(
        {snap(o.x, dragStart_.x, velocity.x, page.width), snap(o.y, dragStart_.y, velocity.y, page.height)});
  }
  // Exponential decay: the distance a speed v covers is v·r / (1000·(1 − r)).
  double r = decelerationRate_;
  // At rate 0.998 this is 0.499, so 1000 points per second carries the content about 499 points
  // before clamping.
  double factor = r / (1000 * (1 - r));
  return clamp({o.x + velocity.x * factor, o.y + velocity.y * factor});
}

// Replaces a running motion but leaves the decelerating_ and scrollingToTop_ flags alone, so
// callers set those before calling.
void ScrollView::animateTo(Point target, double duration, bool deceleration) {
  if (timer_) RunLoop::main().cancel(timer_);
  motion_ = Motion{contentOffset(), target, clock().monotonicNow(), duration, deceleration};
  // The timer must not keep the view alive; a tick after the view has gone does nothing.
  std::weak_ptr<View> weak = platform::weakSelf(this);
  auto step = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kFrameSeconds));
  timer_ = RunLoop::main().schedule(
      step,
      [weak] {
        if (auto self = weak.lock()) static_cast<ScrollView&>(*self).animationStep();
      },
      step);
}

void ScrollView::animationStep() {
  if (!motion_) return;
  // Progress comes from the clock, not from counting ticks, so late ticks do not lengthen the
  // motion.
  double t = seconds(clock().monotonicNow() - motion_->start);
  double p = motion_->duration <= 0 ? 1 : std::clamp(t / motion_->duration, 0.0, 1.0);
  // Ease out: fast at first, settling at the end.
  double eased = 1 - std::pow(1 - p, 3);
  Point from = motion_->from, to = motion_->to;
  setContentOffset({from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased});
  if (p < 1) return;
  bool deceleration = motion_->deceleration;
  // The motion and its timer are cleared before the delegate hears of the end, so an animation it
  // starts from that call is not wiped out here.
  motion_.reset();
  RunLoop::main().cancel(timer_);
  timer_ = 0;
  auto keep = shared();
  auto d = delegate();
  if (deceleration) {
    decelerating_ = false;
    if (d) d->scrollViewDidEndDecelerating(*this);
  } else if (scrollingToTop_) {
    scrollingToTop_ = false;
    if (d) d->scrollViewDidScrollToTop(*this);
  } else if (d) {
    d->scrollViewDidEndScrollingAnimation(*this);
  }
}

// Ends the motion without any delegate call, and is harmless when nothing is running.
void ScrollView::stopScrolling() {
  if (timer_) RunLoop::main().cancel(timer_);
  timer_ = 0;
  motion_.reset();
  decelerating_ = false;
  scrollingToTop_ = false;
}

void ScrollView::scrollToTop() {
  if (!scrollsToTop_) return;
  auto d = delegate();
  if (d && !d->scrollViewShouldScrollToTop(*this)) return;
  stopScrolling();
  Point target{contentOffset().x, minimumContentOffset().y};
  // Has to come after stopScrolling, which clears this flag; animationStep reads it to choose
  // which delegate call to make.
  scrollingToTop_ = true;
  animateTo(target, kAnimationSeconds, false);
}

// --- Zooming --------------------------------------------------------------------

void ScrollView::applyZoom(double scale) {
  auto d = delegate();
  View* v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
  if (!v) return;
  // The zooming view's bounds are its unzoomed size (a transform leaves
  // them alone), so a view given a new size zooms from that size.
  const Size unzoomed = v->bounds().size;
  zoom_ = scale;
  v->setTransform(AffineTransform::scale(scale, scale));
  Size s{unzoomed.width * scale, unzoomed.height * scale};
  // Scaling works about the centre, so the centre moves to keep the top left at the content's
  // origin. A 200 × 100 view at scale 2 gets content size 400 × 200 and centre (200, 100).
  v->setCenter({s.width / 2, s.height / 2});
  setContentSize(s);
  if (d) d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated) {
  auto d = delegate();
  View* v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
  if (!v) return;
  // The inner max keeps the upper bound from falling below the lower one when the limits are set
  // in conflict.
  scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
  // Keep the centre of what is shown in place.
  Point center{contentOffset().x + bounds().width() / 2, contentOffset().y + bounds().height() / 2};
  // Taken before applyZoom, which overwrites zoom_. Going from 1 to 2 in a view 100 wide at offset
  // 50, the centre 100 moves to 200 and the offset becomes 150.
  double k = scale / zoom_;
  applyZoom(scale);
  Point o{center.x * k - bounds().width() / 2, center.y * k - bounds().height() / 2};
  setContentOffset(clamp(o));
  if (d) d->scrollViewDidEndZooming(*this, v, scale);
  if (animated && d) d->scrollViewDidEndScrollingAnimation(*this);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  // The smaller ratio wins, so the whole rect fits: 100 × 50 in bounds of 300 × 300 gives min(3,
  // 6) = 3, before the zoom limits apply.
  double scale = std::min(bounds().width() / rect.width(), bounds().height() / rect.height());
  scale = std::clamp(scale, minZoom_, std::max(minZoom_, maxZoom_));
  auto d = delegate();
  View* v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
  if (!v) return;
  applyZoom(scale);
  // `rect` is in unzoomed coordinates, so its centre is multiplied by the scale to find it in the
  // content.
  Point o{rect.midX() * scale - bounds().width() / 2, rect.midY() * scale - bounds().height() / 2};
  setContentOffset(clamp(o));
  if (d) d->scrollViewDidEndZooming(*this, v, scale);
  if (animated && d) d->scrollViewDidEndScrollingAnimation(*this);
}

void ScrollView::handlePinch() {
  auto d = delegate();
  View* v = d ? d->viewForZoomingInScrollView(*this) : nullptr;
  if (!v || !pinch_) return;
  switch (pinch_->state()) {
    case GestureRecognizer::State::Began:
      zooming_ = true;
      // The recognizer's scale is applied to the zoom at the start of the pinch, not to the last
      // step's zoom, which would compound it.
      pinchStartZoom_ = zoom_;
      if (d) d->scrollViewWillBeginZooming(*this, v);
      [[fallthrough]];
    case GestureRecognizer::State::Changed: {
      // A little past the limits while the fingers are down, as on the phone.
      double s = pinchStartZoom_ * pinch_->scale();
      // With limits of 1 and 3 the pinch can reach from 0.8 to 3.6; lifting the fingers brings it
      // back within 1 to 3.
      applyZoom(std::clamp(s, minZoom_ * 0.8, maxZoom_ * 1.2));
      break;
    }
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
      zooming_ = false;
      applyZoom(std::clamp(zoom_, minZoom_, maxZoom_));
      // Comes after the final zoom, because the new content size changes the offset limits.
      setContentOffset(clamp(contentOffset()));
      if (d) d->scrollViewDidEndZooming(*this, v, zoom_);
      break;
    default:
      break;
  }
}

}  // namespace platform::ui
