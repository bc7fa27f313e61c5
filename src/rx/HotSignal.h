#pragma once
// A hot stream with a typed failure, fed through a pipe:
//   auto [output, input] = rx::HotSignal<int>::pipe();
//   output.observeValues(...);  input.sendValue(1);  input.sendCompleted();
// (Named HotSignal because rx::Signal<T> is the older cold signal.)
//
// Events reach the observers present when they are sent, on the sender's
// thread, in order (the input serialises its senders). The input keeps the
// producer grammar: nothing after a terminal event; disposing the input's
// disposable() interrupts the stream. Disposing an observation delivers
// `interrupted` to that observer and detaches it. Observing a stream that has
// already terminated delivers `interrupted` at once. producer() turns the stream
// into a producer whose every start observes it, so the producer operators
// (map, filter, takeDuring, ...) apply.

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "rx/ObserverList.h"
#include "rx/SignalProducer.h"
#include "rx/Unit.h"

namespace rx {

template <class T, class E = platform::Error>
class HotSignal {
 public:
  struct Pipe {
    HotSignal output;
    Emitter<T, E> input;
  };

  static Pipe pipe() {
    auto state = std::make_shared<State>();
    EventObserver<T, E> broadcast{[state](const T& v) {
                                    auto list = state->snapshot();
                                    for (const auto& [id, o] : *list) o.sendValue(v);
                                  },
                                  [state](const E& e) {
                                    for (const auto& [id, o] : state->end(unit)) o.sendFailed(e);
                                  },
                                  [state] {
                                    for (const auto& [id, o] : state->end(unit)) o.sendCompleted();
                                  },
                                  [state] {
                                    for (const auto& [id, o] : state->end(unit)) o.sendInterrupted();
                                  }};
    return Pipe{HotSignal(state),
                Emitter<T, E>(std::make_shared<detail::EmitterState<T, E>>(std::move(broadcast)))};
  }

  // The returned Subscription owns the observation: dropping it detaches.
  Subscription observe(EventObserver<T, E> observer) const {
    return Subscription(attach(std::move(observer)));
  }
  Subscription observeValues(std::function<void(const T&)> f) const {
    return observe({std::move(f), {}, {}, {}});
  }
  // Ends with the owner (see rx::weakly).
  template <class Owner, class F>
  void observeValues(const Weakly<Owner, F>& f) const {
    static_assert(LifetimeOwner<Owner>,
                  "rx::weakly needs an owner with lifetime(): its observation ends with it");
    if (auto owner = f.owner()) observe(owner->lifetime(), {std::function<void(const T&)>(f), {}, {}, {}});
  }
  Subscription observeResult(std::function<void(const Result<T, E>&)> f) const {
    return observe({[f](const T& v) { f(Result<T, E>::success(v)); },
                    [f](const E& e) { f(Result<T, E>::failure(e)); },
                    {},
                    {}});
  }
  Subscription observeFailed(std::function<void(const E&)> f) const {
    return observe({{}, std::move(f), {}, {}});
  }
  Subscription observeCompleted(std::function<void()> f) const { return observe({{}, {}, std::move(f), {}}); }
  Subscription observeInterrupted(std::function<void()> f) const {
    return observe({{}, {}, {}, std::move(f)});
  }
  // Observes until `lifetime` ends (or the stream terminates).
  void observe(const Lifetime& lifetime, EventObserver<T, E> observer) const {
    attach(std::move(observer), &lifetime);
  }

  // Each start observes this stream until the run ends.
  SignalProducer<T, E> producer() const {
    return SignalProducer<T, E>::create(
        [self = *this](const Emitter<T, E>& o) { return self.attach(o.observer()); });
  }
  size_t observerCount() const { return state_->size(); }

 private:
  // Every ending looks the same to a late observer: it is interrupted.
  using State = detail::ObserverList<Emitter<T, E>, Unit>;

  explicit HotSignal(std::shared_ptr<State> s) : state_(std::move(s)) {}
  Disposable attach(EventObserver<T, E> observer, const Lifetime* lifetime = nullptr) const {
    Emitter<T, E> o(std::make_shared<detail::EmitterState<T, E>>(std::move(observer)));
    if (lifetime) o.add(lifetime->token().disposeOnEnd(o.disposable()));
    if (o.isDisposed()) return Disposable();
    auto added = state_->add(o);
    if (auto* removal = std::get_if<Disposable>(&added)) {
      o.add(*removal);
    } else {
      o.sendInterrupted();
    }
    return o.disposable();
  }
  std::shared_ptr<State> state_;
};

}  // namespace rx
