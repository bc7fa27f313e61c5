/*
 * Turns touch movement into one recognized swipe or a failure. touchesBegan fixes the starting
 * centroid and time, touchesMoved judges distance, direction and straightness against them, and
 * reset clears the start for the next try.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <chrono>
#include <cmath>

namespace platform::ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
  if (state() != State::Possible) return;
  if (numberOfTouches() > static_cast<size_t>(touchesRequired_)) {
    setState(State::Failed);
    return;
  }
  // Later fingers must not move the start, so it is taken once per gesture.
  if (!started_) {
    started_ = true;
    start_ = centroid();
    startTime_ = event.timestamp;
  }
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
  if (state() != State::Possible) return;
  double elapsed = std::chrono::duration<double>(event.timestamp - startTime_).count();
  if (elapsed > kMaximumDuration) {
    setState(State::Failed);
    return;
  }
  if (numberOfTouches() != static_cast<size_t>(touchesRequired_)) return;
  Point d = centroid() - start_;
  double ax = std::abs(d.x), ay = std::abs(d.y);
  uint32_t dir = 0;
  double along = 0, across = 0;
  if (ax >= ay) {
    dir = d.x > 0 ? SwipeDirectionRight : SwipeDirectionLeft;
    along = ax;
    across = ay;
  } else {
    dir = d.y > 0 ? SwipeDirectionDown : SwipeDirectionUp;
    along = ay;
    across = ax;
  }
  if (along < kMinimumDistance) return;
  // The sideways drift may be at most half the main distance: 60 across and 25 down passes as 25
  // <= 30, while 35 down fails.
  if ((direction_ & dir) && across <= along * 0.5) {
    setState(Recognized);
  } else {
    setState(State::Failed);
  }
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
  if (state() == State::Possible) setState(State::Failed);
}

void SwipeGestureRecognizer::reset() {
  GestureRecognizer::reset();
  started_ = false;
}

}  // namespace platform::ui
