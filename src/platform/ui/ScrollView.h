#pragma once
// A view whose bounds origin (the content offset) moves over a larger
// content: dragging with deceleration on the platform clock (the delegate
// may change where it stops), paging, bouncing at the edges, animated
// offsets, zooming a view the delegate names, scroll to top, and observers
// of the content offset.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui {

class PanGestureRecognizer;
class PinchGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  // `target` is where deceleration will stop; the delegate may move it.
  virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*target*/) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
  // After setContentOffset(…, true) or zoom/scroll-to-rect animations.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView&) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView&) {}
  virtual View* viewForZoomingInScrollView(ScrollView&) { return nullptr; }
  virtual void scrollViewWillBeginZooming(ScrollView&, View* /*view*/) {}
  virtual void scrollViewDidZoom(ScrollView&) {}
  virtual void scrollViewDidEndZooming(ScrollView&, View* /*view*/, double /*scale*/) {}
};

class ScrollView : public View {
 public:
  static constexpr double kDecelerationRateNormal = 0.998;
  static constexpr double kDecelerationRateFast = 0.99;

  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;
  std::string className() const override { return "ScrollView"; }

  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);
  // Animated: moves over 0.3 s on the platform clock, then tells the
  // delegate scrollViewDidEndScrollingAnimation.
  void setContentOffset(Point offset, bool animated);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& insets);
  // The insets the offset limits use (the content inset).
  EdgeInsets adjustedContentInset() const { return contentInset_; }
  EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(const EdgeInsets& i) { indicatorInsets_ = i; }
  // The smallest and largest offsets the content allows.
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least distance that shows `rect` (content coordinates).
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool e);
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool e) { pagingEnabled_ = e; }
  bool bounces() const { return bounces_; }
  void setBounces(bool b) { bounces_ = b; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool v) { showsVertical_ = v; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool v) { showsHorizontal_ = v; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool v) { scrollsToTop_ = v; }
  double decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(double r) { decelerationRate_ = r; }
  bool keyboardDismissOnDrag() const { return keyboardDismissOnDrag_; }
  void setKeyboardDismissOnDrag(bool v) { keyboardDismissOnDrag_ = v; }

  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }

  // --- Zooming ------------------------------------------------------------------
  double minimumZoomScale() const { return minZoom_; }
  void setMinimumZoomScale(double s) { minZoom_ = s; }
  double maximumZoomScale() const { return maxZoom_; }
  void setMaximumZoomScale(double s) { maxZoom_ = s; }
  double zoomScale() const { return zoom_; }
  // Clamped to the limits; needs a view from viewForZoomingInScrollView.
  void setZoomScale(double scale, bool animated = false);
  // Zooms so that `rect` (in the zooming view's coordinates) fills the bounds.
  void zoomToRect(const Rect& rect, bool animated);
  bool isZooming() const { return zooming_; }

  // What a tap on the status bar does.
  void scrollToTop();

  void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  PanGestureRecognizer& panGestureRecognizer() { return *pan_; }
  PinchGestureRecognizer* pinchGestureRecognizer() { return pinch_.get(); }

  // Observers of the content offset (after each change); each ends with the
  // returned Subscription, and one ended during a change is not called again
  // for it.
  [[nodiscard]] Subscription addContentOffsetObserver(std::function<void(Point)> f);

  // A drag across the only scrolling direction is left to other recognizers
  // (a row's swipe, a page's horizontal pan).
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

  // Stops an animation or deceleration where it is.
  void stopScrolling();

 protected:
  // Subclasses (tables, collections) place their rows here.
  virtual void contentOffsetDidChange() {}
  void notifyScroll();

 private:
  void setup();
  void handlePan();
  void handlePinch();
  Point clamp(Point p) const;
  Point rubberBand(Point p) const;
  bool canScrollVertically() const;
  bool canScrollHorizontally() const;
  Point targetForVelocity(Point velocity) const;
  void animateTo(Point target, double duration, bool deceleration);
  void animationStep();
  void applyZoom(double scale);

  Size contentSize_;
  EdgeInsets contentInset_;
  EdgeInsets indicatorInsets_;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  bool scrollsToTop_ = true;
  bool keyboardDismissOnDrag_ = false;
  double decelerationRate_ = kDecelerationRateNormal;

  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  Point dragStart_;

  double minZoom_ = 1;
  double maxZoom_ = 1;
  double zoom_ = 1;
  bool zooming_ = false;
  double pinchStartZoom_ = 1;
  Size unzoomedSize_;

  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<PinchGestureRecognizer> pinch_;
  std::weak_ptr<ScrollViewDelegate> delegate_;

  ObserverList<Point> offsetObservers_;

  // The running offset animation, if any.
  struct Motion {
    Point from;
    Point to;
    MonoTime start;
    double duration;
    bool deceleration;
  };
  std::optional<Motion> motion_;
  TimerId timer_ = 0;
  bool scrollingToTop_ = false;
};

}  // namespace platform::ui
