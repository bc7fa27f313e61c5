/*
 * Drives timers and timer signals by advancing the fixture's clock, so exact moments can be
 * checked without real waiting. The motion service is tested apart from that, with a fake manager
 * whose stored handler the test calls itself.
 */
#include "util/KWWeakTimer.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "util/KWTimerSignals.h"
#include "util/RZMotionService.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class TimersTest : public platform::testing::PlatformTest {};

TEST_F(TimersTest, WeakTimerBlockRunsOnceAndCanBeCancelled) {
  int calls = 0;
  auto t = KWWeakTimer::scheduledTimerWithTimeInterval(5, false, [&] { ++calls; });
  // The interval is in seconds, so 4999 ms stops one millisecond short of the tick and the next
  // step of 1 ms reaches it.
  advance(4999ms);
  EXPECT_EQ(calls, 0);
  advance(1ms);
  EXPECT_EQ(calls, 1);
  advance(10s);
  EXPECT_EQ(calls, 1);
  auto cancelled = KWWeakTimer::scheduledTimerWithTimeInterval(5, false, [&] { ++calls; });
  cancelled->invalidate();
  advance(10s);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimersTest, TargetedTimerStopsOnceTheTargetIsGone) {
  auto target = std::make_shared<int>(1);
  int calls = 0;
  platform::Timer* seen = nullptr;
  auto t = WeakTimer::scheduledTimerWithTimeInterval(1, target, true, [&](platform::Timer& timer) {
    ++calls;
    seen = &timer;
  });
  advance(2s);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, t.get());  // the action receives the firing timer
  target.reset();
  // The third tick finds the target expired: it invalidates the timer instead of running the
  // action, so the count stays at 2.
  advance(1s);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(t->isValid());
}

TEST_F(TimersTest, TimerSignals) {
  {
    rx::testing::Recorder<rx::Unit> r(sig_dispatchTimerWithInterval(1, true));
    EXPECT_EQ(r->values.size(), 1u);  // synchronously
    EXPECT_EQ(sig_timersCount(), 1u);
    runUntilIdle();
    EXPECT_EQ(r->values.size(), 2u);  // right after, on the main loop
    advance(1s);
    EXPECT_EQ(r->values.size(), 3u);
  }
  // Leaving the block destroyed the recorder and with it the subscription, which has to give the
  // timer back.
  EXPECT_EQ(sig_timersCount(), 0u);
  {
    rx::testing::Recorder<rx::Unit> r(sig_scheduledTimerWithInterval(1, false, false));
    EXPECT_EQ(sig_proxyDelegatesCount(), 1u);
    advance(999ms);
    EXPECT_TRUE(r->values.empty());
    // Five more seconds would hold several further ticks, so a single value shows that the signal
    // does not repeat.
    advance(5s);
    EXPECT_EQ(r->values.size(), 1u);
    r.subscription().dispose();
    // Checked while the recorder still exists, so it is the explicit dispose that releases the
    // delegate, not the recorder's destructor.
    EXPECT_EQ(sig_proxyDelegatesCount(), 0u);
  }
  rx::testing::Recorder<rx::Unit> rep(sig_repeatedScheduledTimerWithInterval(1, false));
  advance(3s);
  EXPECT_EQ(rep->values.size(), 3u);
  rep.subscription().dispose();
  advance(3s);
  EXPECT_EQ(rep->values.size(), 3u);
}

// Being active is derived from holding a handler: stopping clears it, and a later start is needed
// to become active again.
struct FakeMotion : MotionManager {
  int starts = 0;
  double interval = 0;
  Handler handler;
  bool isDeviceMotionActive() const override { return bool(handler); }
  void setDeviceMotionUpdateInterval(double s) override { interval = s; }
  void startDeviceMotionUpdates(Handler h) override {
    ++starts;
    handler = std::move(h);
  }
  void stopDeviceMotionUpdates() override { handler = nullptr; }
};

TEST(RZMotionService, StartsOnceAndFansOut) {
  EXPECT_EQ(RZMotionService::sharedInstance(), nullptr);
  auto fake = std::make_unique<FakeMotion>();
  // Taken before the move, because the test still needs the fake after handing over its ownership;
  // the pointer is good only while the service keeps the object.
  FakeMotion* m = fake.get();
  RZMotionService service(std::move(fake));
  EXPECT_EQ(m->interval, 0.1);
  service.startUpdates();
  EXPECT_EQ(m->starts, 1);
  std::vector<int> order;
  service.registerDeviceMotionHandler([&](const auto&, const auto&) { order.push_back(1); });
  service.registerDeviceMotionHandler([&](const auto&, const auto&) { order.push_back(2); });
  // Plays the part of the hardware with one sample and no error. The order is checked straight
  // afterwards, so both handlers must run within this call, in the order they registered.
  m->handler(DeviceMotion{}, std::nullopt);
  EXPECT_EQ(order, std::vector<int>({1, 2}));
  service.didEnterBackground();
  EXPECT_FALSE(m->isDeviceMotionActive());
  service.didBecomeActive();
  // One start came from startUpdates and one from the return to the foreground; registering two
  // handlers added none.
  EXPECT_EQ(m->starts, 2);
}

}  // namespace
}  // namespace tolvan
