#include "rx/Subscriber.h"

namespace rx::detail {

SubscriberCore::~SubscriberCore() = default;

bool SubscriberCore::enter(bool terminal) {
  if (disposed_.load(std::memory_order_acquire)) return false;
  mutex_.lock();
  if (terminated_ || disposed_.load()) {
    // A dispose() that found the lock taken by this very call left the ending to us.
    if (disposed_.load()) finishLocked();
    mutex_.unlock();
    return false;
  }
  if (terminal) terminated_ = true;
  ++depth_;
  return true;
}

void SubscriberCore::leave(bool terminal) {
  const bool outermost = --depth_ == 0;
  mutex_.unlock();
  // A dispose() from another thread during the callback could not release the
  // callbacks (it never waits for a running one); the outermost leave does.
  if (outermost && disposed_.load()) releaseIfIdle();
  if (terminal) dispose();
}

void SubscriberCore::releaseIfIdle() {
  std::lock_guard lock(mutex_);
  finishLocked();
}

// With the event lock held, after dispose(): the interruption (unless a
// terminal event came first), then the callbacks are released once idle.
void SubscriberCore::finishLocked() {
  if (!terminated_) {
    terminated_ = true;
    ++depth_;
    interrupted();
    --depth_;
  }
  if (depth_ == 0 && !released_) {
    released_ = true;
    releaseCallbacks();
  }
}

void SubscriberCore::dispose() {
  if (disposed_.exchange(true)) return;
  // Never waits for a callback running on another thread (that could deadlock
  // against a lock that callback needs); its leave() releases instead.
  if (mutex_.try_lock()) {
    finishLocked();
    mutex_.unlock();
  }
  cleanup_.dispose();
}

}  // namespace rx::detail
