/*
 * Keeps the settings a swipe is judged by, direction mask, finger count and limits, beside the
 * start point and time that the touch callbacks share until reset.
 */
#pragma once
// A discrete swipe: a quick, mostly straight move in one of the allowed directions.

#include <cstdint>

#include "platform/foundation/Clock.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// One bit each, so setDirection can take several joined with |, such as Right | Down = 9.
enum SwipeDirection : uint32_t {
  SwipeDirectionRight = 1 << 0,
  SwipeDirectionLeft = 1 << 1,
  SwipeDirectionUp = 1 << 2,
  SwipeDirectionDown = 1 << 3,
};

class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  const char* className() const override { return "SwipeGestureRecognizer"; }

  uint32_t direction() const { return direction_; }
  void setDirection(uint32_t d) { direction_ = d; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  // A count below 1 becomes 1, as touchesMoved compares it with the fingers down.
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  static constexpr double kMinimumDistance = 50;
  static constexpr double kMaximumDuration = 0.5;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  uint32_t direction_ = SwipeDirectionRight;
  int touchesRequired_ = 1;
  Point start_;
  MonoTime startTime_{};
  bool started_ = false;
};

}  // namespace platform::ui
