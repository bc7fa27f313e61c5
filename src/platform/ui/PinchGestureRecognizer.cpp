/*
 * Turns the distance between the first two touches into a scale and a velocity. The second touch
 * fixes the reference distance, moves compare against it and drive the state, and reset clears it
 * for the next gesture.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <chrono>
#include <cmath>

namespace platform::ui {

double PinchGestureRecognizer::spread() const {
  if (touches().size() < 2) return 0;
  return touches()[0]->windowLocation().distanceTo(touches()[1]->windowLocation());
}

void PinchGestureRecognizer::setScale(double scale) {
  scale_ = scale;
  double s = spread();
  // Moves the reference, not the fingers: at a spread of 200, setScale(1) makes 200 the reference,
  // and spreading to 300 then reads 1.5.
  if (s > 0 && scale > 0) initial_ = s / scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
  if (state() != State::Possible) return;
  if (numberOfTouches() == 2) {
    initial_ = spread();
    lastTime_ = event.timestamp;
  }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
  if (numberOfTouches() < 2 || initial_ <= 0) return;
  double s = spread() / initial_;
  double dt = std::chrono::duration<double>(event.timestamp - lastTime_).count();
  // An event with the same timestamp as the last keeps the old velocity, avoiding a division by
  // zero.
  if (dt > 0) velocity_ = (s - scale_) / dt;
  lastTime_ = event.timestamp;
  scale_ = s;
  if (state() == State::Possible) {
    // Small jitter does not start a pinch: from a reference of 100 the spread must pass 105 or
    // fall below 95.
    if (std::abs(s - 1) > 0.05) setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible && numberOfTouches() <= touches.size()) {
    setState(State::Failed);
  }
}

void PinchGestureRecognizer::reset() {
  GestureRecognizer::reset();
  initial_ = 0;
  scale_ = 1;
  velocity_ = 0;
}

}  // namespace platform::ui
