#pragma once
// Base fixture of tests: installs a ManualClock, binds the main loop to the
// test thread with nothing left over from earlier tests, and gives the test a
// temporary directory of its own that is removed afterwards; the app data
// root (platform::appPaths()) is the folder "data" inside it. Shared user
// defaults are flushed and forgotten after each test.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The folder for what tests leave behind for eyes (pictures, snapshots):
// `sub` under $TOLVAN_TEST_OUTPUT_DIR, which every test executable sets to
// the build's test output folder unless it is already set. Made if missing.
// Never the working folder, so a test run from the source tree leaves nothing there.
std::filesystem::path testOutputDir(const std::string& sub);

// How long a test waits in real time for what other threads and the
// devserver do before it counts as a fault. A guard, not a pace: a passing
// test never waits it out, and a whole-app test on a loaded two-core machine
// can take well over 20 s for its round trips.
inline constexpr Duration kTestWaitLimit = std::chrono::seconds(60);

// A wait for what other threads do where the main loop has nothing to run:
// the threads call notify() after each change the test's condition reads, and
// the test blocks in waitUntil() instead of spinning beside them on a core
// they need. waitUntil() is false once `limit` of real time passes, so a
// fault fails the test instead of hanging it.
class ThreadWait {
 public:
  void notify();
  bool waitUntil(const std::function<bool()>& condition, Duration limit = kTestWaitLimit);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Unsets an environment variable for its scope (a test without a desktop
// session, say) and puts the old value back.
class ScopedUnsetenv {
 public:
  explicit ScopedUnsetenv(std::string name);
  ~ScopedUnsetenv();
  ScopedUnsetenv(const ScopedUnsetenv&) = delete;
  ScopedUnsetenv& operator=(const ScopedUnsetenv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ManualClock& clock() { return *clock_; }
  void advance(Duration d) { clock_->advance(d); }
  RunLoop& loop() { return RunLoop::main(); }
  // Drives the main loop until `condition` holds (real-time limit for I/O on other threads).
  bool runUntil(const std::function<bool()>& condition, Duration realTimeout = kTestWaitLimit) {
    return loop().runUntil(condition, realTimeout);
  }
  void runUntilIdle() { loop().runUntilIdle(); }
  // Drives the main loop until `condition` holds while the injected clock
  // moves on with real time, never ahead of it: the app's animations and
  // timers run, and a request's time-out on the injected clock cannot fire
  // before a devserver slowed by a loaded machine could have answered.
  bool runWithTimeUntil(const std::function<bool()>& condition, Duration realTimeout = kTestWaitLimit) {
    const auto start = std::chrono::steady_clock::now();
    Duration moved = Duration::zero();
    return loop().runUntil(
        [&] {
          const Duration real = std::chrono::steady_clock::now() - start;
          if (real > moved) {
            advance(real - moved);
            moved = real;
          }
          return condition();
        },
        realTimeout);
  }
  const std::filesystem::path& tempDir() const { return temp_->path(); }

 private:
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<TempDir> temp_;
};

}  // namespace platform::testing
