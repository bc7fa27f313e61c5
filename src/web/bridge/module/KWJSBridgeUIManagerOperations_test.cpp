// The bridge's Forum V2 user pages are the newer forum's profile routes,
// opened with the request's user; a request without its user (or user id),
// or a hub where no feature offers the route, opens nothing and completes
// without a value, so the page hears "error_unknown".
#include "web/bridge/module/KWJSBridgeUIManagerOperations.h"

#include <gtest/gtest.h>

#include "forum/KWForumUser.h"
#include "ports/KWForumV2ProfileRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/UIManagerTestFixture.h"

namespace tolvan {
namespace {

class KWJSBridgeUIManagerOperationsTest : public testing::UIManagerTest {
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

TEST_F(KWJSBridgeUIManagerOperationsTest, ForumV2UserPagesOpenTheProfileRoutesOnlyWithTheirUser) {
  KWJSBridgeUIManagerOperations operations(hub);
  KWForumUser user{.uid = 10002, .name = "Dagny", .avatar = "https://cdn.test/d.png", .signature = "hi"};
  // No profile feature in the assembly: nothing opens.
  EXPECT_EQ(outcome(operations.navigateToForumV2UserProfile(10002)), "empty");
  EXPECT_EQ(outcome(operations.navigateToForumV2UserThreadsWithForumID(101, user)), "empty");

  std::vector<uint64_t> profiles;
  std::vector<KWForumV2UserThreadsParams> threads;
  ui->routes().add(kKWForumV2UserProfileRoute, [&](const KWForumV2ProfileParams& params) {
    profiles.push_back(params.userID);
    return rx::Signal<rx::Unit>::just(rx::Unit());
  });
  ui->routes().add(kKWForumV2UserThreadsRoute, [&](const KWForumV2UserThreadsParams& params) {
    threads.push_back(params);
    return rx::Signal<rx::Unit>::just(rx::Unit());
  });
  EXPECT_EQ(outcome(operations.navigateToForumV2UserProfile(10002)), "value");
  EXPECT_EQ(outcome(operations.navigateToForumV2UserThreadsWithForumID(101, user)), "value");
  EXPECT_EQ(profiles, std::vector<uint64_t>{10002});
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0].forumID, 101u);
  EXPECT_EQ(threads[0].userID, 10002u);
  EXPECT_EQ(threads[0].name, "Dagny");
  EXPECT_EQ(threads[0].avatar, "https://cdn.test/d.png");
  EXPECT_EQ(threads[0].signature, "hi");

  // Bad requests: no user id, no user.
  EXPECT_EQ(outcome(operations.navigateToForumV2UserProfile(0)), "empty");
  EXPECT_EQ(outcome(operations.navigateToForumV2UserThreadsWithForumID(101, std::nullopt)), "empty");
  EXPECT_EQ(profiles.size(), 1u);
  EXPECT_EQ(threads.size(), 1u);
}

}  // namespace
}  // namespace tolvan
