// The newer forum as a person meets it on the game portal: the app launches
// signed in with the demo account on game 7, whose portal has a Forum V2 tab;
// the Forum tab shows forum 701's latest threads under the stickies and the
// topic card, an author's face beside their thread; the
// recommended and trending tabs show their own lists; a category narrows the
// list; scrolling pages; a pull refreshes from the first page; search lists
// the matches of a typed text; a tapped row opens its thread's page and the
// write button, once the demo's status came, opens the editor. Pictures of
// each screen go to the UI gallery.
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "devserver/ForumV2Api.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/screens/ForumV2SearchViewController.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/ForumV2TopBar.h"
#include "forumv2/screens/ForumV2TopBarButton.h"
#include "forumv2/screens/ForumV2ViewController.h"
#include "forumv2/screens/KWRCTForumV2ViewWrapper.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWPullToRefresh.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

constexpr const char* kForumV2Threads = "/api/forum/forums/701/threads";

class KWForumV2PortalWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    auto api = devserver::ForumV2Api::of(server());
    ASSERT_TRUE(api);
    api->addDemoForums(devserver::kDemoUID, devserver::kDemoBlacklistedUID);
    webPages_ = testing::startWalkthroughWebEngine();
    launchSignedIn();
  }
  bool webPages_ = false;
  ForumV2ViewController* forumScreen() {
    auto* wrapper = dynamic_cast<KWRCTForumV2ViewWrapper*>(kwPortalPageOf(portal())->forumView().get());
    return wrapper ? wrapper->forumVC().get() : nullptr;
  }
  ForumV2ThreadListViewController* shownList() {
    auto* forum = forumScreen();
    return forum ? dynamic_cast<ForumV2ThreadListViewController*>(forum->currentVC().get()) : nullptr;
  }
  std::optional<ForumV2SortBy> shownOrder() {
    auto* list = shownList();
    if (!list) return std::nullopt;
    return std::get<ForumV2ThreadListType::List>(list->logic()->type().value).orderBy;
  }
  // Taps the sort tab titled `title`, first swiping the tab row as a person
  // would while the tab is scrolled out of sight.
  void tapTab(const std::string& title) {
    auto& bar = *forumScreen()->topBar();
    auto& scroll = bar.scrollView();
    for (int i = 0; i < 6; ++i) {
      settle();
      const ForumV2TopBarButton* tab = nullptr;
      for (const auto& b : bar.buttons())
        if (b->lblViewType().text() == title) tab = b.get();
      ASSERT_TRUE(tab) << title;
      const double offset = scroll.contentOffset().x, width = scroll.frame().width();
      if (tab->frame().minX() >= offset - 0.5 && tab->frame().maxX() <= offset + width + 0.5) break;
      const auto row = scroll.convertRect(scroll.bounds(), nullptr);
      const double y = row.midY(), dx = tab->frame().minX() < offset ? width * 0.8 : -width * 0.8;
      driver_->drag({row.midX() - dx / 2, y}, {row.midX() + dx / 2, y});
    }
    tap(title);
  }
  bool listLoaded() {
    auto* list = shownList();
    return list && list->datasource()->fetchedFirstBatch() && !list->logic()->threads().empty() &&
           list->datasource()->nextBatchState() != ForumV2NextBatchState::fetching;
  }
};

