// The signed-in user's own lists of the newer forum as a person reaches
// them: the app launches signed in with the demo account on game 7, whose
// portal has a Forum V2 tab; the Me tab's forum bar opens My Posts with the
// demo's posted threads and drafts; Select ticks a thread and a draft and
// one Delete removes both on the forum; a draft opened in the editor and
// sent becomes a posted thread (its page opens, the draft goes, the posted
// page lists it). Following lists the followed users; Dagny's row opens her
// threads. Favourites lists the demo's favourites without a write button.
// Pictures of each screen go to the UI gallery.
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "devserver/DemoForumProfiles.h"
#include "devserver/DemoForumV2MyThreads.h"
#include "devserver/ForumV2Api.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "forum/screens/KWMyThreadsNavBar.h"
#include "forumv2/editor/screen/ForumV2EditorFunctionBar.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/mythreads/ForumV2MyPostedThreadsViewController.h"
#include "forumv2/mythreads/ForumV2MyThreadsViewController.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/ForumV2ThreadSelectElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWForumButton.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using devserver::kDemoUID;
constexpr uint64_t kMyThreadsForum = 701;

class KWForumV2MyThreadsWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    forum_ = devserver::ForumV2Api::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForums(kDemoUID, devserver::kDemoBlacklistedUID);
    devserver::addDemoForumProfiles(server(), &directory_);
    devserver::addDemoForumV2MyThreads(server(), kDemoUID);
    launchSignedIn();
  }
  void openMeTab() {
    ASSERT_TRUE(portal());
    ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
    settle();
  }
  // Back with the navigation bar's back button, as a person goes.
  void goBack() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    ASSERT_TRUE(nav);
    const auto& left = nav->navigationBar().leftViews();
    ASSERT_FALSE(left.empty());
    ASSERT_TRUE(driver_->tap(*left.front()));
    settle();
  }
  // The demo's threads and drafts on the forum.
  size_t demoThreadsOnForum() {
    size_t n = 0;
    for (uint64_t id = 1; id <= 2000; ++id)
      if (auto t = forum_->thread(kMyThreadsForum, id);
          t && (*t)["author"].value("uid", uint64_t{0}) == kDemoUID)
        ++n;
    return n;
  }
  // Taps the cell of a table's row, as a finger does.
  void tapRow(platform::ui::TableView& table, int64_t section, int64_t row) {
    settle();
    auto* cell = table.cellForRow(platform::ui::IndexPath::forRow(row, section));
    ASSERT_TRUE(cell) << "row " << row << " of section " << section;
    ASSERT_TRUE(driver_->tap(*cell));
    settle();
  }
  static int64_t threadSection(ForumV2MyPostedThreadsViewController& posted) {
    const auto& sections = posted.datasource()->rootElement()->sections();
    for (size_t s = 0; s < sections.size(); ++s)
      for (const auto& row : sections[s]->rows())
        if (dynamic_cast<ForumV2ThreadSelectElement*>(row.get())) return static_cast<int64_t>(s);
    return -1;
  }

  std::shared_ptr<devserver::ForumV2Api> forum_;
};

