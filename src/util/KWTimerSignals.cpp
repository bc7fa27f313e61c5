/*
 * Wraps main-loop timers as signals. Each subscription starts its own timer and enters an id in
 * one of two registries; disposing it removes the id and stops the timer. The two count functions
 * report how many subscriptions of each kind are live.
 */
#include "util/KWTimerSignals.h"

#include <chrono>
#include <mutex>
#include <set>

#include "platform/foundation/Timer.h"

namespace tolvan {
namespace {

// Ids start at 1 and are not reused, so removing one cannot drop another timer's entry. Each
// access takes the mutex.
struct Registry {
  std::mutex mutex;
  std::set<uint64_t> ids;
  uint64_t next = 0;
  uint64_t add() {
    std::lock_guard lock(mutex);
    ids.insert(++next);
    return next;
  }
  void remove(uint64_t id) {
    std::lock_guard lock(mutex);
    ids.erase(id);
  }
  size_t size() {
    std::lock_guard lock(mutex);
    return ids.size();
  }
};
Registry& timers() {
  // Allocated once and never deleted, so a disposal during process exit still finds a live
  // registry.
  static auto* r = new Registry;
  return *r;
}
Registry& proxies() {
  static auto* r = new Registry;
  return *r;
}

platform::Duration timerSignalsSeconds(double s) {
  // The cast truncates towards zero whatever is finer than the platform's tick.
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

// A one-shot timer sends its value without completing the signal, so its id stays registered until
// disposal.
rx::Signal<rx::Unit> sig_scheduledTimerWithInterval(double interval, bool fireImmediately, bool repeats) {
  return rx::Signal<rx::Unit>::create(
      [interval, fireImmediately, repeats](const rx::Subscriber<rx::Unit>& s) {
        const uint64_t id = proxies().add();
        auto timer = platform::Timer::scheduled(timerSignalsSeconds(interval), repeats,
                                                [s](platform::Timer&) { s.sendNext(rx::unit); });
        if (fireImmediately) s.sendNext(rx::unit);
        return rx::Disposable::action([id, timer] {
          proxies().remove(id);
          timer->invalidate();
        });
      });
}

rx::Signal<rx::Unit> sig_repeatedScheduledTimerWithInterval(double interval, bool fireImmediately) {
  return sig_scheduledTimerWithInterval(interval, fireImmediately, true);
}

rx::Signal<rx::Unit> sig_dispatchTimerWithInterval(double interval, bool fireImmediately) {
  return rx::Signal<rx::Unit>::create([interval, fireImmediately](const rx::Subscriber<rx::Unit>& s) {
    const uint64_t id = timers().add();
    // The zero initial delay brings the first tick at once instead of after a full interval.
    rx::Disposable source = rx::Scheduler::main().scheduleRepeating(
        platform::Duration::zero(), timerSignalsSeconds(interval), [s] { s.sendNext(rx::unit); });
    if (fireImmediately) s.sendNext(rx::unit);
    return rx::Disposable::action([id, source] {
      timers().remove(id);
      source.dispose();
    });
  });
}

size_t sig_timersCount() {
  return timers().size();
}
size_t sig_proxyDelegatesCount() {
  return proxies().size();
}

}  // namespace tolvan