TEST_F(KWForumV2PortalWalkthroughTest, SortTabsPagingAndPullToRefresh) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  ASSERT_TRUE(forumScreen());
  EXPECT_EQ(forumScreen()->opts()->forumID(), 701u);
  EXPECT_EQ(forumScreen()->opts()->gameID(), 7u);
  EXPECT_EQ(shownOrder(), ForumV2SortBy::commentTime);
  // The stickies and the topic come with answers of their own: a loaded
  // machine shows them after the first page.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return listLoaded() && driver_->findByText("Forum rules") &&
           driver_->findByText("This week: show us your best play");
  })) << "the stickies or the topic never showed";
  EXPECT_TRUE(driver_->findByText("Aino") || driver_->findByText("Farida") || driver_->findByText("demo"));
  // Farida's face beside her thread, from the avatar CDN the forum names.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, devserver::kDemoStrangerUID);
  })) << "Farida's avatar not shown";
  EXPECT_TRUE(testing::walkthroughAvatarServed(server(), devserver::kDemoStrangerUID));
  picture("walkthrough_forumv2_latest");

  tapTab("Recommended");
  EXPECT_EQ(shownOrder(), ForumV2SortBy::pureRecommend);
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  EXPECT_FALSE(driver_->findByText("This week: show us your best play"));
  picture("walkthrough_forumv2_recommended");
  tapTab("Trending");
  EXPECT_EQ(shownOrder(), ForumV2SortBy::trend);
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  picture("walkthrough_forumv2_trending");
  tapTab("Latest");
  EXPECT_EQ(shownOrder(), ForumV2SortBy::commentTime);

  // A category: the chooser lists the forum's categories; "Guides" narrows the list.
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2TopBar::kCategoryButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Guides") != nullptr;
  }));
  picture("walkthrough_forumv2_categories");
  tap("Guides");
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  EXPECT_EQ(std::get<ForumV2ThreadListType::List>(shownList()->logic()->type().value).categoryID, 2u);
  EXPECT_TRUE(driver_->findByText("Guides"));
  picture("walkthrough_forumv2_category_guides");
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2TopBar::kCategoryButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Announcements") != nullptr;
  }));
  auto noCategory = driver_->findAllByText(localizedPhraseForKey("ky_no_category"));
  ASSERT_FALSE(noCategory.empty());
  ASSERT_TRUE(driver_->tap(*noCategory.back()));
  settle();
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  EXPECT_EQ(std::get<ForumV2ThreadListType::List>(shownList()->logic()->type().value).categoryID, 0u);
  auto* list = shownList();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->logic()->threads().size(), 20u);  // the kept screen, not a new load

  // Paging: scroll until all 45 threads are in.
  for (int i = 0; i < 60 && list->logic()->threads().size() < 45; ++i) {
    driver_->drag({187, 560}, {187, 120});
    settle();
    runUntil([&] { return list->datasource()->nextBatchState() != ForumV2NextBatchState::fetching; });
  }
  EXPECT_EQ(list->logic()->threads().size(), 45u);
  EXPECT_EQ(list->datasource()->nextBatchState(), ForumV2NextBatchState::done);
  picture("walkthrough_forumv2_paged");

  // Back to the top and a pull: the list starts again from its first page.
  for (int i = 0; i < 60 && list->tableView()->contentOffset().y > 0; ++i) {
    driver_->drag({187, 150}, {187, 600});
    settle();
  }
  const size_t before = server().requestLog().count("GET", kForumV2Threads);
  driver_->drag({187, 150}, {187, 450}, 0.5, 20);
  ASSERT_TRUE(runUntil([&] {
    advance(std::chrono::milliseconds(10));
    return server().requestLog().count("GET", kForumV2Threads) > before &&
           kwPullToRefreshView(*list->tableView())->state() == KWPullToRefreshStateNormal;
  }));
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  EXPECT_EQ(list->logic()->threads().size(), 20u);
  picture("walkthrough_forumv2_refreshed");

  // Search: typing alone asks nothing; the search key lists the matches.
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2TopBar::kSearchButtonID));
  auto* search = waitForTop<ForumV2SearchViewController>();
  ASSERT_TRUE(search);
  ASSERT_TRUE(driver_->tap(*search->searchBar()));
  settle();
  const size_t searchesBefore = server().requestLog().count("POST", "/api/forum/forums/701/threads/search");
  ASSERT_TRUE(driver_->typeText("Guide"));
  settle();
  EXPECT_EQ(server().requestLog().count("POST", "/api/forum/forums/701/threads/search"), searchesBefore);
  ASSERT_TRUE(driver_->pressReturn());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return search->resultsDatasource() && search->resultsDatasource()->fetchedFirstBatch();
  }));
  settle();
  EXPECT_FALSE(search->currentLogic()->threads().empty());
  for (const auto& t : search->currentLogic()->threads()) EXPECT_NE(t.title.find("Guide"), std::string::npos);
  EXPECT_EQ(search->tableView()->numberOfRows(0),
            static_cast<int64_t>(search->currentLogic()->threads().size()));
  picture("walkthrough_forumv2_search");
}

TEST_F(KWForumV2PortalWalkthroughTest, ARowOpensItsThreadPageAndTheWriteButtonTheEditor) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  settle();
  auto* list = shownList();
  const auto sections = list->tableView()->numberOfSections();
  ASSERT_GT(sections, 0);
  const auto firstThread = platform::ui::IndexPath::forRow(0, sections - 1);
  auto* cell = list->tableView()->cellForRow(firstThread);
  ASSERT_TRUE(cell);
  const uint64_t threadID = list->logic()->threads().front().threadID;
  const std::string threadTitle = list->logic()->threads().front().title;
  ASSERT_TRUE(driver_->tap(*cell));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  EXPECT_NE(page->loadURL().find(std::to_string(threadID)), std::string::npos) << page->loadURL();
  // The page of the thread tapped, as the devserver serves it.
  if (webPages_) {
    EXPECT_TRUE(testing::waitForLoadedPage(*page, [&] { settle(); }));
    EXPECT_EQ(page->title(), threadTitle);
  }
  picture("walkthrough_forumv2_thread_page");
  ASSERT_TRUE(page->navBar() && page->navBar()->backBtn());
  ASSERT_TRUE(driver_->tap(*page->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  settle();

  const size_t statusBefore = server().requestLog().count("GET", "/api/forum/forums/701/users/status");
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2ThreadListViewController::kCreateThreadButtonID));
  ASSERT_TRUE(waitForTop<ForumV2EditorViewController>());
  EXPECT_EQ(server().requestLog().count("GET", "/api/forum/forums/701/users/status"), statusBefore + 1);
  picture("walkthrough_forumv2_editor");
}

}  // namespace
}  // namespace tolvan
