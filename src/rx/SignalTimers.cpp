/*
 * Builds two cold Unit sources on a scheduler: each subscription starts its own timer, and the
 * Disposable handed back to create stops it when the subscription ends.
 */
#include "rx/Signal.h"

namespace rx {

Signal<Unit> interval(Duration period, bool fireImmediately, const Scheduler& scheduler) {
  return Signal<Unit>::create([period, fireImmediately, scheduler](const Subscriber<Unit>& s) {
    // Sent inside the subscribe call itself, before the repeating timer exists.
    if (fireImmediately) s.sendNext(unit);
    return scheduler.scheduleRepeating(period, period, [s] { s.sendNext(unit); });
  });
}

Signal<Unit> timer(Duration delay, const Scheduler& scheduler) {
  return Signal<Unit>::create([delay, scheduler](const Subscriber<Unit>& s) {
    return scheduler.scheduleAfter(delay, [s] {
      s.sendNext(unit);
      s.sendCompleted();
    });
  });
}

}  // namespace rx
