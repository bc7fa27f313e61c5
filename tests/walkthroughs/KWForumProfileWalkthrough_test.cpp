// Forum profiles as a person meets them: the app launches signed in with the
// demo account on game 7; the Me tab's profile row leads to My profile,
// whose game profile row opens the demo's forum profile: the rank band and
// badge, the forum and game figures; the rank's info opens its pop-up; the
// game name opens the chooser between games 7 and 8, and game 8 shows its
// later entry. A stranger found by id (Farida) offers add buddy there; the
// request goes out, and once she accepts the bar goes. Her threads row opens
// her threads under the collapsing header, where an unfollow and a follow
// reach the forum. A user who refuses strangers answers with his message.
// Pictures of each screen go to the UI gallery.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatContactsViewController.h"
#include "contacts/screens/KWContactsViewController.h"
#include "contacts/screens/KWFindBuddyGroupViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoForumProfiles.h"
#include "devserver/ForumV2Api.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "forum/screens/KWForumUserHeaderView.h"
#include "forumv2/profile/ForumProfileHeader.h"
#include "forumv2/profile/ForumProfilePopupDetailViewController.h"
#include "forumv2/profile/ForumProfileViewController.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "store/KWUserVM.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWInputAlertViewController.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/KWSegmentedControl.h"

namespace tolvan {
namespace {

using devserver::kDemoStrangerUID;
using devserver::kDemoUID;

class KWForumProfileWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    forum_ = devserver::ForumV2Api::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForums(kDemoUID, devserver::kDemoBlacklistedUID);
    devserver::addDemoForumProfiles(server(), &directory_);
    launchSignedIn();
  }
  ForumProfileViewController* waitForProfile(uint64_t userID) {
    ForumProfileViewController* screen = nullptr;
    runUntil([&] {
      screen = dynamic_cast<ForumProfileViewController*>(top());
      return screen && screen->userID() == userID && screen->profile();
    });
    settle();
    return screen;
  }
  platform::ui::ViewController* presented() {
    return hub_->manager<KWUIManager>()->frontMostPresentedViewController();
  }
  // Back arrow after back arrow to the portal's home, as a person returns.
  void backToPortal() {
    settle();
    for (auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
         nav && nav->viewControllers().size() > 1;
         nav = hub_->manager<KWUIManager>()->frontMostNavigationController()) {
      auto* from = nav->topViewController();
      ASSERT_TRUE(testing::tapWalkthroughBackArrow(*driver_, nav));
      ASSERT_TRUE(runUntil([&] {
        return hub_->manager<KWUIManager>()->frontMostNavigationController()->topViewController() != from;
      }));
      settle();
    }
  }
  // A user found by id on the contacts tab's find page, then the game profile row of the profile.
  ForumProfileViewController* findAndOpenForumProfile(const std::string& id, uint64_t userID) {
    backToPortal();
    EXPECT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
    settle();
    auto* container = waitForTop<KWChatContactsViewController>();
    if (!container) return nullptr;
    auto& second = *container->segmentControl().buttons().at(1);
    const auto r = second.bounds();
    driver_->tap(second.convertPoint({r.midX(), r.midY()}, nullptr));
    settle();
    EXPECT_TRUE(driver_->tapAccessibilityId(KWContactsViewController::kAddButtonID));
    auto* find = waitForTop<KWFindBuddyGroupViewController>();
    if (!find) return nullptr;
    EXPECT_TRUE(driver_->tapAccessibilityId(KWFindBuddyGroupViewController::kSearchFieldID));
    EXPECT_TRUE(driver_->typeText(id));
    EXPECT_TRUE(driver_->pressReturn());
    settle();
    auto* friendProfile = waitForTop<KWFriendProfileViewController>();
    if (!friendProfile) return nullptr;
    runUntil([&] { return friendProfile->user() && friendProfile->user()->userId == userID; });
    settle();
    tap("Game Profile");
    return waitForProfile(userID);
  }
  // The add-buddy bar's request with a message, sent from the input alert.
  void sendBuddyRequest(ForumProfileViewController& screen) {
    ASSERT_TRUE(driver_->tapAccessibilityId(ForumProfileViewController::kAddBuddyButtonID));
    settle();
    auto* alert = dynamic_cast<KWInputAlertViewController*>(presented());
    ASSERT_TRUE(alert);
    ASSERT_TRUE(driver_->tap(*alert->inputTextField()));
    ASSERT_TRUE(driver_->typeText("Hi from the forum"));
    picture("walkthrough_forum_profile_buddy_request");
    tap("OK");
  }
  std::shared_ptr<devserver::ForumV2Api> forum_;
};

