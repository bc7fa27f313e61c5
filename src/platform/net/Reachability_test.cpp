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

TEST_F(ReachabilityTest, TheInterfaceMonitorPollsOnThePlatformClock) {
  auto monitor = InterfaceReachability::start(2s);
  EXPECT_EQ(monitor->status(), InterfaceReachability::currentInterfaceStatus());
  EXPECT_TRUE(loop().nextTimerDue().has_value());
  advance(2s);  // a poll runs without changing a steady state
  EXPECT_EQ(monitor->status(), InterfaceReachability::currentInterfaceStatus());
  monitor.reset();
  EXPECT_FALSE(loop().nextTimerDue().has_value());
}

}  // namespace
}  // namespace platform::net
