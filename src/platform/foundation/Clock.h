#pragma once
// The one source of time. The app uses the system clock; tests install a
// ManualClock and advance it, which fires due main-loop timers in order.

#include <chrono>
#include <memory>

namespace platform {

using Duration = std::chrono::nanoseconds;
using WallTime = std::chrono::system_clock::time_point;
using MonoTime = std::chrono::steady_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  // Wall-clock time: dates, timestamps, expiry.
  virtual WallTime now() const = 0;
  // Monotonic time: timers and time-outs.
  virtual MonoTime monotonicNow() const = 0;
  virtual bool isManual() const { return false; }

  // Seconds since 1970 as a double, as the phone's date objects count.
  double secondsSince1970() const;
};

class SystemClock final : public Clock {
 public:
  WallTime now() const override { return std::chrono::system_clock::now(); }
  MonoTime monotonicNow() const override { return std::chrono::steady_clock::now(); }
};

class ManualClock final : public Clock {
 public:
  // Starts at a fixed, recognisable date (2026-01-01 00:00:00 UTC) unless told otherwise.
  ManualClock();
  explicit ManualClock(WallTime start);

  WallTime now() const override;
  MonoTime monotonicNow() const override;
  bool isManual() const override { return true; }

  // Moves time forward, running the main loop's ready tasks and each due timer
  // at its own due time, in order. Must be called on the main loop's thread.
  void advance(Duration d);
  // Moves time forward and runs nothing: what falls due runs on the main
  // loop's next turn, in order. For a gesture that must not be split by work
  // arriving from elsewhere (a test's tap).
  void skip(Duration d);
  // Moves the wall clock only (the user changed the device time); timers are unaffected.
  void setWallTime(WallTime t);

 private:
  void set(MonoTime mono);
  WallTime wallBase_;
  MonoTime monoBase_;
  Duration elapsed_{0};
  Duration wallOffset_{0};
};

// The clock in force. Never null.
Clock& clock();
// Installs a clock (tests); nullptr restores the system clock.
void setClock(std::shared_ptr<Clock> c);
// The installed clock if it is a ManualClock, else nullptr.
ManualClock* manualClock();

}  // namespace platform
