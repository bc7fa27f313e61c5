/*
 * Turns a held touch into a continuous gesture by racing a timer against movement and lifting.
 * touchesBegan starts the timer once the required number of fingers is down; if the state is still
 * Possible when it fires, the gesture begins.
 */
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/foundation/WeakSelf.h"

#include <chrono>

namespace platform::ui {

void LongPressGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
  if (state() != State::Possible) return;
  if (numberOfTouches() > static_cast<size_t>(touchesRequired_)) {
    timer_.cancel();
    setState(State::Failed);
    return;
  }
  if (numberOfTouches() < static_cast<size_t>(touchesRequired_)) return;
  start_ = centroid();
  // The timer holds only a weak reference, so a pending press does not keep the recognizer alive.
  std::weak_ptr<GestureRecognizer> weak = platform::weakSelf(this);
  timer_ = ScheduledTask(
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(minimumPressDuration_)), [weak] {
        auto self = weak.lock();
        if (self && self->state() == State::Possible && self->numberOfTouches() > 0) {
          static_cast<LongPressGestureRecognizer*>(self.get())->setState(State::Began);
        }
      });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
  if (state() == State::Possible) {
    // Measured from the centroid at the start; with the default of 10, exactly 10 points still
    // passes.
    if (centroid().distanceTo(start_) > allowableMovement_) {
      timer_.cancel();
      setState(State::Failed);
    }
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
  timer_.cancel();
  if (state() == State::Possible) {
    // Lifted before the timer fired.
    setState(State::Failed);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  }
}

void LongPressGestureRecognizer::reset() {
  GestureRecognizer::reset();
  timer_.cancel();
}

}  // namespace platform::ui