TEST_F(KWForumV2MyThreadsWalkthroughTest, MyPostsDeleteAndSendADraftFollowingAndFavourites) {
  openMeTab();
  picture("walkthrough_forumv2_me_tab");
  const size_t demoThreads = demoThreadsOnForum();
  ASSERT_EQ(demoThreads, 10u);
  ASSERT_EQ(forum_->drafts(kDemoUID, kMyThreadsForum).size(), 3u);

  // My Posts: the posted threads, newest first, and the drafts.
  tap("My Posts");
  auto* mine = waitForTop<ForumV2MyThreadsViewController>();
  ASSERT_TRUE(mine);
  auto& posted = *mine->postedVC();
  auto& drafts = *mine->draftsVC();
  ASSERT_TRUE(runUntil([&] {
    settle();
    return posted.logic()->threads().size() == demoThreads && drafts.datasource()->drafts().size() == 3;
  }));
  EXPECT_EQ(posted.logic()->threads().front().threadID, devserver::kDemoForumV2KeptThreadID);
  picture("walkthrough_forumv2_my_posts");

  // Select: a thread on the Posted page and a draft on the Drafts page, one Delete.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWMyThreadsNavBar::kRightButtonID));
  settle();
  ASSERT_EQ(mine->mode(), 1u);
  const int64_t section = threadSection(posted);
  ASSERT_GE(section, 0);
  tapRow(*posted.tableView(), section, 1);
  ASSERT_EQ(posted.selectedThreads().size(), 1u);
  const uint64_t tickedThread = posted.selectedThreads()[0].threadID;
  tap("Drafts");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return mine->contentContainer()->contentOffset().x == 375;
  }));
  tapRow(*drafts.tableView(), 0, 0);
  ASSERT_EQ(drafts.selectedDrafts().size(), 1u);
  picture("walkthrough_forumv2_my_posts_selecting");
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2MyThreadsViewController::kDeleteButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return mine->mode() == 0 && !mine->isDeleting();
  }));
  EXPECT_FALSE(forum_->thread(kMyThreadsForum, tickedThread));
  EXPECT_EQ(forum_->drafts(kDemoUID, kMyThreadsForum).size(), 2u);
  EXPECT_EQ(posted.logic()->threads().size(), demoThreads - 1);
  EXPECT_EQ(drafts.datasource()->drafts().size(), 2u);
  picture("walkthrough_forumv2_my_posts_deleted");

  // A draft opened in the editor and sent: its page opens, the draft is gone
  // and the posted page lists the new thread.
  const std::string draftTitle = ForumV2DraftPayload(drafts.datasource()->drafts().front()).title;
  tapRow(*drafts.tableView(), 0, 0);
  auto* editor = waitForTop<ForumV2EditorViewController>();
  ASSERT_TRUE(editor);
  // The category pill names the draft's category once the forum's list of
  // them has come, as a person sees it before sending.
  EXPECT_TRUE(runUntil([&] {
    settle();
    const auto title = editor->functionBar()->catButton()->currentTitle();
    return title && !title->empty();
  }));
  picture("walkthrough_forumv2_draft_in_editor");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return editor->bottomBarView()->sendBtn()->isEnabled();
  }));
  ASSERT_TRUE(driver_->tap(*editor->bottomBarView()->sendBtn()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  EXPECT_NE(page->loadURL().find("f=701"), std::string::npos) << page->loadURL();
  ASSERT_TRUE(runUntil([&] { return forum_->drafts(kDemoUID, kMyThreadsForum).size() == 1; }));
  EXPECT_EQ(demoThreadsOnForum(), demoThreads);
  ASSERT_TRUE(page->navBar() && page->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*page->navBar()->backBtn()));
  ASSERT_EQ(waitForTop<ForumV2MyThreadsViewController>(), mine);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return posted.logic()->threads().size() == demoThreads && drafts.datasource()->drafts().size() == 1;
  }));
  bool listed = false;
  for (const auto& t : posted.logic()->threads()) listed = listed || t.title == draftTitle;
  EXPECT_TRUE(listed) << draftTitle;
  tap("Posted");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return mine->contentContainer()->contentOffset().x == 0;
  }));
  EXPECT_TRUE(driver_->findByText(draftTitle)) << draftTitle;
  picture("walkthrough_forumv2_my_posts_sent");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWMyThreadsNavBar::kBackButtonID));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());

  // Following: the followed users; Dagny's row opens her threads.
  tap("Following");
  auto* following = waitForTop<ForumV2FollowingViewController>();
  ASSERT_TRUE(following);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Dagny") && driver_->findByText("Chidi");
  }));
  picture("walkthrough_forumv2_following");
  tap("Dagny");
  auto* threads = waitForTop<ForumV2UserThreadsViewController>();
  ASSERT_TRUE(threads);
  EXPECT_EQ(threads->forumID(), kMyThreadsForum);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return threads->datasource()->logic()->threads().size() == 9;
  }));
  picture("walkthrough_forumv2_followed_user_threads");
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2UserThreadsViewController::kBackButtonID));
  ASSERT_EQ(waitForTop<ForumV2FollowingViewController>(), following);
  goBack();
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());

  // Favourites: the demo's favourite threads, no write button.
  tap("Favourites");
  auto* favourites = waitForTop<ForumV2ThreadListViewController>();
  ASSERT_TRUE(favourites);
  EXPECT_EQ(favourites->title(), "Favourites");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return favourites->logic()->threads().size() == 5;
  }));
  EXPECT_EQ(favourites->logic()->threads().front().threadID, 44u);
  EXPECT_TRUE(favourites->createThreadBtn()->isHidden());
  picture("walkthrough_forumv2_favorites");
}

}  // namespace
}  // namespace tolvan
