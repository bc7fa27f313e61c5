/*
 * Builds both kinds of timer on platform::Timer::scheduled, turning seconds into the platform's
 * duration and wrapping the caller's function in a closure. One closure only guards against an
 * empty function; the other looks at its weak target at each tick before it runs the action.
 */
#include "util/KWWeakTimer.h"

#include <chrono>

namespace tolvan {
namespace {
platform::Duration weakTimerSeconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}
}  // namespace

std::shared_ptr<platform::Timer> KWWeakTimer::scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                             std::function<void()> callback) {
  return platform::Timer::scheduled(weakTimerSeconds(interval), repeats,
                                    [callback = std::move(callback)](platform::Timer&) {
                                      if (callback) callback();
                                    });
}

std::shared_ptr<platform::Timer> WeakTimer::scheduledTimerWithTimeInterval(double interval,
                                                                           std::weak_ptr<const void> target,
                                                                           bool repeats, Action action) {
  return platform::Timer::scheduled(
      weakTimerSeconds(interval), repeats,
      [target = std::move(target), action = std::move(action)](platform::Timer& t) {
        // The target is looked at only when a tick arrives, so after it dies the timer stays
        // scheduled until its next tick, up to one interval later.
        if (target.expired()) {
          t.invalidate();
          return;
        }
        if (action) action(t);
      });
}

}  // namespace tolvan
