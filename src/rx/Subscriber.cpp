#include "rx/Subscriber.h"

namespace rx::detail {

SubscriberCore::~SubscriberCore() = default;

void SubscriberCore::leave(bool terminal) {
  {
    std::unique_lock lock(mutex_);
    if (--depth_ == 0) {
      ++depth_;  // keep the turn while draining
      drain(lock);
    }
  }
  if (terminal) dispose();
}

void SubscriberCore::drain(std::unique_lock<std::mutex>& lock) {
  while (!queued_.empty() && !disposed_.load(std::memory_order_relaxed)) {
    Queued q = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    q.call();
    q.call = nullptr;  // its captures go outside the lock
    if (q.terminal) dispose();
    lock.lock();
  }
  if (disposed_.load(std::memory_order_relaxed)) finish(lock);
  --depth_;
  // The common case, per value: nothing queued, nothing to drop. A deque is
  // only made (it allocates) when there is something to release.
  if (queued_.empty()) return;
  std::deque<Queued> dropped;
  dropped.swap(queued_);
  lock.unlock();
  dropped.clear();
  lock.lock();
}

void SubscriberCore::interruptOnce(std::unique_lock<std::mutex>& lock) {
  if (terminated_) return;
  terminated_ = true;
  ++depth_;
  lock.unlock();
  interrupted();
  lock.lock();
  --depth_;
}

void SubscriberCore::finish(std::unique_lock<std::mutex>& lock) {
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
      turn_ = std::this_thread::get_id();
      ++depth_;
      finish(lock);
      std::deque<Queued> dropped;
      dropped.swap(queued_);
      --depth_;
      lock.unlock();
    } else if (turn_ == std::this_thread::get_id()) {
      // From inside one of our own callbacks: interrupted at once, nested; the
      // outermost leave() releases the callbacks.
      interruptOnce(lock);
    }
    // Else another thread holds the turn; its leave() finishes.
  }
  cleanup_.dispose();
}

}  // namespace rx::detail
