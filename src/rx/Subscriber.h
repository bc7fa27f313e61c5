#pragma once
// The receiving end of one subscription. A Subscriber enforces the event
// grammar (next* then at most one error or completed), serialises events that
// arrive from several threads, and drops everything after a terminal event or
// dispose(). A terminal event disposes the subscription, which runs the
// signal's clean-up.
//
// Reentrancy: a callback may send further events to, or dispose, the very
// subscription it is running in (on its own thread they are delivered nested,
// at once). Callbacks are released only once no callback of the subscription
// is running, so captures stay alive while they run.
//
// No callback runs under a lock: the thread that delivers holds the
// subscription's delivery turn, not a mutex. An event sent from another thread
// meanwhile is queued and delivered, in order, by the thread holding the turn
// before it gives the turn up; so events never block on each other and two
// subscriptions that feed each other from two threads cannot deadlock.
// dispose() never blocks either: once it returns no new event starts, though
// one already running on another thread finishes (capture owners weakly, see
// rx::weakly, when they may go away on another thread).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Error.h"
#include "rx/Disposable.h"
#include "rx/Relay.h"

namespace platform {
class Lifetime;
}  // namespace platform

namespace rx {

using platform::Error;

template <class T>
struct Observer {
  std::function<void(const T&)> next;
  std::function<void(const Error&)> error;
  std::function<void()> completed;
};

namespace detail {

// The lock over a subscription's bookkeeping. It is held for a few
// instructions at a time and never across a callback, so an uncontended
// take is one exchange and a release one store; a waiter yields after a
// short spin (the holder may have been descheduled).
class TurnLock {
 public:
  void lock() {
    if (!busy_.test_and_set(std::memory_order_acquire)) return;
    lockContended();
  }
  void unlock() { busy_.clear(std::memory_order_release); }

 private:
  void lockContended();
  std::atomic_flag busy_;
};

class SubscriberCore : public DisposableBase {
 public:
  ~SubscriberCore() override;
  void dispose() override;
  bool isDisposed() const override { return disposed_.load(std::memory_order_acquire); }
  // Ties `d` to this subscription: disposed with it (or at once if it has ended).
  void add(const Disposable& d) { cleanup_.add(d); }
  void remove(const Disposable& d) { cleanup_.remove(d); }
  // The subscription whose callback is running on this thread, if any.
  static SubscriberCore* running() { return running_; }

 protected:
  using Call = std::function<void()>;
  // Takes the delivery turn for one event; true when the caller is to run the
  // callback now and then leave(). When another thread holds the turn, the
  // event is queued for it (made by `defer`) and enter() returns false, as it
  // does for an event that must be dropped.
  template <class Defer>
  bool enter(bool terminal, Defer&& defer) {
    if (disposed_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    if (terminated_ || disposed_.load(std::memory_order_relaxed)) return false;
    if (terminal) terminated_ = true;
    const void* me = thisThread();
    if (depth_ > 0 && turn_ != me) {
      queued_.push_back(Queued{terminal, defer()});
      return false;
    }
    turn_ = me;
    ++depth_;
    return true;
  }
  void leave(bool terminal);
  virtual void releaseCallbacks() = 0;
  // Producers end a subscription that is disposed before its terminal event
  // with one last callback (interrupted). Runs on the disposing thread, or on
  // the thread of a callback still running then.
  virtual void interrupted() {}

  // Marks the subscription whose callback runs on this thread (rx::weakly).
  class Running {
   public:
    explicit Running(SubscriberCore* s) : previous_(running_) { running_ = s; }
    ~Running() { running_ = previous_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    SubscriberCore* previous_;
  };

 private:
  struct Queued {
    bool terminal;
    Call call;
  };
  // With the turn held and no callback running: runs what other threads
  // queued, then finishes a disposed subscription, then gives the turn up.
  void drain(std::unique_lock<TurnLock>& lock);
  // With the turn held: the interruption (unless a terminal event came first),
  // then the callbacks are released.
  void finish(std::unique_lock<TurnLock>& lock);
  void interruptOnce(std::unique_lock<TurnLock>& lock);

  static inline thread_local SubscriberCore* running_ = nullptr;
  TurnLock mutex_;
  // Tells threads apart (cheaper than std::this_thread::get_id()).
  static const void* thisThread() { return &running_; }

  const void* turn_ = nullptr;  // who holds the delivery turn, while depth_ > 0
  int depth_ = 0;  // callbacks running (nested) on the turn's thread, plus the turn itself while finishing
  bool terminated_ = false;
  bool released_ = false;
  std::vector<Queued> queued_;  // from queuedFrom_ on: not yet delivered
  std::size_t queuedFrom_ = 0;
  std::atomic<bool> disposed_{false};
  CompositeDisposable cleanup_;
};

template <class T>
class SubscriberState final : public SubscriberCore {
 public:
  // With `head`, values run through that chain of stages (Relay.h) in place
  // of o.next; the chain may complete the subscription.
  explicit SubscriberState(Observer<T> o, RelayPtr<T> head = nullptr)
      : o_(std::move(o)), head_(std::move(head)) {}
  void next(const T& v) {
    if (!enter(false, [&] { return Call([this, v] { callNext(v); }); })) return;
    callNext(v);
    leave(false);
  }
  void error(const Error& e) {
    if (!enter(true, [&] { return Call([this, e] { callError(e); }); })) return;
    callError(e);
    leave(true);
  }
  void completed() {
    if (!enter(true, [&] { return Call([this] { callCompleted(); }); })) return;
    callCompleted();
    leave(true);
  }

 protected:
  void releaseCallbacks() override {
    Observer<T> gone = std::exchange(o_, Observer<T>{});
    RelayPtr<T> goneHead = std::move(head_);
  }

 private:
  void callNext(const T& v) {
    Running r(this);
    if (head_) {
      if (!head_->push(v)) completed();  // nested: this thread holds the turn
    } else if (o_.next) {
      o_.next(v);
    }
  }
  void callError(const Error& e) {
    Running r(this);
    if (o_.error) o_.error(e);
  }
  void callCompleted() {
    Running r(this);
    if (o_.completed) o_.completed();
  }
  Observer<T> o_;
  RelayPtr<T> head_;
};

// Before a new subscription's work starts: hands it to `attach` (which owns
// it), or ties it to `lifetime` (it ends with it; ending first, it withdraws).
// Returns the subscription as a handle that does not own it.
Disposable tieSubscription(const std::shared_ptr<SubscriberCore>& s,
                           const std::function<void(const Disposable&)>& attach,
                           const platform::Lifetime* lifetime);

}  // namespace detail

template <class T>
class Subscriber {
 public:
  explicit Subscriber(std::shared_ptr<detail::SubscriberState<T>> s) : s_(std::move(s)) {}

  void sendNext(const T& v) const { s_->next(v); }
  void sendError(const Error& e) const { s_->error(e); }
  void sendCompleted() const { s_->completed(); }
  // True once the subscription ended (terminal event or dispose): stop producing.
  bool isDisposed() const { return s_->isDisposed(); }
  // Work tied to this subscription: disposed when it ends.
  void add(const Disposable& d) const { s_->add(d); }
  void remove(const Disposable& d) const { s_->remove(d); }
  // The subscription itself; disposing it ends the subscription.
  Disposable disposable() const { return Disposable(s_); }
  // Sends the terminal event that `error` stands for: the error, or completion.
  void sendTerminal(const std::optional<Error>& error) const {
    if (error) {
      sendError(*error);
    } else {
      sendCompleted();
    }
  }

 private:
  std::shared_ptr<detail::SubscriberState<T>> s_;
};

}  // namespace rx
