#pragma once
// A continuous drag: begins once the fingers have moved past a small
// threshold; reports the translation and velocity since the start.

#include "platform/foundation/Clock.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  const char* className() const override { return "PanGestureRecognizer"; }

  size_t minimumNumberOfTouches() const { return minTouches_; }
  void setMinimumNumberOfTouches(size_t n) { minTouches_ = n; }
  size_t maximumNumberOfTouches() const { return maxTouches_; }
  void setMaximumNumberOfTouches(size_t n) { maxTouches_ = n; }

  // In the coordinate system of `view` (its scale and rotation apply).
  Point translationInView(const View* view) const;
  void setTranslation(Point translation, const View* view);
  // Points per second.
  Point velocityInView(const View* view) const;

  static constexpr double kHysteresis = 10;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 protected:
  // Subclasses may refuse a pan by where it started and which way it went.
  virtual bool shouldBeginPan(Point startInWindow, Point nowInWindow) const;

 private:
  size_t minTouches_ = 1;
  size_t maxTouches_ = 1000;
  Point start_;
  Point origin_;  // translation is measured from here (moves with setTranslation)
  Point lastPoint_;
  MonoTime lastTime_{};
  Point velocity_;
  bool tracking_ = false;
};

}  // namespace platform::ui
