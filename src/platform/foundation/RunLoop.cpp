#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {
namespace {
// How long run() waits at most when nothing is due: only a bound on the
// deadline arithmetic, never reached in practice by a loop with timers.
constexpr Duration kRunWaitLimit = std::chrono::hours(24);
}  // namespace

RunLoop& RunLoop::main() {
  static RunLoop* loop = new RunLoop();  // lives for the process; worker threads may post late
  return *loop;
}

RunLoop::RunLoop() : owner_(std::this_thread::get_id()) {}

void RunLoop::post(Task task) {
  bool waiting;
  {
    std::unique_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    wakeIfPolling(lock);
    waiting = waiters_ > 0;
  }
  if (waiting) cv_.notify_all();
}

// Called with mutex_ held; one write per wait is enough.
void RunLoop::wakeIfPolling(std::unique_lock<std::mutex>&) {
  if (!polling_ || wakeSent_) return;
  wakeSent_ = true;
  const uint64_t one = 1;
  ssize_t written;
  do {
    written = ::write(wakeFd_, &one, sizeof one);
  } while (written < 0 && errno == EINTR);
}

TimerId RunLoop::schedule(Duration delay, Task task, Duration repeat) {
  if (delay < Duration::zero()) delay = Duration::zero();
  const MonoTime due = clock().monotonicNow() + delay;
  TimerId id;
  bool waiting;
  {
    std::unique_lock lock(mutex_);
    id = nextId_++;
    timers_.emplace(TimerKey{due, id}, TimerEntry{std::move(task), repeat});
    timerDue_.emplace(id, due);
    ++timersScheduled_;
    if (!clock().isManual()) wakeIfPolling(lock);  // it may be due before the wait ends
    waiting = waiters_ > 0;
  }
  if (waiting) cv_.notify_all();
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
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) [[likely]] {
      task = std::move(tasks_.front());
      tasks_.pop_front();
    } else if (timers_.empty()) {
      return false;
    } else {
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
    }
  }
  ++turnsRun_;
  if (task) task();
  return true;
}

bool RunLoop::runUntilIdle() {
  bool ran = false;
  for (;;) {
    // Posted tasks come over in one lock per batch, not one per task; a
    // task that runs the loop again (a nested wait) takes the rest of the
    // batch first, so tasks still run in the order posted.
    if (running_.empty()) {
      {
        std::lock_guard lock(mutex_);
        running_.swap(tasks_);
      }
      if (running_.empty()) {
        // Timers (and the rest) once the queue is empty.
        if (!runOneReady()) return ran;
        ran = true;
        continue;
      }
    }
    Task task = std::move(running_.front());
    running_.pop_front();
    ++turnsRun_;
    if (task) task();
    ran = true;
  }
}

void RunLoop::beforeWaiting() {
  if (beforeWaitObservers_.empty() || turnsObserved_ == turnsRun_) return;
  turnsObserved_ = turnsRun_;
  auto observers = beforeWaitObservers_;  // an observer may remove itself
  for (auto& [id, observer] : observers) observer();
}

