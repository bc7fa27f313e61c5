/*
 * Keeps the installed clock and does the arithmetic of the manual one. A ManualClock stores fixed
 * bases and a growing elapsed time: both readings add the elapsed time, and the wall reading also
 * adds an offset. advance() steps that elapsed time from timer to timer on the main run loop.
 */
#include "platform/foundation/Clock.h"

#include <atomic>
#include <mutex>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {
std::mutex gClockMutex;
std::shared_ptr<Clock> gClock = std::make_shared<SystemClock>();
// Lets clock() read without the mutex; gClock is the owner, and must be defined first because this
// is initialised from it.
std::atomic<Clock*> gClockRaw{gClock.get()};
// ManualClock state is read from worker threads (curl, asio) while the test
// thread advances it.
std::mutex gManualMutex;

WallTime defaultStart() {
  return WallTime(std::chrono::seconds(1767225600));  // 2026-01-01T00:00:00Z
}
}  // namespace

double Clock::secondsSince1970() const {
  return std::chrono::duration<double>(now().time_since_epoch()).count();
}

ManualClock::ManualClock() : ManualClock(defaultStart()) {}

ManualClock::ManualClock(WallTime start)
    : wallBase_(start), monoBase_(std::chrono::steady_clock::time_point(std::chrono::hours(24))) {}

WallTime ManualClock::now() const {
  std::lock_guard lock(gManualMutex);
  return wallBase_ + std::chrono::duration_cast<WallTime::duration>(elapsed_ + wallOffset_);
}

MonoTime ManualClock::monotonicNow() const {
  std::lock_guard lock(gManualMutex);
  return monoBase_ + elapsed_;
}

void ManualClock::set(MonoTime mono) {
  std::lock_guard lock(gManualMutex);
  auto e = mono - monoBase_;
  // Time never runs backwards: a timer already overdue after skip() leaves the clock where it is.
  if (e > elapsed_) elapsed_ = std::chrono::duration_cast<Duration>(e);
}

void ManualClock::skip(Duration d) {
  set(monotonicNow() + d);
}

void ManualClock::advance(Duration d) {
  auto& loop = RunLoop::main();
  const MonoTime target = monotonicNow() + d;
  loop.runUntilIdle();
  for (;;) {
    // Asked anew on each pass, so timers set by callbacks count too: advancing 10 s with a timer
    // that re-arms every 3 s stops at 3, 6 and 9, then at 10.
    auto due = loop.nextTimerDue();
    if (!due || *due > target) break;
    set(*due);
    loop.runUntilIdle();
  }
  set(target);
  loop.runUntilIdle();
}

void ManualClock::setWallTime(WallTime t) {
  std::lock_guard lock(gManualMutex);
  // Replaces any earlier offset, so now() gives t at this moment and moves on from there.
  wallOffset_ = std::chrono::duration_cast<Duration>(t - (wallBase_ + elapsed_));
}

Clock& clock() {
  return *gClockRaw.load(std::memory_order_acquire);
}

void setClock(std::shared_ptr<Clock> c) {
  std::lock_guard lock(gClockMutex);
  gClock = c ? std::move(c) : std::make_shared<SystemClock>();
  gClockRaw.store(gClock.get(), std::memory_order_release);
}

ManualClock* manualClock() {
  return dynamic_cast<ManualClock*>(&clock());
}

}  // namespace platform
