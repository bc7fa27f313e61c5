// The bridge's Forum V2 user pages go to the newer forum's profile
// navigation; a request without its user (or user id) opens nothing and
// completes without a value, so the page hears "error_unknown".
#include "web/bridge/module/KWJSBridgeUIManagerOperations.h"

#include <gtest/gtest.h>

#include "forum/KWForumUser.h"
#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

class KWJSBridgeUIManagerOperationsTest : public platform::testing::PlatformTest {
 protected:
  // How the operation's signal ended: "value", "error" or "empty".
  std::string outcome(const rx::Signal<rx::Unit>& signal) {
    std::string result = "pending";
    signal
        .subscribe([&](const rx::Unit&) { result = "value"; },
                   [&](const platform::Error&) { result = "error"; },
                   [&] {
                     if (result == "pending") result = "empty";
                   })
        .detach();
    runUntilIdle();
    return result;
  }
};

TEST_F(KWJSBridgeUIManagerOperationsTest, ForumV2UserPagesGoToTheProfileNavigationOnlyWithTheirUser) {
  auto hub = KWTestHub::create();
  KWJSBridgeUIManagerOperations operations(hub);
  KWForumUser user;
  user.uid = 10002;
  // No profile navigation in the assembly: nothing opens.
  EXPECT_EQ(outcome(operations.navigateToForumV2UserProfile(10002)), "empty");

  // With it, the navigation is asked (here it has no stack to push on, so it fails).
  hub->ports().provide<KWForumV2ProfileNavigation>(std::make_shared<KWForumV2ProfileNavigation>(hub));
  EXPECT_EQ(outcome(operations.navigateToForumV2UserProfile(10002)), "error");
  EXPECT_EQ(outcome(operations.navigateToForumV2UserThreadsWithForumID(101, user)), "error");
  // Bad requests: no user id, no user.
  EXPECT_EQ(outcome(operations.navigateToForumV2UserProfile(0)), "empty");
  EXPECT_EQ(outcome(operations.navigateToForumV2UserThreadsWithForumID(101, std::nullopt)), "empty");
}

}  // namespace
}  // namespace tolvan
