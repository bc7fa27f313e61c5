// The comments as the app assembles them: after the demo account signs in
// through the app's entry point, the comment manager's first unread poll
// (at the messenger's launch) finds game 7's unread comment notifications
// on the devserver and sets the game's comment red dot.
#include <gtest/gtest.h>

#include "comments/KWCommentManager.h"
#include "devserver/CommentService.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "notifications/KWRedDotManager.h"

namespace tolvan::testing {
namespace {

class KWCommentsHubTest : public KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    auto comments = devserver::CommentService::of(server());
    ASSERT_TRUE(comments);
    comments->addDemo(devserver::kDemoUID);
  }
};

TEST_F(KWCommentsHubTest, TheFirstPollAfterTheDemoLoginSetsGameSevensCommentRedDot) {
  launchSignedIn();
  const std::string dot = KWRedDotManager::gameRedDotIDForGameID(7);
  ASSERT_TRUE(runUntil([&] {
    auto redDots = hub_->manager<KWRedDotManager>();
    return redDots && redDots->shouldShowRedDotWithId(dot);
  })) << "no red dot "
      << dot;
  auto comments = hub_->manager<KWCommentManager>();
  ASSERT_TRUE(comments);
  EXPECT_TRUE(comments->isPollingForUnread());
  auto record = comments->unreadCountByRegionForGameID(7);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->unreadCount, 5u);
  EXPECT_EQ(comments->unreadCountByRegionAfterRedDotForGameID(7), 5u);
  // The poll went to the comment service over TLS with the login's own key.
  auto request = server().requestLog().last("POST", "/api/notifications/game/unread/get/");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->service, "https");
  EXPECT_EQ(messenger().sessionKeyUser(request->cookies()["session_key"]), devserver::kDemoUID);
}

}  // namespace
}  // namespace tolvan::testing
