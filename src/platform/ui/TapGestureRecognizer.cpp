/*
 * Counts taps from touch callbacks while the state is Possible, failing on too many or too few
 * fingers, on movement during the first tap, or when the next tap comes too late. Each completed
 * tap either reaches the required count or arms a timer that the next touch cancels.
 */
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <chrono>

namespace platform::ui {

void TapGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
  if (state() != State::Possible) return;
  timeout_.cancel();
  // Only the first finger of the first tap sets the start point.
  if (taps_ == 0 && maxTouches_ == 0) start_ = centroid();
  maxTouches_ = std::max(maxTouches_, numberOfTouches());
  if (maxTouches_ > static_cast<size_t>(touchesRequired_)) setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
  if (state() != State::Possible) return;
  if (centroid().distanceTo(start_) > kAllowableMovement && taps_ == 0) setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
  if (state() != State::Possible) return;
  // Wait until every finger of this tap is up.
  if (numberOfTouches() > touches.size()) return;
  if (maxTouches_ != static_cast<size_t>(touchesRequired_)) {
    setState(State::Failed);
    return;
  }
  ++taps_;
  // The next tap counts its fingers from zero.
  maxTouches_ = 0;
  if (taps_ >= tapsRequired_) {
    setState(Recognized);
    return;
  }
  // The timer may fire after the recognizer is gone, hence the weak reference.
  auto weak = platform::weakSelf(this);
  timeout_ = ScheduledTask(
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kMaxTapInterval)), [weak] {
        auto self = weak.lock();
        if (self && self->state() == State::Possible) self->setState(State::Failed);
      });
}

void TapGestureRecognizer::reset() {
  GestureRecognizer::reset();
  taps_ = 0;
  maxTouches_ = 0;
  timeout_.cancel();
}

}  // namespace platform::ui
