#pragma once
// Blocking helpers for tests only: they drive the main loop (never sleep)
// until the signal has produced what is asked. Time moves only when the test
// advances the ManualClock.

#include <optional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "rx/Signal.h"

namespace rx::testing {

// Every event a subscription received.
template <class T>
struct Recording {
  std::vector<T> values;
  std::optional<Error> error;
  bool completed = false;
  bool terminated() const { return completed || error.has_value(); }
};

// Subscribes and records; the subscription ends with the recorder.
template <class T>
class Recorder {
 public:
  explicit Recorder(const Signal<T>& signal)
      : rec_(std::make_shared<Recording<T>>()),
        sub_(signal.subscribe([r = rec_](const T& v) { r->values.push_back(v); },
                              [r = rec_](const Error& e) { r->error = e; },
                              [r = rec_] { r->completed = true; })) {}
  const Recording<T>& operator*() const { return *rec_; }
  const Recording<T>* operator->() const { return rec_.get(); }
  const Disposable& subscription() const { return sub_.disposable(); }

 private:
  std::shared_ptr<Recording<T>> rec_;
  Subscription sub_;
};

// Drives the main loop until the signal terminates (or `realTimeout` passes).
template <class T>
Recording<T> wait(const Signal<T>& signal, platform::Duration realTimeout = std::chrono::seconds(10)) {
  Recorder<T> r(signal);
  platform::RunLoop::main().runUntil([&] { return r->terminated(); }, realTimeout);
  return *r;
}

// The first value, driving the main loop until it comes; nullopt if the signal
// terminated without one (or the time ran out).
template <class T>
std::optional<T> first(const Signal<T>& signal, platform::Duration realTimeout = std::chrono::seconds(10)) {
  Recorder<T> r(signal.take(1));
  platform::RunLoop::main().runUntil([&] { return r->terminated(); }, realTimeout);
  if (r->values.empty()) return std::nullopt;
  return r->values.front();
}

}  // namespace rx::testing
