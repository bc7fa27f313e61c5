#pragma once
// A fixed set of worker threads: parallel loops whose caller takes part (so
// a loop inside a worker never waits on itself), and fire-and-forget tasks.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::ci {

class WorkerPool {
 public:
  explicit WorkerPool(size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  size_t threadCount() const { return threads_.size(); }
  void async(std::function<void()> task);
  // Runs body(i) for every i < count on at most `maxThreads` threads (the
  // caller's included) and returns when all are done.
  void parallelFor(size_t count, size_t maxThreads, const std::function<void(size_t)>& body);

  // The processors this process may run on (its affinity: a process pinned
  // to two of fifteen gets two, and fifteen threads would only queue on them).
  static size_t usableProcessors();
  // The pool that draws tiles (one thread per usable processor, less the caller).
  static WorkerPool& tiles();
  // The concurrent queue for background renders.
  static WorkerPool& background();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform::ci
