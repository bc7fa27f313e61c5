#pragma once
// An observable value, in place of key-value observing: an owner keeps a
// MutableProperty<T> member, others read value() or follow its changes.
//  - producer(): on each start, the current value, then every change; it
//    completes when the property is destroyed.
//  - signal(): the changes only (a hot stream); completes likewise.
//  - observeProperty(p): the same as producer(), as an older-style Signal<T>.
// Changes are delivered in order, on the thread that sets the value, before
// setValue() returns. A change made from inside an observer's callback is
// delivered after the current one has reached every observer (never out of
// order); value() already returns it.

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "rx/HotSignal.h"
#include "rx/ProducerBridge.h"

namespace rx {

template <class T>
class MutableProperty {
 public:
  explicit MutableProperty(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
  ~MutableProperty() {
    std::lock_guard lock(state_->mutex);
    state_->ended = true;
    state_->pipe.input.sendCompleted();
  }
  MutableProperty(const MutableProperty&) = delete;
  MutableProperty& operator=(const MutableProperty&) = delete;

  T value() const {
    std::lock_guard lock(state_->mutex);
    return state_->value;
  }
  void setValue(T v) { state_->set(std::move(v)); }
  // Changes the value in place (read, change and notify as one step).
  template <class F>
  void modify(F f) {
    std::lock_guard lock(state_->mutex);
    T v = state_->value;
    f(v);
    state_->set(std::move(v));
  }

  SignalProducer<T, NoError> producer() const {
    return SignalProducer<T, NoError>::create([st = state_](const Emitter<T, NoError>& o) {
      std::lock_guard lock(st->mutex);
      o.sendValue(st->shown);
      if (st->ended) {
        o.sendCompleted();
        return Disposable();
      }
      return st->pipe.output.observe(o.observer());
    });
  }
  HotSignal<T, NoError> signal() const { return state_->pipe.output; }

 private:
  struct State {
    explicit State(T initial) : value(initial), shown(std::move(initial)) {}
    void set(T v) {
      std::lock_guard lock(mutex);
      value = v;
      pending.push_back(std::move(v));
      if (draining) return;  // a change from inside a callback: the running loop below sends it
      draining = true;
      while (!pending.empty()) {
        shown = std::move(pending.front());
        pending.pop_front();
        pipe.input.sendValue(shown);
      }
      draining = false;
    }

    // Held while changes are delivered, so that a producer starting meanwhile
    // sees each value exactly once.
    std::recursive_mutex mutex;
    T value;  // the newest value
    T shown;  // the value observers last received (what a new start begins with)
    std::deque<T> pending;
    bool draining = false;
    bool ended = false;
    typename HotSignal<T, NoError>::Pipe pipe = HotSignal<T, NoError>::pipe();
  };
  std::shared_ptr<State> state_;
};

// The property's current value, then every change, as an older-style signal.
template <class T>
Signal<T> observeProperty(const MutableProperty<T>& property) {
  return toSignal(property.producer());
}

}  // namespace rx
