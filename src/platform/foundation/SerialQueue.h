#pragma once
// A named serial queue: one worker thread running tasks in the order posted.
// The worker shares the queue's state, so the queue may be destroyed from a
// task running on it (the worker then finishes what is queued and ends, and
// is joined later: by the next queue made or destroyed once it has ended,
// and at the latest when the process exits).

#include <chrono>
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
  // Runs what is already queued, then stops the worker (waits for it, except
  // when destroyed from its own worker).
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& name() const { return name_; }
  void async(Task task);
  // Runs `task` on the queue and waits for it; inline when already on this queue.
  void sync(const Task& task);
  bool isCurrent() const;
  // True when nothing is queued and no task is running: work asked for now
  // comes after nothing else on the queue.
  bool isIdle() const;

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

  // Joins the workers of queues destroyed from their own tasks: those that
  // have ended at once, the others once they end, waiting at most `limit`
  // for them (one still busy then is left to end on its own). Runs when the
  // process exits, before the leak checker's last scan, which faults on a
  // thread that ends while it stops the world.
  static void joinRetiredWorkers(std::chrono::milliseconds limit);

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<Task> tasks;
    bool stopping = false;
    bool running = false;  // the worker is in a task
    bool ended = false;    // the worker's loop has returned (guarded by the retired list's mutex)
  };
  static void loop(const std::shared_ptr<State>& state);
  static void retire(std::thread worker, std::shared_ptr<State> state);
  static void joinEndedRetiredWorkers();

  std::string name_;
  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace platform
