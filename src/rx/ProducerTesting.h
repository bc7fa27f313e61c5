#pragma once
// Test helpers for producers and hot signals: record every event as a value.

#include <memory>
#include <ostream>
#include <type_traits>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "rx/HotSignal.h"
#include "rx/SignalProducer.h"

namespace rx {

// Readable test failures: "value(3)", "failed(domain 7 (...))", "completed", "interrupted".
template <class T, class E>
std::ostream& operator<<(std::ostream& os, const Event<T, E>& ev) {
  using Kind = typename Event<T, E>::Kind;
  switch (ev.kind) {
    case Kind::value:
      os << "value(";
      if constexpr (requires { os << *ev.value; }) os << *ev.value;
      return os << ")";
    case Kind::failed:
      os << "failed(";
      if constexpr (std::is_same_v<E, platform::Error>) os << ev.error->describe();
      return os << ")";
    case Kind::completed:
      return os << "completed";
    case Kind::interrupted:
      return os << "interrupted";
  }
  return os;
}

}  // namespace rx

namespace rx::testing {

template <class T, class E = platform::Error>
using Events = std::vector<Event<T, E>>;

// An observer that appends every event to `log`.
template <class T, class E>
EventObserver<T, E> recordInto(std::shared_ptr<Events<T, E>> log) {
  return {[log](const T& v) { log->push_back(Event<T, E>::ofValue(v)); },
          [log](const E& e) { log->push_back(Event<T, E>::ofFailure(e)); },
          [log] { log->push_back(Event<T, E>::completion()); },
          [log] { log->push_back(Event<T, E>::interruption()); }};
}

// Starts the producer and records its events; the run is interrupted when the
// recorder goes (the interruption is then recorded too, into the shared log).
template <class T, class E = platform::Error>
class EventRecorder {
 public:
  explicit EventRecorder(const SignalProducer<T, E>& p)
      : log_(std::make_shared<Events<T, E>>()), run_(p.start(recordInto<T, E>(log_))) {}
  explicit EventRecorder(const HotSignal<T, E>& s)
      : log_(std::make_shared<Events<T, E>>()), run_(s.observe(recordInto<T, E>(log_))) {}
  const Events<T, E>& operator*() const { return *log_; }
  const Events<T, E>* operator->() const { return log_.get(); }
  const Disposable& run() const { return run_.disposable(); }
  bool terminated() const { return !log_->empty() && log_->back().isTerminal(); }

 private:
  std::shared_ptr<Events<T, E>> log_;
  Subscription run_;
};

// Drives the main loop until the producer terminates; returns its events.
template <class T, class E>
Events<T, E> waitEvents(const SignalProducer<T, E>& p,
                        platform::Duration realTimeout = std::chrono::seconds(10)) {
  EventRecorder<T, E> r(p);
  platform::RunLoop::main().runUntil([&] { return r.terminated(); }, realTimeout);
  return *r;
}

}  // namespace rx::testing