TEST_F(KWForumProfileWalkthroughTest, MeGameProfileRankPopupChooserStrangerThreadsAndFollow) {
  // Me, My profile, the game profile row.
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  settle();
  tap("Demo");
  ASSERT_TRUE(waitForTop<KWMyProfileViewController>());
  tap("Game Profile");
  auto* mine = waitForProfile(kDemoUID);
  ASSERT_TRUE(mine);
  auto& header = *mine->profileHeader();
  EXPECT_EQ(header.lblTitle().text(), "Puzzle Night");
  EXPECT_EQ(header.lblUsername().text(), "Demo");
  EXPECT_EQ(header.lblRank().text(), "Veteran");
  EXPECT_TRUE(driver_->findByText("FORUM STATS"));
  EXPECT_TRUE(driver_->findByText("ID: DemoPuzzler"));
  // One's own profile has no add-buddy bar.
  EXPECT_FALSE(mine->isAddBuddyBarShown());
  picture("walkthrough_forum_profile");
  // The game record's rows below: a scroll brings them up.
  driver_->drag({187, 600}, {187, 350});
  settle();
  EXPECT_TRUE(driver_->findByText("53.3%"));
  picture("walkthrough_forum_profile_record");

  // The rank's info: the veteran rank's pop-up; its close button is the way out.
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumProfileHeader::kInfoButtonID));
  settle();
  auto* popup = dynamic_cast<ForumProfilePopupDetailViewController*>(presented());
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->isGeneral());
  EXPECT_TRUE(driver_->findByText("Veteran"));
  picture("walkthrough_forum_profile_rank_popup");
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumProfilePopupDetailViewController::kDismissButtonID));
  settle();
  EXPECT_FALSE(presented() && dynamic_cast<ForumProfilePopupDetailViewController*>(presented()));

  // The chooser between games 7 and 8: game 8 shows its later entry.
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumProfileHeader::kTitleButtonID));
  settle();
  ASSERT_TRUE(dynamic_cast<KWPopoverController*>(presented()));
  picture("walkthrough_forum_profile_chooser");
  tap("Star Racers");
  ASSERT_TRUE(runUntil([&] { return header.lblTitle().text() == "Star Racers"; }));
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_FALSE(dynamic_cast<KWPopoverController*>(presented()));
  EXPECT_TRUE(driver_->findByText("ID: DemoRacer"));
  EXPECT_TRUE(driver_->findByText("50.0%"));
  EXPECT_EQ(header.lblRank().text(), "No rank");
  picture("walkthrough_forum_profile_game_8");

  // The stranger found by id: her forum profile offers add buddy.
  auto* farida = findAndOpenForumProfile("10007", kDemoStrangerUID);
  ASSERT_TRUE(farida);
  EXPECT_TRUE(farida->isAddBuddyBarShown());
  EXPECT_TRUE(driver_->findByText("Add Buddy"));
  // Her face, from the avatar CDN her game profile names.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, kDemoStrangerUID);
  })) << "Farida's avatar not shown";
  EXPECT_TRUE(testing::walkthroughAvatarServed(server(), kDemoStrangerUID));
  picture("walkthrough_forum_profile_stranger");
  sendBuddyRequest(*farida);
  ASSERT_TRUE(runUntil([&] { return !directory_.pendingBuddyRequests().empty(); }));
  EXPECT_EQ(directory_.pendingBuddyRequests().back().to, kDemoStrangerUID);
  EXPECT_EQ(directory_.pendingBuddyRequests().back().message, "Hi from the forum");
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Buddy request sent") != nullptr; }));
  // She accepts: the record turns to a buddy's and the bar goes.
  ASSERT_TRUE(directory_.acceptBuddyRequest(kDemoUID, kDemoStrangerUID));
  ASSERT_TRUE(runUntil([&] { return !farida->isAddBuddyBarShown(); }));
  settle();
  EXPECT_TRUE(farida->addBuddyView().isHidden());
  advance(std::chrono::seconds(3));
  settle();
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*farida->view()));
  picture("walkthrough_forum_profile_new_buddy");

  // Her threads under the collapsing header; the demo follows her: an
  // unfollow, then a follow, each reaching the forum.
  tap("Threads");
  auto* threads = waitForTop<ForumV2UserThreadsViewController>();
  ASSERT_TRUE(threads);
  EXPECT_EQ(threads->forumID(), 701u);
  auto& userHeader = *threads->headerView();
  ASSERT_TRUE(runUntil([&] { return userHeader.lblFollowerCount().text() == "2"; }));
  ASSERT_TRUE(runUntil([&] { return userHeader.lblThreadCount().text() == "9"; }));
  EXPECT_TRUE(userHeader.btnFollow().followed());
  picture("walkthrough_forumv2_user_threads");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumUserHeaderView::kFollowButtonID));
  ASSERT_TRUE(runUntil([&] { return forum_->followees(kDemoUID).count(kDemoStrangerUID) == 0; }));
  EXPECT_EQ(userHeader.lblFollowerCount().text(), "1");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumUserHeaderView::kFollowButtonID));
  ASSERT_TRUE(runUntil([&] { return forum_->followees(kDemoUID).count(kDemoStrangerUID) == 1; }));
  EXPECT_EQ(userHeader.lblFollowerCount().text(), "2");
  // A scroll collapses the header under the title bar.
  driver_->drag({187, 500}, {187, 380});
  settle();
  EXPECT_GT(threads->topBarProgression(), 0);
  picture("walkthrough_forumv2_user_threads_collapsed");

  // A user who refuses strangers: his message, the bar stays.
  auto* admin = findAndOpenForumProfile("10020", 10020);
  ASSERT_TRUE(admin);
  sendBuddyRequest(*admin);
  ASSERT_TRUE(runUntil([&] {
    return driver_->findByText("Forum admin does not accept buddy requests from strangers.") != nullptr;
  }));
  EXPECT_TRUE(admin->isAddBuddyBarShown());
  picture("walkthrough_forum_profile_stranger_refused");
}

}  // namespace
}  // namespace tolvan
