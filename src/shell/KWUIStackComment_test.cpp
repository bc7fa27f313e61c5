// The stacks' comment navigation: a user gets a new screen of the comments'
// route per subscription, sent once it shows; a guest gets the guest login
// for the lists and the notifications, and the reply composer fails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "hub/KWSession.h"
#include "platform/ui/NavigationController.h"
#include "rx/SignalTesting.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIStack.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// Registers plain screens under the four comment routes and records each request, so the tests can
// check which parameters a navigation passed without the real comment screens.
class KWUIStackCommentTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    for (const char* route : {KWUIStack::kCommentListRoute, KWUIStack::kCommentReplyListRoute,
                              KWUIStack::kCommentReplyComposerRoute, KWUIStack::kCommentNotifRoute}) {
      // `route` is captured by value because the loop variable is gone by the time a screen is
      // made.
      ui->routes().addScreen(route, [this, route](const nlohmann::json& params) {
        made.push_back({route, params});
        return KWViewController::make<KWViewController>();
      });
    }
  }
  // One entry per screen made, in order of creation; the test relies on that order when it indexes
  // them.
  std::vector<std::pair<std::string, nlohmann::json>> made;
};

TEST_F(KWUIStackCommentTest, UsersGetANewScreenPerSubscriptionAndGuestsTheLogin) {
  resetIn(KWSessionTypeUser);
  auto list = ui->navigateToCommentListWithThreadID("sg_7_forum_1045", 101);
  EXPECT_TRUE(made.empty());  // nothing until subscribed
  // One signal is subscribed twice on purpose: each recorder must cause its own screen.
  rx::testing::Recorder<rx::Unit> first(list);
  settle();
  rx::testing::Recorder<rx::Unit> second(list);
  settle();
  ASSERT_EQ(made.size(), 2u);
  // The literal 101 is signed and the stored forum ID unsigned; json compares integers by value,
  // so they match.
  EXPECT_EQ(made[0].second, (nlohmann::json{{"threadID", "sg_7_forum_1045"}, {"forumID", 101}}));
  EXPECT_EQ(first->values.size(), 1u);
  EXPECT_TRUE(first->completed);
  EXPECT_EQ(second->values.size(), 1u);
  // The controller already there plus the two pushed lists make three.
  EXPECT_EQ(ui->frontMostNavigationController()->viewControllers().size(), 3u);

  rx::testing::Recorder<rx::Unit> replies(
      ui->navigateToCommentReplyListWithThreadID("sg_7_forum_1045", 5020));
  rx::testing::Recorder<rx::Unit> composer(
      ui->navigateToCommentReplyForThreadID("sg_7_forum_1045", 5020, "Aino"));
  rx::testing::Recorder<rx::Unit> notifs(ui->navigateToCommentNotifWithGameID(7));
  settle();
  // Two lists and three further navigations make five, so entries 2 to 4 are the replies, the
  // composer and the notifications.
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[2].second, (nlohmann::json{{"threadID", "sg_7_forum_1045"}, {"commentID", 5020}}));
  EXPECT_EQ(made[3].second,
            (nlohmann::json{{"threadID", "sg_7_forum_1045"}, {"commentID", 5020}, {"username", "Aino"}}));
  EXPECT_EQ(made[4].second, (nlohmann::json{{"gameID", 7}}));
  EXPECT_EQ(composer->values.size(), 1u);

  resetIn(KWSessionTypeGuest);
  // Drops the user session's entries, so the final emptiness check speaks for the guest's calls
  // alone.
  made.clear();
  rx::testing::Recorder<rx::Unit> guestList(
      ui->navigateToCommentListWithThreadID("sg_7_forum_1045", std::nullopt));
  settle();
  // The guest login is presented inside a navigation controller of its own, so the login screen is
  // looked for on top of that one.
  auto* presented = dynamic_cast<platform::ui::NavigationController*>(ui->frontMostPresentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(dynamic_cast<KWGuestLoginRememberViewController*>(presented->topViewController()));
  // The value has arrived while the login is still up.
  EXPECT_EQ(guestList->values.size(), 1u);
  // Takes the list's login down before the composer case begins.
  presented->presentingViewController()->dismissViewController(false);
  settle();
  rx::testing::Recorder<rx::Unit> guestComposer(
      ui->navigateToCommentReplyForThreadID("sg_7_forum_1045", 5020, ""));
  settle();
  ASSERT_TRUE(guestComposer->error);
  EXPECT_EQ(*guestComposer->error, KWErrorUtility::wrongSessionError());
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(ui->frontMostPresentedViewController()->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace tolvan
