#include "rx/Subscriber.h"

namespace rx::detail {

SubscriberCore::~SubscriberCore() = default;

bool SubscriberCore::enter(bool terminal) {
  if (disposed_.load(std::memory_order_acquire)) return false;
  mutex_.lock();
  if (terminated_ || disposed_.load(std::memory_order_relaxed)) {
    mutex_.unlock();
    return false;
  }
  if (terminal) terminated_ = true;
  ++depth_;
  return true;
}

void SubscriberCore::leave(bool terminal) {
  bool release = --depth_ == 0 && disposed_.load(std::memory_order_relaxed) && !released_;
  if (release) {
    released_ = true;
    releaseCallbacks();
  }
  mutex_.unlock();
  if (terminal) dispose();
}

void SubscriberCore::dispose() {
  {
    std::lock_guard lock(mutex_);
    if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
    if (depth_ == 0 && !released_) {
      released_ = true;
      releaseCallbacks();
    }
  }
  cleanup_.dispose();
}

}  // namespace rx::detail
