/*
 * Drives a hand-set network monitor through four status changes and checks what three signals
 * built on it deliver, and that dropping the monitor ends the first of them.
 */
#include "util/ui/KWReachabilitySignals.h"

#include <gtest/gtest.h>

#include "platform/net/Reachability.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

using rx::testing::Recorder;

class KWReachabilitySignalsTest : public platform::testing::PlatformTest {};

TEST_F(KWReachabilitySignalsTest, ChangesReachesAndTheEndOfTheMonitor) {
  using platform::net::NetworkStatus;
  auto monitor = std::make_shared<platform::net::ManualReachability>(NetworkStatus::NotReachable);
  Recorder<bool> all(didChangeReachability(monitor));
  Recorder<bool> reached(didReachNetwork(monitor));
  Recorder<bool> everyReach(didReachNetworkIncludingDuplicates(monitor));
  runUntilIdle();
  EXPECT_TRUE(all->values.empty());  // nothing for the state at the time of the call
  // The step from WiFi to WWAN changes the status but not reachability, so `reached` skips it and
  // ends with 2 values, while `everyReach` counts it and ends with 3.
  for (auto s : {NetworkStatus::ReachableViaWiFi, NetworkStatus::ReachableViaWWAN,
                 NetworkStatus::NotReachable, NetworkStatus::ReachableViaWiFi}) {
    monitor->setStatus(s);
  }
  runUntilIdle();
  EXPECT_EQ(all->values, std::vector<bool>({true, true, false, true}));
  EXPECT_EQ(reached->values.size(), 2u);
  EXPECT_EQ(everyReach->values.size(), 3u);
  // Completion is expected once the test gives up its own reference, so the signals must not keep
  // the monitor alive.
  monitor.reset();
  runUntilIdle();
  EXPECT_TRUE(all->completed);
}

}  // namespace
}  // namespace tolvan
