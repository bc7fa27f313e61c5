#pragma once
// The receiving end of one subscription. A Subscriber enforces the event
// grammar (next* then at most one error or completed), serialises events that
// arrive from several threads, and drops everything after a terminal event or
// dispose(). A terminal event disposes the subscription, which runs the
// signal's clean-up.
//
// Reentrancy: a callback may send further events to, or dispose, the very
// subscription it is running in. Callbacks are released only once no callback
// of the subscription is running, so captures stay alive while they run.
// dispose() never blocks: once it returns no new event starts, though one
// already running on another thread finishes (capture owners weakly, see
// rx::weakly, when they may go away on another thread).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/foundation/Error.h"
#include "rx/Disposable.h"
#include "rx/ReentrantLock.h"

namespace rx {

using platform::Error;

template <class T>
struct Observer {
  std::function<void(const T&)> next;
  std::function<void(const Error&)> error;
  std::function<void()> completed;
};

namespace detail {

class SubscriberCore : public DisposableBase {
 public:
  ~SubscriberCore() override;
  void dispose() override;
  bool isDisposed() const override { return disposed_.load(std::memory_order_acquire); }
  // Ties `d` to this subscription: disposed with it (or at once if it has ended).
  void add(const Disposable& d) { cleanup_.add(d); }
  void remove(const Disposable& d) { cleanup_.remove(d); }

 protected:
  // Holds the event lock while a callback runs; false when the event must be dropped.
  bool enter(bool terminal);
  void leave(bool terminal);
  virtual void releaseCallbacks() = 0;
  // Producers end a subscription that is disposed before its terminal event
  // with one last callback (interrupted). Runs under the event lock, on the
  // disposing thread, or on the thread of a callback still running then.
  virtual void interrupted() {}

 private:
  void releaseIfIdle();
  void finishLocked();
  ReentrantLock mutex_;
  int depth_ = 0;
  bool terminated_ = false;
  bool released_ = false;
  std::atomic<bool> disposed_{false};
  CompositeDisposable cleanup_;
};

template <class T>
class SubscriberState final : public SubscriberCore {
 public:
  explicit SubscriberState(Observer<T> o) : o_(std::move(o)) {}
  void next(const T& v) {
    if (!enter(false)) return;
    if (o_.next) o_.next(v);
    leave(false);
  }
  void error(const Error& e) {
    if (!enter(true)) return;
    if (o_.error) o_.error(e);
    leave(true);
  }
  void completed() {
    if (!enter(true)) return;
    if (o_.completed) o_.completed();
    leave(true);
  }

 protected:
  void releaseCallbacks() override { Observer<T> gone = std::exchange(o_, Observer<T>{}); }

 private:
  Observer<T> o_;
};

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
