#include "rx/Subscriber.h"

#include <thread>

#include "platform/foundation/Lifetime.h"

namespace rx::detail {

void TurnLock::lockContended() {
  for (int spins = 0;; ++spins) {
    while (busy_.test(std::memory_order_relaxed)) {
      if (++spins > 64) {
        std::this_thread::yield();
        spins = 0;
      }
    }
    if (!busy_.test_and_set(std::memory_order_acquire)) return;
  }
}

SubscriberCore::~SubscriberCore() = default;

Disposable tieSubscription(const std::shared_ptr<SubscriberCore>& s,
                           const std::function<void(const Disposable&)>& attach,
                           const platform::Lifetime* lifetime) {
  Disposable d(s);
  if (lifetime) s->add(lifetime->token().disposeOnEnd(d));
  if (attach) attach(d);
  return d;
}

void SubscriberCore::leave(bool terminal) {
  {
    std::unique_lock lock(mutex_);
    if (--depth_ == 0 && (queuedFrom_ < queued_.size() || disposed_.load(std::memory_order_relaxed))) {
      ++depth_;  // keep the turn while draining
      drain(lock);
    }
  }
  if (terminal) dispose();
}

void SubscriberCore::drain(std::unique_lock<TurnLock>& lock) {
  while (queuedFrom_ < queued_.size() && !disposed_.load(std::memory_order_relaxed)) {
    Queued q = std::move(queued_[queuedFrom_++]);
    lock.unlock();
    q.call();
    q.call = nullptr;  // its captures go outside the lock
    if (q.terminal) dispose();
    lock.lock();
  }
  if (disposed_.load(std::memory_order_relaxed)) finish(lock);
  --depth_;
  if (queuedFrom_ == queued_.size()) {
    // Everything delivered: the moved-from entries go, the room stays.
    queued_.clear();
    queuedFrom_ = 0;
    return;
  }
  std::vector<Queued> dropped;
  dropped.swap(queued_);
  queuedFrom_ = 0;
  lock.unlock();
  dropped.clear();
  lock.lock();
}

void SubscriberCore::interruptOnce(std::unique_lock<TurnLock>& lock) {
  if (terminated_) return;
  terminated_ = true;
  ++depth_;
  lock.unlock();
  interrupted();
  lock.lock();
  --depth_;
}

void SubscriberCore::finish(std::unique_lock<TurnLock>& lock) {
  interruptOnce(lock);
  if (released_) return;
  released_ = true;
  lock.unlock();
  releaseCallbacks();
  lock.lock();
}

void SubscriberCore::dispose() {
  if (disposed_.exchange(true)) return;
  {
    std::unique_lock lock(mutex_);
    if (depth_ == 0) {
      // Idle: take the turn and end here.
      turn_ = thisThread();
      ++depth_;
      finish(lock);
      std::vector<Queued> dropped;
      dropped.swap(queued_);
      queuedFrom_ = 0;
      --depth_;
      lock.unlock();
    } else if (turn_ == thisThread()) {
      // From inside one of our own callbacks: interrupted at once, nested; the
      // outermost leave() releases the callbacks.
      interruptOnce(lock);
    }
    // Else another thread holds the turn; its leave() finishes.
  }
  cleanup_.dispose();
}

}  // namespace rx::detail
