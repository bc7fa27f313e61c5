#pragma once
// The two ends of one started signal producer (and of a pipe):
//  - EventObserver<T, E>: the callbacks a consumer passes to start().
//  - Emitter<T, E>: the sending end the producer's work (or a pipe's input)
//    sends on: sendValue, sendFailed, sendCompleted, sendInterrupted.
//
// An Emitter keeps the grammar of a Subscriber (value* then one terminal
// event; nothing after it or after disposal; events serialised; reentrancy
// safe) and adds the fourth terminal event, interrupted: disposing a started
// producer before it terminated delivers `interrupted` to its observer, then
// ends the work (its clean-up runs). A terminal event ends the work too.

#include <functional>
#include <memory>
#include <utility>

#include "rx/Event.h"
#include "rx/Relay.h"
#include "rx/Subscriber.h"

namespace rx {

template <class T, class E = platform::Error>
struct EventObserver {
  std::function<void(const T&)> value = {};
  std::function<void(const E&)> failed = {};
  std::function<void()> completed = {};
  std::function<void()> interrupted = {};
};

namespace detail {

template <class T, class E>
class EmitterState final : public SubscriberCore {
 public:
  // With `head`, values run through that chain of stages (Relay.h) in place
  // of o.value; the chain may complete the run.
  explicit EmitterState(EventObserver<T, E> o, RelayPtr<T> head = nullptr)
      : o_(std::move(o)), head_(std::move(head)) {}
  void value(const T& v) {
    if (!enter(false, [&] { return Call([this, v] { callValue(v); }); })) return;
    callValue(v);
    leave(false);
  }
  void failed(const E& e) {
    if (!enter(true, [&] { return Call([this, e] { callFailed(e); }); })) return;
    callFailed(e);
    leave(true);
  }
  void completed() {
    if (!enter(true, [&] { return Call([this] { callCompleted(); }); })) return;
    callCompleted();
    leave(true);
  }
  void interruptedBySource() {
    if (!enter(true, [&] { return Call([this] { interrupted(); }); })) return;
    interrupted();
    leave(true);
  }

 protected:
  void releaseCallbacks() override {
    EventObserver<T, E> gone = std::exchange(o_, EventObserver<T, E>{});
    RelayPtr<T> goneHead = std::move(head_);
  }
  void interrupted() override {
    Running r(this);
    if (o_.interrupted) o_.interrupted();
  }

 private:
  void callValue(const T& v) {
    Running r(this);
    if (head_) {
      if (!head_->push(v)) completed();  // nested: this thread holds the turn
    } else if (o_.value) {
      o_.value(v);
    }
  }
  void callFailed(const E& e) {
    Running r(this);
    if (o_.failed) o_.failed(e);
  }
  void callCompleted() {
    Running r(this);
    if (o_.completed) o_.completed();
  }

 private:
  EventObserver<T, E> o_;
  RelayPtr<T> head_;
};

}  // namespace detail

template <class T, class E = platform::Error>
class Emitter {
 public:
  explicit Emitter(std::shared_ptr<detail::EmitterState<T, E>> s) : s_(std::move(s)) {}

  void sendValue(const T& v) const { s_->value(v); }
  void sendFailed(const E& e) const { s_->failed(e); }
  void sendCompleted() const { s_->completed(); }
  void sendInterrupted() const { s_->interruptedBySource(); }
  void send(const Event<T, E>& ev) const {
    switch (ev.kind) {
      case Event<T, E>::Kind::value:
        return sendValue(*ev.value);
      case Event<T, E>::Kind::failed:
        return sendFailed(*ev.error);
      case Event<T, E>::Kind::completed:
        return sendCompleted();
      case Event<T, E>::Kind::interrupted:
        return sendInterrupted();
    }
  }
  void sendResult(const Result<T, E>& r) const {
    if (r.ok()) {
      sendValue(r.value());
    } else {
      sendFailed(r.error());
    }
  }
  // True once the run ended (terminal event or interruption): stop producing.
  bool isDisposed() const { return s_->isDisposed(); }
  // Work tied to this run: disposed when it ends.
  void add(const Disposable& d) const { s_->add(d); }
  void remove(const Disposable& d) const { s_->remove(d); }
  // The run itself; disposing it interrupts the run.
  Disposable disposable() const { return Disposable(s_); }
  // An observer that forwards every event here.
  EventObserver<T, E> observer() const {
    return {[s = s_](const T& v) { s->value(v); }, [s = s_](const E& e) { s->failed(e); },
            [s = s_] { s->completed(); }, [s = s_] { s->interruptedBySource(); }};
  }

 private:
  std::shared_ptr<detail::EmitterState<T, E>> s_;
};

}  // namespace rx
