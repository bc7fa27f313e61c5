#pragma once
// A named serial queue: one worker thread running tasks in the order posted.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"

namespace platform {

class SerialQueue {
 public:
  explicit SerialQueue(std::string name);
  // Runs what is already queued, then stops the worker.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& name() const { return name_; }
  void async(Task task);
  // Runs `task` on the queue and waits for it; inline when already on this queue.
  void sync(const Task& task);
  bool isCurrent() const;

  // Runs `work` on the queue and delivers its result to `done` on the main loop.
  template <class R>
  void asyncThenMain(std::function<R()> work, std::function<void(R)> done) {
    async([work = std::move(work), done = std::move(done)]() mutable {
      auto result = std::make_shared<R>(work());
      dispatchMain([done = std::move(done), result] { done(std::move(*result)); });
    });
  }

  // A process-wide queue for work that has no queue of its own.
  static SerialQueue& global();

 private:
  void loop();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
