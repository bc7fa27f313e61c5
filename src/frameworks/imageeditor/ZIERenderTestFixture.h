#pragma once
// Test helper: lets every render queued on the background pool finish and
// shows their pictures, so that a test ends with no render in flight. One
// blocking task per pool thread can only all start once every earlier task
// has ended; the main loop runs meanwhile and after.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"

namespace tolvan {

inline bool drainBackgroundRenders() {
  auto& pool = platform::ci::WorkerPool::background();
  const size_t n = pool.threadCount();
  // The blockers sleep on a condition variable until released: a spinning
  // one would take a processor from the renders still running beside it.
  struct Gate {
    std::mutex mutex;
    std::condition_variable cv;
    size_t started = 0;
    bool released = false;
  };
  auto gate = std::make_shared<Gate>();
  for (size_t i = 0; i < n; ++i)
    pool.async([gate] {
      std::unique_lock lock(gate->mutex);
      ++gate->started;
      gate->cv.wait(lock, [&] { return gate->released; });
    });
  const bool ok = platform::RunLoop::main().runUntil(
      [&] {
        std::lock_guard lock(gate->mutex);
        return gate->started == n;
      },
      std::chrono::seconds(20));
  {
    std::lock_guard lock(gate->mutex);
    gate->released = true;
  }
  gate->cv.notify_all();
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

// The editor's controls on a 320 × 480 key window, driven by `driver`.
class ZIEWindowTest : public ZIERenderTest {
 protected:
  void SetUp() override {
    ZIERenderTest::SetUp();
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
  }
  std::shared_ptr<platform::ui::Window> window;
  std::unique_ptr<platform::ui::InputDriver> driver;
};

}  // namespace tolvan