bool RunLoop::runOnce(Duration maxWait) {
  if (hasIoSources()) {
    const bool ran = runUntilIdle();
    if (!ran) beforeWaiting();
    const bool io = pollIo(ran ? Duration::zero() : maxWait);
    return runUntilIdle() || ran || io;
  }
  if (runUntilIdle()) return true;
  beforeWaiting();
  {
    std::unique_lock lock(mutex_);
    // A timer another thread scheduled after the run above looked may be due
    // already; on the manual clock nothing else would end the wait for it.
    const bool timerDue = !timers_.empty() && timers_.begin()->first.first <= clock().monotonicNow();
    if (tasks_.empty() && !timerDue) {
      auto deadline = std::chrono::steady_clock::now() + maxWait;
      if (!timers_.empty() && !clock().isManual()) {
        auto untilTimer = timers_.begin()->first.first - clock().monotonicNow();
        deadline = std::min(deadline, std::chrono::steady_clock::now() + untilTimer);
      }
      // A timer scheduled meanwhile (from another thread) may be due before
      // the deadline: the wait ends and the caller works the deadline out again.
      const uint64_t scheduled = timersScheduled_;
      ++waiters_;
      cv_.wait_until(lock, deadline,
                     [&] { return !tasks_.empty() || stopRequested_ || timersScheduled_ != scheduled; });
      --waiters_;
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
    // Sleeps until a post, the next timer, a watched socket or stop() wakes
    // it: an idle app takes no processor time at all.
    runOnce(kRunWaitLimit);
  }
}

void RunLoop::stop() {
  bool waiting;
  {
    std::unique_lock lock(mutex_);
    stopRequested_ = true;
    wakeIfPolling(lock);
    waiting = waiters_ > 0;
  }
  if (waiting) cv_.notify_all();
}

// ---- I/O sources ---------------------------------------------------------------

void RunLoop::ensureWakeFd() {
  std::lock_guard lock(mutex_);
  if (wakeFd_ < 0) wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

void RunLoop::watchFd(int fd, short events, FdCallback callback) {
  ensureWakeFd();
  auto& w = fds_[fd];
  w.events = events;
  w.generation = ++fdGeneration_;
  w.callback = std::move(callback);
}

void RunLoop::unwatchFd(int fd) {
  fds_.erase(fd);
}

TimerId RunLoop::scheduleRealTime(Duration delay, Task task) {
  ensureWakeFd();
  const RealTime due = std::chrono::steady_clock::now() + std::max(delay, Duration::zero());
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
  }
  realTimers_.emplace(std::pair{due, id}, std::move(task));
  realDue_.emplace(id, due);
  return id;
}

void RunLoop::cancelRealTime(TimerId id) {
  auto it = realDue_.find(id);
  if (it == realDue_.end()) return;
  Task dropped = std::move(realTimers_[{it->second, id}]);  // destroyed after the maps are whole again
  realTimers_.erase({it->second, id});
  realDue_.erase(it);
}

uint64_t RunLoop::addResetHook(Task hook) {
  resetHooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void RunLoop::removeResetHook(uint64_t id) {
  std::erase_if(resetHooks_, [id](const auto& h) { return h.first == id; });
}

uint64_t RunLoop::addBeforeWaitObserver(Task observer) {
  beforeWaitObservers_.emplace_back(nextHookId_, std::move(observer));
  return nextHookId_++;
}

void RunLoop::removeBeforeWaitObserver(uint64_t id) {
  std::erase_if(beforeWaitObservers_, [id](const auto& h) { return h.first == id; });
}

bool RunLoop::pollIo(Duration maxWait) {
  // What is watched now; a callback may watch or unwatch others meanwhile.
  // A loop watches a few sockets: their entries live on the stack (a
  // callback may run the loop again, so nothing is kept between calls).
  constexpr size_t kOnStack = 16;
  pollfd polledOnStack[kOnStack + 1];
  uint64_t generationsOnStack[kOnStack];
  std::vector<pollfd> polledOnHeap;
  std::vector<uint64_t> generationsOnHeap;
  pollfd* polled = polledOnStack;
  uint64_t* generations = generationsOnStack;
  if (fds_.size() > kOnStack) {
    polledOnHeap.resize(fds_.size() + 1);
    generationsOnHeap.resize(fds_.size());
    polled = polledOnHeap.data();
    generations = generationsOnHeap.data();
  }
  size_t count = 0;
  Duration wait = std::max(maxWait, Duration::zero());
  auto now = std::chrono::steady_clock::now();
  if (!realTimers_.empty())
    wait = std::min<Duration>(wait,
                              std::max<Duration>(realTimers_.begin()->first.first - now, Duration::zero()));
  {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty() || stopRequested_) wait = Duration::zero();
    if (!timers_.empty() && !clock().isManual()) {
      wait = std::min<Duration>(
          wait, std::max<Duration>(timers_.begin()->first.first - clock().monotonicNow(), Duration::zero()));
    }
    polled[count++] = {wakeFd_, POLLIN, 0};
    polling_ = wait > Duration::zero();
  }
  for (const auto& [fd, w] : fds_) {
    generations[count - 1] = w.generation;
    polled[count++] = {fd, w.events, 0};
  }
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
  timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  const int n = ::ppoll(polled, count, &timeout, nullptr);
  {
    std::lock_guard lock(mutex_);
    polling_ = false;
    if (wakeSent_) {
      uint64_t count;
      while (::read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
      }
      wakeSent_ = false;
    }
  }
  bool ran = false;
  if (n > 0) {
    for (size_t i = 1; i < count; ++i) {
      if (polled[i].revents == 0) continue;
      auto it = fds_.find(polled[i].fd);
      if (it == fds_.end() || it->second.generation != generations[i - 1]) continue;  // let go of meanwhile
      FdCallback callback = it->second.callback;                                      // it may unwatch itself
      ++turnsRun_;
      callback(polled[i].revents);
      ran = true;
    }
  }
  // Real-time timers due by now; those set meanwhile wait for the next turn.
  now = std::chrono::steady_clock::now();
  while (!realTimers_.empty() && realTimers_.begin()->first.first <= now) {
    auto first = realTimers_.begin();
    Task task = std::move(first->second);
    realDue_.erase(first->first.second);
    realTimers_.erase(first);
    ++turnsRun_;
    task();
    ran = true;
  }
  return ran;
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
  return tasks_.size() + running_.size();
}

void RunLoop::reset() {
  {
    std::deque<Task> tasks;
    std::deque<Task> batch;
    batch.swap(running_);
    std::map<TimerKey, TimerEntry> timers;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
      timers.swap(timers_);
      timerDue_.clear();
      stopRequested_ = false;
    }
  }
  auto hooks = resetHooks_;  // a hook may remove itself
  for (auto& [id, hook] : hooks) hook();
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
