#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace platform {

RunLoop& RunLoop::main() {
  static RunLoop* loop = new RunLoop();  // lives for the process; worker threads may post late
  return *loop;
}

RunLoop::RunLoop() : owner_(std::this_thread::get_id()) {}

void RunLoop::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  cv_.notify_all();
}

TimerId RunLoop::schedule(Duration delay, Task task, Duration repeat) {
  if (delay < Duration::zero()) delay = Duration::zero();
  const MonoTime due = clock().monotonicNow() + delay;
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    timers_.emplace(TimerKey{due, id}, TimerEntry{std::move(task), repeat});
    timerDue_.emplace(id, due);
  }
  cv_.notify_all();
  return id;
}

void RunLoop::cancel(TimerId id) {
  Task dropped;  // destroyed outside the lock: it may own objects whose destructors post
  {
    std::lock_guard lock(mutex_);
    auto it = timerDue_.find(id);
    if (it == timerDue_.end()) return;
    auto t = timers_.find(TimerKey{it->second, id});
    if (t != timers_.end()) {
      dropped = std::move(t->second.task);
      timers_.erase(t);
    }
    timerDue_.erase(it);
  }
}

bool RunLoop::isScheduled(TimerId id) const {
  std::lock_guard lock(mutex_);
  return timerDue_.count(id) != 0;
}

bool RunLoop::runOneReady() {
  Task task;
  {
    std::unique_lock lock(mutex_);
    if (!tasks_.empty()) {
      task = std::move(tasks_.front());
      tasks_.pop_front();
    } else if (!timers_.empty()) {
      auto it = timers_.begin();
      const MonoTime now = clock().monotonicNow();
      if (it->first.first > now) return false;
      const TimerId id = it->first.second;
      TimerEntry entry = std::move(it->second);
      const MonoTime due = it->first.first;
      timers_.erase(it);
      if (entry.repeat > Duration::zero()) {
        // Keep the entry scheduled; the copy of the callable runs now.
        MonoTime next = due + entry.repeat;
        if (next <= now && !clock().isManual()) next = now + entry.repeat;  // skip missed fires
        task = entry.task;
        timers_.emplace(TimerKey{next, id}, std::move(entry));
        timerDue_[id] = next;
      } else {
        timerDue_.erase(id);
        task = std::move(entry.task);
      }
    } else {
      return false;
    }
  }
  if (task) task();
  return true;
}

bool RunLoop::runUntilIdle() {
  bool ran = false;
  while (runOneReady()) ran = true;
  return ran;
}

bool RunLoop::runOnce(Duration maxWait) {
  if (runUntilIdle()) return true;
  {
    std::unique_lock lock(mutex_);
    if (tasks_.empty()) {
      auto deadline = std::chrono::steady_clock::now() + maxWait;
      if (!timers_.empty() && !clock().isManual()) {
        auto untilTimer = timers_.begin()->first.first - clock().monotonicNow();
        deadline = std::min(deadline, std::chrono::steady_clock::now() + untilTimer);
      }
      cv_.wait_until(lock, deadline, [&] { return !tasks_.empty() || stopRequested_; });
    }
  }
  return runUntilIdle();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, Duration realTimeout) {
  const auto deadline = std::chrono::steady_clock::now() + realTimeout;
  for (;;) {
    if (condition()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    runOnce(std::min<Duration>(deadline - now, std::chrono::milliseconds(50)));
  }
}

void RunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopRequested_) {
        stopRequested_ = false;
        return;
      }
    }
    runOnce(std::chrono::milliseconds(500));
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  cv_.notify_all();
}

bool RunLoop::isCurrentThread() const {
  return owner_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void RunLoop::bindToCurrentThread() {
  owner_.store(std::this_thread::get_id(), std::memory_order_release);
}

std::optional<MonoTime> RunLoop::nextTimerDue() const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first.first;
}

size_t RunLoop::pendingTaskCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void RunLoop::reset() {
  std::deque<Task> tasks;
  std::map<TimerKey, TimerEntry> timers;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    timers.swap(timers_);
    timerDue_.clear();
    stopRequested_ = false;
  }
}

void dispatchMain(Task task) {
  RunLoop::main().post(std::move(task));
}

TimerId dispatchMainAfter(Duration delay, Task task) {
  return RunLoop::main().schedule(delay, std::move(task));
}

void cancelMain(TimerId id) {
  RunLoop::main().cancel(id);
}

bool isMainThread() {
  return RunLoop::main().isCurrentThread();
}

ScheduledTask::ScheduledTask(Duration delay, Task task, Duration repeat)
    : id_(RunLoop::main().schedule(delay, std::move(task), repeat)) {}

ScheduledTask::~ScheduledTask() {
  cancel();
}

ScheduledTask::ScheduledTask(ScheduledTask&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ScheduledTask& ScheduledTask::operator=(ScheduledTask&& other) noexcept {
  if (this != &other) {
    cancel();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ScheduledTask::cancel() {
  if (id_ != 0) RunLoop::main().cancel(std::exchange(id_, 0));
}

bool ScheduledTask::isScheduled() const {
  return id_ != 0 && RunLoop::main().isScheduled(id_);
}

}  // namespace platform
