// The older forum's favourites as a person reaches them in the app: the app
// launches against the devserver's demo world signed in with the demo
// account; the Me tab's forum bar opens Favourites, which lists the demo
// user's favourite threads with their authors, markers and counts; the list
// scrolls to its second page (the loading row shows while the devserver's
// answer is late), pulls to refresh, and a tapped thread opens its page in
// the web page stand-in. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "devserver/Faults.h"
#include "devserver/ForumApi.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumThreadLoadingElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWMeView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWPullToRefresh.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWForumListWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    webPages_ = testing::startWalkthroughWebEngine();
    forum_ = devserver::ForumApi::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForum(devserver::kDemoUID);
    // The older forum is the forum tab of game 8's portal (game 7 has the newer one).
    returningToGame_ = devserver::kDemoSecondGameID;
    launchSignedIn();
  }
  bool endsWithLoadingRow(KWForumThreadListViewController& list) {
    const auto& sections = list.datasource()->rootElement()->sections();
    return !sections.empty() && !sections.back()->rows().empty() &&
           dynamic_cast<KWForumThreadLoadingElement*>(sections.back()->rows().back().get());
  }
  std::shared_ptr<devserver::ForumApi> forum_;
  bool webPages_ = false;
};

TEST_F(KWForumListWalkthroughTest, FavouritesPageTwoRefreshAndAThreadPage) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  settle();
  ASSERT_TRUE(kwPortalPageOf(portal())->meView());
  picture("walkthrough_forum_me_tab");
  tap("Favourites");
  auto* list = waitForTop<KWForumThreadListViewController>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->title(), "Favourites");
  ASSERT_TRUE(runUntil([&] { return list->datasource()->threads().size() == 20; }));
  settle();
  // The first favourites with their authors and counts.
  const auto& first = list->datasource()->threads().front();
  EXPECT_TRUE(driver_->findByText(first.ownerUsername())) << first.ownerUsername();
  EXPECT_TRUE(driver_->findByText(std::to_string(first.viewCount())));
  EXPECT_EQ(list->datasource()->nextBatchState(), KWForumNextBatchStateMore);
  EXPECT_TRUE(list->createThreadBtn()->isHidden());
  // The authors' faces beside their threads, from the avatar CDN the forum names.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, 10004) && testing::walkthroughShowsFace(*driver_, 10005);
  })) << "Chidi's and Dagny's avatars not shown";
  EXPECT_TRUE(testing::walkthroughAvatarServed(server(), 10005));
  picture("walkthrough_forum_favorites");

  // The second page answers late: the loading row ends the list meanwhile.
  server().faults().set("GET", "/api/v2/forums/101/threads",
                        devserver::Fault::delayed(std::chrono::milliseconds(800)));
  for (int i = 0; i < 30 && list->datasource()->nextBatchState() == KWForumNextBatchStateMore; ++i) {
    driver_->drag({187, 560}, {187, 120});
    settle();
  }
  ASSERT_EQ(list->datasource()->nextBatchState(), KWForumNextBatchStateFetching);
  EXPECT_TRUE(endsWithLoadingRow(*list));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  picture("walkthrough_forum_favorites_loading");
  advance(std::chrono::milliseconds(900));
  ASSERT_TRUE(runUntil([&] { return list->datasource()->threads().size() == 25; }));
  settle();
  EXPECT_EQ(list->datasource()->nextBatchState(), KWForumNextBatchStateEnd);
  EXPECT_FALSE(endsWithLoadingRow(*list));
  picture("walkthrough_forum_favorites_page2");
  server().faults().clearAll();

  // Back to the top by the back-to-top pill, then pulled down past the indicator.
  for (int i = 0; i < 10; ++i) {
    advance(std::chrono::milliseconds(200));
    settle();
  }
  ASSERT_FALSE(list->scrollToTop()->isHidden());
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumThreadListViewController::kScrollToTopButtonID));
  for (int i = 0; i < 10; ++i) {
    advance(std::chrono::milliseconds(100));
    settle();
  }
  ASSERT_LE(list->tableView()->contentOffset().y, 0);
  EXPECT_TRUE(list->scrollToTop()->isHidden());
  const size_t before = server().requestLog().count("GET", "/api/v2/forums/101/threads");
  driver_->drag({187, 150}, {187, 450}, 0.5, 20);
  // Let go, the content springs back on the clock and the pull turns into
  // loading; the answer comes over the network and the pull's end runs on the clock.
  ASSERT_TRUE(runUntil([&] {
    advance(std::chrono::milliseconds(10));
    return server().requestLog().count("GET", "/api/v2/forums/101/threads") > before &&
           kwPullToRefreshView(*list->tableView())->state() == KWPullToRefreshStateNormal;
  })) << "offset "
      << list->tableView()->contentOffset().y << " state "
      << kwPullToRefreshView(*list->tableView())->state();
  settle();
  EXPECT_EQ(list->datasource()->threads().size(), 20u) << "the refreshed first page replaced the list";

  // A tapped thread opens its page in the web page stand-in.
  const auto tapped = list->datasource()->threads().front();
  // (The title is one rich-text line with its markers: the row is tapped on its view count.)
  tap(std::to_string(tapped.viewCount()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  EXPECT_NE(page->loadURL().find("/forum/101/article/" + std::to_string(tapped.threadID())),
            std::string::npos)
      << page->loadURL();
  // The page comes from the forum's own address, as the app's requests do.
  if (webPages_) EXPECT_TRUE(testing::waitForLoadedPage(*page, [&] { settle(); }));
  picture("walkthrough_forum_thread_page");
}

}  // namespace
}  // namespace tolvan
