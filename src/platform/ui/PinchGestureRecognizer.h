#pragma once
// A continuous two-finger pinch: the scale is the fingers' distance over
// their distance at the start.

#include "platform/foundation/Clock.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

class PinchGestureRecognizer : public GestureRecognizer {
 public:
  const char* className() const override { return "PinchGestureRecognizer"; }

  double scale() const { return scale_; }
  // Resets the reference so that the current spread counts as `scale`.
  void setScale(double scale);
  // Scale per second.
  double velocity() const { return velocity_; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  double spread() const;
  double initial_ = 0;
  double scale_ = 1;
  double velocity_ = 0;
  MonoTime lastTime_{};
};

}  // namespace platform::ui
