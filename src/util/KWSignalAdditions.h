#pragma once
// The app's own signal operations: one running side effect per key for all
// concurrent callers, a one-value signal, the first element of tuple values
// and subscribing only for the side effect.

#include <any>
#include <chrono>
#include <map>
#include <string>
#include <tuple>

#include "rx/Signal.h"

namespace tolvan {

// The process-wide side-effect registry: key -> the shared signal running
// under it. Main loop only.
struct KWRegisteredSignal {
  std::any signal;  // an rx::Signal<T>
  uint64_t run = 0;
};
std::map<std::string, KWRegisteredSignal>& kw_registeredSignals();
// Frees `key` if it still belongs to `run` (a newer run under the key stays).
void kw_releaseSideEffectKey(const std::string& key, uint64_t run);
uint64_t kw_nextSideEffectRun();

// Runs `sideEffect` once for every caller that passes `key` while it runs;
// each caller gets its values, error and completion (values already sent are
// replayed). Each subscription fails with the signal library's time-out error
// when it has not terminated within `timeout` (main-loop clock). The key is
// freed by the run's first value, error or completion, whether or not a
// caller is still there to hear it (a run outlives callers that leave), and
// by a caller's time-out, so the next call runs a new side effect. A
// subscription made after the key was freed receives the run it was created
// for.
template <class T>
rx::Signal<T> kw_performSideEffect(const rx::Signal<T>& sideEffect, const std::string& key,
                                   platform::Duration timeout = std::chrono::seconds(60)) {
  auto& registry = kw_registeredSignals();
  auto it = registry.find(key);
  if (it != registry.end()) {
    if (const auto* running = std::any_cast<rx::Signal<T>>(&it->second.signal)) return *running;
  }
  const uint64_t run = kw_nextSideEffectRun();
  auto release = [key, run] { kw_releaseSideEffectKey(key, run); };
  // Freed at the run's own end: a run whose callers all left would otherwise
  // keep the key, and every later caller would get its old answer replayed.
  rx::Signal<T> shared = sideEffect.doNext([release](const T&) { release(); })
                             .doError([release](const rx::Error&) { release(); })
                             .doCompleted(release)
                             .replayLazily()
                             .timeout(timeout, rx::Scheduler::main())
                             .doNext([release](const T&) { release(); })
                             .doError([release](const rx::Error&) { release(); })
                             .doCompleted(release);
  registry[key] = KWRegisteredSignal{shared, run};
  return shared;
}

// A signal that sends `value` once and completes.
template <class T>
rx::Signal<T> kw_returnSignal(T value) {
  return rx::Signal<T>::just(std::move(value));
}

// Each tuple value replaced by its first element.
template <class First, class... Rest>
rx::Signal<First> kw_firstArg(const rx::Signal<std::tuple<First, Rest...>>& signal) {
  return signal.map([](const std::tuple<First, Rest...>& t) { return std::get<0>(t); });
}

// Subscribes at once for the side effect only: values and completion are
// ignored, errors are logged at level 1 ("Unhandled error: %@").
void kw_logUnhandledError(const rx::Error& error);
template <class T>
void kw_subscribeEmpty(const rx::Signal<T>& signal) {
  signal.subscribe([](const T&) {}, [](const rx::Error& e) { kw_logUnhandledError(e); }).detach();
}

}  // namespace tolvan
