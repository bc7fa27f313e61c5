#pragma once
// An observable value, in place of key-value observing: an owner keeps a
// MutableProperty<T> member, others read value() or follow its changes.
//  - producer(): on each start, the current value, then every change; it
//    completes when the property is destroyed.
//  - signal(): the changes only (a hot stream); completes likewise.
//  - observeProperty(p): the same as producer(), as an older-style Signal<T>.
// Changes are delivered in order, on the thread that sets the value, before
// setValue() returns, unless another thread is delivering one at that moment:
// that thread then delivers it too, after its own. A change made from inside
// an observer's callback is delivered after the current one has reached every
// observer (never out of order); value() already returns it. No observer runs
// under the property's lock, so observers may read other properties freely.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "rx/HotSignal.h"
#include "rx/ProducerBridge.h"

namespace rx {

template <class T>
class MutableProperty {
 public:
  explicit MutableProperty(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
  ~MutableProperty() {
    {
      std::lock_guard lock(state_->mutex);
      state_->ended = true;
    }
    state_->pipe.input.sendCompleted();
  }
  MutableProperty(const MutableProperty&) = delete;
  MutableProperty& operator=(const MutableProperty&) = delete;

  T value() const {
    std::lock_guard lock(state_->mutex);
    return state_->value;
  }
  void setValue(T v) {
    std::unique_lock lock(state_->mutex);
    state_->value = v;
    state_->pending.push_back(Step{std::move(v), {}});
    state_->drain(lock);
  }
  // Changes the value in place: read and change as one step (`f` runs under
  // the property's lock, so it must not touch the property), then notify.
  template <class F>
  void modify(F f) {
    std::unique_lock lock(state_->mutex);
    T v = state_->value;
    f(v);
    state_->value = v;
    state_->pending.push_back(Step{std::move(v), {}});
    state_->drain(lock);
  }

  SignalProducer<T, NoError> producer() const {
    return SignalProducer<T, NoError>::create([st = state_](const Emitter<T, NoError>& o) {
      // The current value, then every change, each once: the first value goes
      // out in the delivery order of the changes.
      SerialDisposable observation;
      auto begin = [o, observation, out = st->pipe.output](const T& shown) {
        o.sendValue(shown);
        if (!o.isDisposed()) observation.set(out.producer().start(o));
      };
      std::unique_lock lock(st->mutex);
      if (st->ended) {
        T shown = st->shown;
        lock.unlock();
        o.sendValue(shown);
        o.sendCompleted();
        return Disposable();
      }
      if (st->draining && st->drainer == std::this_thread::get_id()) {
        // From inside an observer: the change being delivered is the current one.
        T shown = st->shown;
        lock.unlock();
        begin(shown);
      } else {
        st->pending.push_back(Step{std::nullopt, std::move(begin)});
        st->drain(lock);
      }
      return Disposable(observation);
    });
  }
  HotSignal<T, NoError> signal() const { return state_->pipe.output; }

 private:
  // A change to deliver, or a start waiting for its first value.
  struct Step {
    std::optional<T> change;
    std::function<void(const T&)> start;
  };
  struct State {
    explicit State(T initial) : value(initial), shown(std::move(initial)) {}
    // Delivers what is pending, unless a delivery is already running (it
    // picks these up). Called with the lock held; returns with it released.
    void drain(std::unique_lock<std::mutex>& lock) {
      if (draining) return;
      draining = true;
      drainer = std::this_thread::get_id();
      while (!pending.empty()) {
        Step step = std::move(pending.front());
        pending.pop_front();
        if (step.change) shown = *step.change;
        T current = shown;
        lock.unlock();
        if (step.change) {
          pipe.input.sendValue(current);
        } else {
          step.start(current);
        }
        step = Step{};
        lock.lock();
      }
      draining = false;
      lock.unlock();
    }

    std::mutex mutex;
    T value;  // the newest value
    T shown;  // the value observers last received (what a new start begins with)
    std::deque<Step> pending;
    bool draining = false;
    std::thread::id drainer;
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
