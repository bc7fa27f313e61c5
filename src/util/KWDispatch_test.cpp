/*
 * Checks order, threads and throttling of the dispatch helpers, and a set whose members expire.
 * The tests move the clock by hand, so limits are checked to the millisecond. Main-loop blocks run
 * inside runUntilIdle() or advance(), while image-queue blocks are awaited with an empty
 * synchronous block.
 */
#include "util/KWDispatch.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/SerialQueue.h"
#include "platform/testing/PlatformTest.h"
#include "util/RZTimeoutArray.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class KWDispatchTest : public platform::testing::PlatformTest {};

TEST_F(KWDispatchTest, MainAsyncAndDelayRunOnTheMainLoop) {
  std::vector<int> order;
  // Queued first but due later, so the order 1, 2 can only come from the delay: 1499 ms is too
  // early, 1500 ms is due.
  KWDispatchMain::dispatchDelay([&] { order.push_back(2); }, 1.5);
  KWDispatchMain::dispatchAsync([&] { order.push_back(1); });
  runUntilIdle();
  EXPECT_EQ(order, std::vector<int>({1}));
  advance(1499ms);
  EXPECT_EQ(order, std::vector<int>({1}));
  advance(1ms);
  EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST_F(KWDispatchTest, ImageQueueRunsInOrderOffTheMainThread) {
  std::vector<int> seen;
  std::atomic<bool> offMain{true};
  for (int i = 0; i < 5; ++i) {
    KWDispatchImage::dispatchAsync([&, i] {
      if (platform::isMainThread()) offMain = false;
      seen.push_back(i);
    });
  }
  // The queue is serial, so this returns only after the five blocks before it; until then, reading
  // seen would race with them.
  KWDispatchImage::dispatchSync([] {});
  EXPECT_EQ(seen, std::vector<int>({0, 1, 2, 3, 4}));
  EXPECT_TRUE(offMain);
  EXPECT_EQ(KWDispatch::imageQueue().name(), "KWDispatchImage");
}

TEST_F(KWDispatchTest, MainSyncFromTheMainThreadRunsInline) {
  bool ran = false;
  KWDispatchMain::dispatchSync([&] { ran = true; });  // would deadlock if it waited for itself
  EXPECT_TRUE(ran);
}

TEST_F(KWDispatchTest, ThrottleDropsRepeatsWithinTheIntervalAcrossQueues) {
  int a = 0, b = 0, img = 0;
  KWDispatchMain::runBlock([&] { ++a; }, "id-a", 2.0);
  KWDispatchMain::runBlock([&] { ++a; }, "id-a", 2.0);
  KWDispatchMain::runBlock([&] { ++b; }, "id-b", 2.0);     // other identifiers are independent
  KWDispatchImage::runBlock([&] { ++img; }, "id-a", 2.0);  // one map for both queues
  runUntilIdle();
  // Without this wait, a wrongly accepted image block might still be queued and the zero below
  // would prove nothing.
  KWDispatchImage::dispatchSync([] {});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(img, 0);
  advance(1999ms);
  KWDispatchMain::runBlock([&] { ++a; }, "id-a", 2.0);
  runUntilIdle();
  EXPECT_EQ(a, 1);
  advance(1ms);  // measured from the first run, not the last call
  KWDispatchMain::runBlock([&] { ++a; }, "id-a", 2.0);
  runUntilIdle();
  EXPECT_EQ(a, 2);
  // The last accepted call holds "id-a" for another 2 s, so the map is empty only after that.
  advance(2s);
  EXPECT_EQ(KWDispatch::mappingsCount(), 0u);
}

TEST_F(KWDispatchTest, TimeoutArray) {
  RZTimeoutArray set(1.0);
  EXPECT_FALSE(set.containsObject("vibrate"));
  set.addObject("vibrate");
  advance(500ms);
  EXPECT_TRUE(set.containsObject("vibrate"));
  set.addObject("vibrate");  // restarts the period
  // Now 1499 ms after the first add but only 999 ms after the second, so the member is still
  // there; one more millisecond ends its period.
  advance(999ms);
  EXPECT_TRUE(set.containsObject("vibrate"));
  advance(1ms);
  EXPECT_FALSE(set.containsObject("vibrate"));
  set.addObject("x");
  set.removeObject("x");
  EXPECT_FALSE(set.containsObject("x"));
}

}  // namespace
}  // namespace tolvan
