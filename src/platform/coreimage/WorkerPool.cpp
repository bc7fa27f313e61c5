/*
 * Runs queued tasks on a fixed set of threads that share one deque, guarded by mutex_ and
 * signalled through cv_. parallelFor queues helper tasks there, claims indices alongside them and
 * blocks until the last helper has finished. The destructor lets the workers drain the queue
 * before it joins them.
 */
#include "platform/coreimage/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include <sched.h>

namespace platform::ci {

WorkerPool::WorkerPool(size_t threads) {
  for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::async(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  cv_.notify_one();
}

void WorkerPool::loop() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
      // Tested after the wait, so a stopping worker leaves only once the queue is empty.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

void WorkerPool::parallelFor(size_t count, size_t maxThreads, const std::function<void(size_t)>& body) {
  if (count == 0) return;
  // With 7 threads, maxThreads 4 and count 3 this is min(7, 3, 2) = 2 helpers; the caller is the
  // third thread.
  const size_t helpers = std::min({threads_.size(), maxThreads > 0 ? maxThreads - 1 : 0, count - 1});
  if (helpers == 0) {
    for (size_t i = 0; i < count; ++i) body(i);
    return;
  }
  struct Shared {
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable cv;
    size_t running = 0;
  };
  auto shared = std::make_shared<Shared>();
  auto work = [shared, count, &body] {
    for (size_t i = shared->next++; i < count; i = shared->next++) body(i);
  };
  // Set before queueing, or an early helper would decrement from zero.
  shared->running = helpers;
  for (size_t h = 0; h < helpers; ++h) {
    async([shared, work] {
      work();
      std::lock_guard lock(shared->mutex);
      if (--shared->running == 0) shared->cv.notify_all();
    });
  }
  work();
  // The helpers hold body by reference, so returning before the last one ends would leave it
  // dangling.
  std::unique_lock lock(shared->mutex);
  shared->cv.wait(lock, [&] { return shared->running == 0; });
}

size_t WorkerPool::usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkerPool& WorkerPool::tiles() {
  // usableProcessors() is at least 1, so the subtraction cannot wrap; with 0 threads parallelFor
  // runs wholly in the caller.
  static WorkerPool pool(usableProcessors() - 1);
  return pool;
}

WorkerPool& WorkerPool::background() {
  static WorkerPool pool(std::max<size_t>(2, usableProcessors()));
  return pool;
}

}  // namespace platform::ci
