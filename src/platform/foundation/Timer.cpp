#include "platform/foundation/Timer.h"

namespace platform {

Timer::Timer(Duration interval, bool repeats, Callback callback)
    : interval_(interval), repeats_(repeats), callback_(std::move(callback)) {}

std::shared_ptr<Timer> Timer::scheduled(Duration interval, bool repeats, Callback callback) {
  std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(callback)));
  // The loop's copy of this lambda keeps the timer alive while scheduled.
  timer->id_ = RunLoop::main().schedule(
      interval, [timer] { timer->onFire(); }, repeats ? interval : Duration::zero());
  return timer;
}

Timer::~Timer() = default;

void Timer::onFire() {
  auto keep = shared_from_this();
  if (!repeats_) {
    id_ = 0;  // the loop has already dropped a one-shot entry
  }
  if (callback_) callback_(*this);
  if (!repeats_) callback_ = nullptr;
}

void Timer::invalidate() {
  if (id_ == 0) return;
  const TimerId id = id_;
  id_ = 0;
  auto keep = shared_from_this();  // cancel() drops the loop's reference
  RunLoop::main().cancel(id);
}

void Timer::fire() {
  if (!isValid()) return;
  auto keep = shared_from_this();
  if (callback_) callback_(*this);
  if (!repeats_) invalidate();
}

}  // namespace platform
