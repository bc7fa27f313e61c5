// The forum's own threads and followed users as a person reaches them: the
// app launches against the devserver's demo world signed in with the demo
// account; the Me tab's My Posts lists the demo user's posted threads and,
// in the second tab, his drafts (a tap opens the editor's stand-in); Select
// ticks a row in each tab and one Delete removes both. Following lists the
// two users the demo account follows with signatures and active times; one
// opens that user's threads under a header that collapses as the list
// scrolls, and unfollowing changes the count at once. Pictures of each step
// go to the UI gallery.
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "devserver/ForumApi.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumMyThreadsViewController.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumUserHeaderView.h"
#include "forum/screens/KWForumUserThreadsViewController.h"
#include "forum/screens/KWForumUserViewController.h"
#include "forum/screens/KWMyThreadsNavBar.h"
#include "forum/screens/KWMyThreadsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWMeView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

class KWForumUsersWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    forum_ = devserver::ForumApi::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForum(devserver::kDemoUID);
    // The older forum is the forum tab of game 8's portal (game 7 has the newer one).
    returningToGame_ = devserver::kDemoSecondGameID;
    launchSignedIn();
  }
  void openMeTab() {
    ASSERT_TRUE(portal());
    ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
    settle();
  }
  // Taps the first visible row of a table, as a finger does.
  void tapFirstRow(platform::ui::TableView& table) {
    settle();
    auto* cell = table.cellForRow(
        platform::ui::IndexPath::forRow(0, static_cast<int64_t>(table.numberOfSections() - 1)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver_->tap(*cell));
    settle();
  }
  std::shared_ptr<devserver::ForumApi> forum_;
};

TEST_F(KWForumUsersWalkthroughTest, MyPostsBothTabsSelectAndDelete) {
  openMeTab();
  tap("My Posts");
  auto* screen = waitForTop<KWMyThreadsViewController>();
  ASSERT_TRUE(screen);
  auto posted = [&] { return screen->postedVC()->datasourceForCurrentMode()->threads().size(); };
  auto drafts = [&] { return screen->draftsVC()->datasourceForCurrentMode()->threads().size(); };
  // The list of the current mode has its server page (a cached first batch shows before it, and the page's
  // rows replace those rows and their ticks).
  // A list starts out not fetching at all: only the applied first page counts.
  auto loaded = [&](KWForumThreadListDatasource& list) {
    return list.fetchedFirstBatch() && list.nextBatchState() != KWForumNextBatchStateFetching;
  };
  ASSERT_TRUE(runUntil([&] { return posted() == 9 && drafts() == 2; }));
  settle();
  EXPECT_TRUE(driver_->findByText("Select"));
  picture("walkthrough_forum_my_posts");

  tap("Drafts");
  EXPECT_TRUE(driver_->findByText("Draft: team recruitment"));
  picture("walkthrough_forum_my_drafts");
  // A draft opens in the editor's stand-in; back returns to the tabs.
  tapFirstRow(*screen->draftsVC()->tableView());
  auto* draftEditor = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(draftEditor);
  picture("walkthrough_forum_draft_editor");
  ASSERT_TRUE(driver_->tap(*draftEditor->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWMyThreadsViewController>());

  // Select ticks a draft here and a thread in the posted tab; one Delete removes both.
  tap("Select");
  EXPECT_EQ(screen->mode(), KWMyThreadsModeSelect);
  ASSERT_TRUE(
      runUntil([&] { return drafts() == 2 && loaded(*screen->draftsVC()->datasourceForCurrentMode()); }));
  settle();
  tapFirstRow(*screen->draftsVC()->tableView());
  tap("Posted");
  ASSERT_TRUE(
      runUntil([&] { return posted() == 9 && loaded(*screen->postedVC()->datasourceForCurrentMode()); }));
  settle();
  tapFirstRow(*screen->postedVC()->tableView());
  EXPECT_EQ(screen->draftsVC()->selectedThreads().size(), 1u);
  EXPECT_EQ(screen->postedVC()->selectedThreads().size(), 1u);
  picture("walkthrough_forum_my_posts_select");
  const size_t before = server().requestLog().count("DELETE", "/api/v2/forums/101/threads");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWMyThreadsViewController::kDeleteButtonID));
  ASSERT_TRUE(runUntil([&] { return screen->mode() == KWMyThreadsModeList; }));
  ASSERT_TRUE(runUntil([&] { return posted() == 8 && drafts() == 1; }));
  EXPECT_GT(server().requestLog().count("DELETE", "/api/v2/forums/101/threads"), before);
  EXPECT_EQ(forum_->drafts(devserver::kDemoUID, 101).size(), 1u);
  picture("walkthrough_forum_my_posts_deleted");
}

TEST_F(KWForumUsersWalkthroughTest, FollowingAUsersThreadsAndUnfollow) {
  openMeTab();
  tap("Following");
  auto* list = waitForTop<KWForumUserViewController>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->followees() && list->followees()->size() == 2; }));
  settle();
  EXPECT_TRUE(driver_->findByText("Aino"));
  EXPECT_TRUE(driver_->findByText("Chidi"));
  EXPECT_TRUE(driver_->findByText("Player of the forum since season 7"));
  // Their faces, from the avatar CDN the forum names.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, 10002) && testing::walkthroughShowsFace(*driver_, 10004);
  })) << "Aino's and Chidi's avatars not shown";
  EXPECT_TRUE(testing::walkthroughAvatarServed(server(), 10002));
  picture("walkthrough_forum_following");

  tap("Aino");
  auto* page = waitForTop<KWForumUserThreadsViewController>();
  ASSERT_TRUE(page);
  auto& header = *page->header();
  ASSERT_TRUE(runUntil([&] { return header.lblFollowerCount().text() == "12"; }));
  ASSERT_TRUE(runUntil([&] { return header.lblThreadCount().text() == "9"; }));
  settle();
  picture("walkthrough_forum_user_threads");

  // Scrolling up first collapses the header under the top bar.
  driver_->drag({187, 500}, {187, 440}, 0.3, 6);
  settle();
  EXPECT_GT(page->topBarProgression(), 0);
  EXPECT_LT(page->topBarProgression(), 1);
  EXPECT_DOUBLE_EQ(page->tableView()->contentOffset().y, 0);
  driver_->drag({187, 560}, {187, 200}, 0.3, 12);
  settle();
  EXPECT_DOUBLE_EQ(page->topBarProgression(), 1);
  picture("walkthrough_forum_user_threads_collapsed");
  // Pulling down brings it back before the list moves.
  for (int i = 0; i < 4 && page->topBarProgression() > 0; ++i) {
    driver_->drag({187, 200}, {187, 560}, 0.3, 12);
    settle();
    advance(std::chrono::milliseconds(600));
    settle();
  }
  EXPECT_DOUBLE_EQ(page->topBarProgression(), 0);

  // The demo account follows Aino: Unfollow changes the count at once.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumUserHeaderView::kFollowButtonID));
  EXPECT_EQ(header.lblFollowerCount().text(), "11");
  ASSERT_TRUE(runUntil([&] { return forum_->followees(devserver::kDemoUID).count(10002) == 0; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumUserHeaderView::kFollowButtonID));
  EXPECT_EQ(header.lblFollowerCount().text(), "12");
  ASSERT_TRUE(runUntil([&] { return forum_->followees(devserver::kDemoUID).count(10002) == 1; }));
  picture("walkthrough_forum_user_threads_follow");
}

}  // namespace
}  // namespace tolvan
