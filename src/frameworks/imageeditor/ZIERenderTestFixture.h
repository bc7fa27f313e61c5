#pragma once
// Test helper: lets every render queued on the background pool finish and
// shows their pictures, so that a test ends with no render in flight. One
// blocking task per pool thread can only all start once every earlier task
// has ended; the main loop runs meanwhile and after.
#include <atomic>
#include <memory>
#include <thread>

#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {

inline bool drainBackgroundRenders() {
  auto& pool = platform::ci::WorkerPool::background();
  const size_t n = pool.threadCount();
  auto started = std::make_shared<std::atomic<size_t>>(0);
  auto release = std::make_shared<std::atomic<bool>>(false);
  for (size_t i = 0; i < n; ++i)
    pool.async([started, release] {
      ++*started;
      while (!release->load()) std::this_thread::yield();
    });
  const bool ok =
      platform::RunLoop::main().runUntil([&] { return started->load() == n; }, std::chrono::seconds(20));
  *release = true;
  platform::RunLoop::main().runUntilIdle();
  return ok;
}

// Base of the editor's view tests: each test ends with no render in flight.
class ZIERenderTest : public platform::testing::PlatformTest {
 protected:
  void TearDown() override {
    EXPECT_TRUE(drainBackgroundRenders());
    PlatformTest::TearDown();
  }
};

}  // namespace tolvan
