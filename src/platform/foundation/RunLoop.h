#pragma once
// The main run loop ("the main thread"): all UI, manager state and signal
// delivery happen on it. Other threads post work to it. Timers run on the
// platform clock, so a ManualClock drives them in tests. Sockets can be
// watched by the loop itself (the URL loader's), so that their transfers need
// no thread of their own and answer on the loop without a hop.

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
#include <vector>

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
  // for a post (or, with the system clock, for the next timer; or a watched
  // socket or real-time timer below) and runs that. Watched sockets are looked
  // at on every call, even when tasks were ready.
  bool runOnce(Duration maxWait);
  // Drives the loop until `condition` holds; false if `realTimeout` passed first.
  bool runUntil(const std::function<bool()>& condition, Duration realTimeout = std::chrono::seconds(20));
  // Runs until stop() is called (from any thread), sleeping whenever nothing
  // is ready until a post, a timer, a watched socket or stop() wakes it.
  void run();
  void stop();

  bool isCurrentThread() const;
  void bindToCurrentThread();

  std::optional<MonoTime> nextTimerDue() const;
  // Posted tasks not yet run; asked on the loop's thread.
  size_t pendingTaskCount() const;
  // Drops every task and timer without running them (between tests), then
  // calls the reset hooks: what keeps state that those tasks and timers were
  // to move on (an I/O library's own timer, keys freed by a time-out) sets
  // it right again.
  void reset();

  // I/O sources, on the loop's own thread only. `callback` runs on the loop
  // with poll()'s revents when `fd` is ready for `events` (POLLIN, POLLOUT;
  // errors and hang-ups always count). Watching a watched fd replaces its
  // events and callback. runUntilIdle() does not look at them; runOnce() does.
  using FdCallback = std::function<void(short revents)>;
  void watchFd(int fd, short events, FdCallback callback);
  void unwatchFd(int fd);
  // Runs `task` once after `delay` of real (steady) time, whatever clock is
  // installed: an I/O library's own timers follow the wire, not the app's
  // clock. Due ones run when the sockets are looked at.
  TimerId scheduleRealTime(Duration delay, Task task);
  void cancelRealTime(TimerId id);
  uint64_t addResetHook(Task hook);
  void removeResetHook(uint64_t id);

  // Loop thread only. `observer` runs each time the loop is about to wait
  // after it ran something (a task, a timer, a socket's callback): the place
  // to draw what a burst of work changed, once, instead of looking on a
  // timer whether anything did. It may post and schedule; the wait then
  // ends as early as those need.
  uint64_t addBeforeWaitObserver(Task observer);
  void removeBeforeWaitObserver(uint64_t id);
  // How many tasks, timers and socket callbacks the loop has run (the one
  // running counts already): an observer tells its own work from others'.
  uint64_t turnsRun() const { return turnsRun_; }

 private:
  struct TimerEntry {
    Task task;
    Duration repeat;
  };
  using TimerKey = std::pair<MonoTime, TimerId>;

  bool runOneReady();
  bool hasIoSources() const { return !fds_.empty() || !realTimers_.empty(); }
  // Waits up to `maxWait` for the watched sockets (less when a task, timer or
  // real-time timer is due) and runs what became ready; true if anything ran.
  bool pollIo(Duration maxWait);
  void ensureWakeFd();
  void wakeIfPolling(std::unique_lock<std::mutex>& lock);
  // Called with mutex_ released: runs the before-wait observers if anything
  // ran since they last did.
  void beforeWaiting();

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Task> tasks_;
  // The batch of posted tasks runUntilIdle took over and is running (loop
  // thread only).
  std::deque<Task> running_;
  std::map<TimerKey, TimerEntry> timers_;
  std::unordered_map<TimerId, MonoTime> timerDue_;
  TimerId nextId_ = 1;
  bool stopRequested_ = false;
  // Threads waiting on cv_ (guarded by mutex_): a post with nobody waiting
  // skips the notification, which is most of a post's cost beyond the queue.
  int waiters_ = 0;
  // Timers scheduled so far (guarded by mutex_): a wait for a later deadline
  // ends when one comes, so that it may be due first.
  uint64_t timersScheduled_ = 0;
  std::atomic<std::thread::id> owner_;

  // I/O sources (loop thread only, but for the wake-up below).
  struct FdWatch {
    short events = 0;
    uint64_t generation = 0;  // a new watch of a reused fd number has a new one
    FdCallback callback;
  };
  using RealTime = std::chrono::steady_clock::time_point;
  std::unordered_map<int, FdWatch> fds_;
  uint64_t fdGeneration_ = 0;
  std::map<std::pair<RealTime, TimerId>, Task> realTimers_;
  std::unordered_map<TimerId, RealTime> realDue_;
  std::vector<std::pair<uint64_t, Task>> resetHooks_;
  uint64_t nextHookId_ = 1;
  std::vector<std::pair<uint64_t, Task>> beforeWaitObservers_;
  uint64_t turnsRun_ = 0;       // loop thread only
  uint64_t turnsObserved_ = 0;  // turnsRun_ when the observers last ran
  // An eventfd that posts write to while the loop waits in poll(); guarded by mutex_.
  int wakeFd_ = -1;
  bool polling_ = false;
  bool wakeSent_ = false;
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
