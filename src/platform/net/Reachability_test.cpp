#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

class ReachabilityTest : public platform::testing::PlatformTest {};

TEST_F(ReachabilityTest, ChangesReachSubscribersUntilTheyLetGo) {
  auto reachability = std::make_shared<ManualReachability>(NetworkStatus::NotReachable);
  Reachability::setShared(reachability);
  std::vector<NetworkStatus> seen;
  auto observation = Reachability::shared()->observe([&](NetworkStatus s) { seen.push_back(s); });
  EXPECT_FALSE(Reachability::shared()->isReachable());

  reachability->setStatus(NetworkStatus::ReachableViaWiFi);
  reachability->setStatus(NetworkStatus::ReachableViaWiFi);  // no change, no call
  reachability->setStatus(NetworkStatus::NotReachable);
  EXPECT_EQ(seen, (std::vector<NetworkStatus>{NetworkStatus::ReachableViaWiFi, NetworkStatus::NotReachable}));

  observation.reset();
  reachability->setStatus(NetworkStatus::ReachableViaWWAN);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(reachability->isReachable());
  Reachability::setShared(nullptr);
}

TEST_F(ReachabilityTest, AnObserverMayEndObservationsFromItsCallback) {
  ManualReachability reachability;
  Subscription second;
  int firstCalls = 0;
  int secondCalls = 0;
  auto first = reachability.observe([&](NetworkStatus) {
    ++firstCalls;
    second.reset();
  });
  second = reachability.observe([&](NetworkStatus) { ++secondCalls; });
  reachability.setStatus(NetworkStatus::NotReachable);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
}

// Where the kernel's announcements can be watched the monitor sets no timer
// (an idle app is not woken to look at unchanged interfaces); else it polls
// on the platform clock. Either way its first status is what the interfaces
// say, and ending it leaves nothing scheduled.
TEST_F(ReachabilityTest, TheInterfaceMonitorFollowsAnnouncementsOrPollsOnThePlatformClock) {
  auto monitor = InterfaceReachability::start(2s);
  EXPECT_EQ(monitor->status(), InterfaceReachability::currentInterfaceStatus());
  EXPECT_EQ(loop().nextTimerDue().has_value(), !monitor->isWatchingAnnouncements());
  advance(2s);  // a steady state stays as it was
  loop().runOnce(0s);
  EXPECT_EQ(monitor->status(), InterfaceReachability::currentInterfaceStatus());
  monitor.reset();
  EXPECT_FALSE(loop().nextTimerDue().has_value());
  loop().runOnce(0s);  // the socket is no longer watched
}

}  // namespace
}  // namespace platform::net
