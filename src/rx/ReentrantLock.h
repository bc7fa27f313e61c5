#pragma once
// A recursive lock for the event path of every subscription. glibc's
// recursive mutex costs about three times a plain one uncontended, and each
// operator of a chain takes one lock per value, so the recursion is counted
// here on top of a plain mutex: re-entry by the owning thread is a load and a
// compare.

#include <atomic>
#include <mutex>
#include <thread>

namespace rx::detail {

class ReentrantLock {
 public:
  void lock() {
    const std::thread::id me = std::this_thread::get_id();
    // Only this thread can have stored `me`, so a relaxed read is enough.
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return;
    }
    mutex_.lock();
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
  }

  bool try_lock() {
    const std::thread::id me = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == me) {
      ++depth_;
      return true;
    }
    if (!mutex_.try_lock()) return false;
    owner_.store(me, std::memory_order_relaxed);
    depth_ = 1;
    return true;
  }

  void unlock() {
    if (--depth_ > 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
  }

 private:
  std::mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;  // guarded by mutex_
};

}  // namespace rx::detail
