#pragma once
// A discrete tap: the required number of fingers down and up, the required
// number of times, each within a short interval and without moving far.

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  const char* className() const override { return "TapGestureRecognizer"; }

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  // How long to wait for the next tap, and how far a finger may wander.
  static constexpr double kMaxTapInterval = 0.35;
  static constexpr double kAllowableMovement = 10;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  int tapsRequired_ = 1;
  int touchesRequired_ = 1;
  int taps_ = 0;
  size_t maxTouches_ = 0;
  Point start_;
  ScheduledTask timeout_;
};

}  // namespace platform::ui
