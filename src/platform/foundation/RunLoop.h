#pragma once
// The main run loop ("the main thread"): all UI, manager state and signal
// delivery happen on it. Other threads post work to it. Timers run on the
// platform clock, so a ManualClock drives them in tests.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugChecks.h"

namespace platform {

using Task = std::function<void()>;
using TimerId = uint64_t;

class RunLoop {
 public:
  // The process's main loop. The thread that first runs it (or calls
  // bindToCurrentThread) is the main thread.
  static RunLoop& main();

  RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Thread-safe. Tasks run in the order posted.
  void post(Task task);
  // Thread-safe. Runs `task` once after `delay` (on the platform clock), then
  // every `repeat` if it is positive. Returns an id for cancel().
  TimerId schedule(Duration delay, Task task, Duration repeat = Duration::zero());
  // Thread-safe; cancelling an unknown or fired one-shot id does nothing.
  void cancel(TimerId id);
  bool isScheduled(TimerId id) const;

  // Runs ready tasks and due timers until none is left. Never waits.
  // Returns true if anything ran.
  bool runUntilIdle();
  // Runs what is ready; if nothing was, waits up to `maxWait` of real time
  // for a post (or, with the system clock, for the next timer) and runs that.
  bool runOnce(Duration maxWait);
  // Drives the loop until `condition` holds; false if `realTimeout` passed first.
  bool runUntil(const std::function<bool()>& condition, Duration realTimeout = std::chrono::seconds(20));
  // Runs until stop() is called (from any thread).
  void run();
  void stop();

  bool isCurrentThread() const;
  void bindToCurrentThread();

  std::optional<MonoTime> nextTimerDue() const;
  size_t pendingTaskCount() const;
  // Drops every task and timer without running them (between tests).
  void reset();

 private:
  struct TimerEntry {
    Task task;
    Duration repeat;
  };
  using TimerKey = std::pair<MonoTime, TimerId>;

  bool runOneReady();

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Task> tasks_;
  std::map<TimerKey, TimerEntry> timers_;
  std::unordered_map<TimerId, MonoTime> timerDue_;
  TimerId nextId_ = 1;
  bool stopRequested_ = false;
  std::atomic<std::thread::id> owner_;
};

// Posts to the main loop.
void dispatchMain(Task task);
// Runs `task` on the main loop after `delay`; returns an id for cancelMain().
TimerId dispatchMainAfter(Duration delay, Task task);
void cancelMain(TimerId id);
bool isMainThread();

// A scheduled main-loop task that is cancelled when this handle goes away.
class ScheduledTask {
 public:
  ScheduledTask() = default;
  ScheduledTask(Duration delay, Task task, Duration repeat = Duration::zero());
  ~ScheduledTask();
  ScheduledTask(ScheduledTask&& other) noexcept;
  ScheduledTask& operator=(ScheduledTask&& other) noexcept;
  ScheduledTask(const ScheduledTask&) = delete;
  ScheduledTask& operator=(const ScheduledTask&) = delete;

  void cancel();
  bool isScheduled() const;

 private:
  TimerId id_ = 0;
};

}  // namespace platform

// Debug builds check that main-loop-only code runs on the main loop.
#define TOLVAN_ASSERT_MAIN() TOLVAN_DEBUG_CHECK(::platform::isMainThread(), "must run on the main loop")
