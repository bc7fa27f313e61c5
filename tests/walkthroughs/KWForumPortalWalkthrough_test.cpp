// The older forum as a person meets it on the game portal: the app launches
// signed in with the demo account; the portal's Forum tab shows the demo
// forum's latest threads under the stickies and the topic card, whose
// comment line rolls; the recommended and trending tabs show their own
// lists; search shows the popular tags, a tag and then a typed text list
// their threads, and a found thread opens its page; the write button opens
// the editor's stand-in. Pictures of each screen go to the UI gallery.
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "devserver/ForumApi.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/screens/KWForumSearchTagView.h"
#include "forum/screens/KWForumSearchViewController.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumTopBar.h"
#include "forum/screens/KWForumTopicElement.h"
#include "forum/screens/KWForumViewController.h"
#include "forum/screens/KWRCTForumViewWrapper.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWForumPortalWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    webPages_ = testing::startWalkthroughWebEngine();
    forum_ = devserver::ForumApi::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForum(devserver::kDemoUID);
    // The older forum is the Forum tab of a game whose portal has no Forum V2 tab.
    returningToGame_ = devserver::kDemoSecondGameID;
    launchSignedIn();
  }
  KWForumViewController* forumScreen() {
    auto* wrapper = dynamic_cast<KWRCTForumViewWrapper*>(kwPortalPageOf(portal())->forumView().get());
    return wrapper ? wrapper->forumVC().get() : nullptr;
  }
  KWForumThreadListViewController* shownList() {
    auto* forum = forumScreen();
    return forum ? dynamic_cast<KWForumThreadListViewController*>(forum->currentVC().get()) : nullptr;
  }
  uint32_t shownOrder() {
    auto* list = shownList();
    auto* logic = list ? dynamic_cast<KWForumThreadListLogicList*>(list->threadListLogic().get()) : nullptr;
    return logic ? logic->orderBy() : 99;
  }
  bool listLoaded() {
    auto* list = shownList();
    return list && list->datasource()->fetchedFirstBatch() && !list->datasource()->threads().empty();
  }
  std::string firstTitle(const KWForumThreadListDatasource& ds) {
    return ds.threads().empty() ? "" : ds.threads().front().title().value_or("");
  }

  std::shared_ptr<devserver::ForumApi> forum_;
  bool webPages_ = false;
};

TEST_F(KWForumPortalWalkthroughTest, TabsSearchByTagAndTextAndAThreadPage) {
  ASSERT_TRUE(portal());
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kForumTabID));
  settle();
  ASSERT_TRUE(forumScreen());
  EXPECT_EQ(forumScreen()->opts().forumID, devserver::ForumApi::kDemoForumID);
  EXPECT_EQ(shownOrder(), 1u);
  // The topic and the stickies are requests of their own beside the page.
  ASSERT_TRUE(runUntil([&] {
    if (!listLoaded()) return false;
    const auto& ds = *shownList()->datasource();
    return ds.topic() && ds.stickies() && !ds.stickies()->empty();
  }));
  settle();
  // The stickies and the topic card head the latest threads.
  EXPECT_TRUE(driver_->findByText("Forum rules"));
  EXPECT_TRUE(driver_->findByText("This week: show us your best play"));
  EXPECT_TRUE(driver_->findByText("Aino: Mine is the triple save!"));
  const std::string latestFirst = firstTitle(*shownList()->datasource());
  // The topic's picture comes from the devserver.
  auto topicCell = [&]() -> KWForumTopicElementCell* {
    for (auto* v = driver_->findByText("This week: show us your best play"); v; v = v->superview())
      if (auto* cell = dynamic_cast<KWForumTopicElementCell*>(v)) return cell;
    return nullptr;
  };
  ASSERT_TRUE(topicCell());
  EXPECT_TRUE(runUntil([&] {
    settle();
    return topicCell() && topicCell()->bgrImageView().image();
  })) << server().requestLog().count("GET", "/thumb/forum101_topic.jpg");
  picture("walkthrough_forum_portal_latest");
  // The topic's comment line rolls to the next comment.
  ASSERT_TRUE(runUntil([&] {
    advance(std::chrono::milliseconds(500));
    settle();
    return driver_->findByText("Chidi: Clip coming tonight") != nullptr;
  }));

  // The recommended tab: recommended threads only, another list.
  tap("Recommended");
  EXPECT_EQ(shownOrder(), 2u);
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  settle();
  for (const auto& thread : shownList()->datasource()->threads()) EXPECT_TRUE(thread.isRecommended());
  EXPECT_FALSE(driver_->findByText("This week: show us your best play"));
  picture("walkthrough_forum_portal_recommended");
  tap("Trending");
  EXPECT_EQ(shownOrder(), 4u);
  ASSERT_TRUE(runUntil([&] { return listLoaded(); }));
  settle();
  const auto& trending = shownList()->datasource()->threads();
  ASSERT_GE(trending.size(), 2u);
  EXPECT_GE(trending[0].likeCount(), trending[1].likeCount());
  EXPECT_NE(firstTitle(*shownList()->datasource()), latestFirst);
  picture("walkthrough_forum_portal_trending");

  // The write button opens the editor's stand-in; back returns to the portal.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumThreadListViewController::kCreateThreadButtonID));
  auto* editor = waitForTop<KWForumCreateThreadViewController>();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(driver_->tap(*editor->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());

  // Search: the popular tags.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumTopBar::kSearchButtonID));
  auto* search = waitForTop<KWForumSearchViewController>();
  ASSERT_TRUE(search);
  ASSERT_TRUE(runUntil([&] { return search->searchTagViewArr().size() == 6; }));
  settle();
  EXPECT_TRUE(driver_->findByText("Popular searches"));
  EXPECT_TRUE(driver_->findByText("Guides"));
  picture("walkthrough_forum_search_tags");

  // A tag lists its threads, its name in the search bar.
  tap("Guides");
  ASSERT_TRUE(dynamic_cast<KWForumThreadListLogicTag*>(search->currentLogic().get()));
  EXPECT_EQ(search->searchBar()->text(), "Guides");
  ASSERT_TRUE(runUntil([&] { return !search->resultsDatasource()->threads().empty(); }));
  settle();
  const size_t tagged = search->resultsDatasource()->threads().size();
  EXPECT_GE(tagged, 7u);
  picture("walkthrough_forum_search_tag");

  // While a tag's threads show, the search bar still edits: its cancel
  // button brings the popular tags back. Then back on the portal and in a
  // new search, a typed text.
  ASSERT_TRUE(driver_->tap(search->searchBar()->searchTextField()));
  settle();
  ASSERT_TRUE(search->searchBar()->isFirstResponder());
  ASSERT_TRUE(driver_->tap(search->searchBar()->cancelButton()));
  settle();
  EXPECT_EQ(search->searchBar()->text(), "");
  EXPECT_FALSE(search->currentLogic());
  EXPECT_TRUE(driver_->findByText("Guides"));
  ASSERT_TRUE(driver_->tap(*search->navBar()->backBtn()));
  ASSERT_TRUE(waitForTop<KWReactGameDetailViewController>());
  ASSERT_TRUE(driver_->tapAccessibilityId(KWForumTopBar::kSearchButtonID));
  search = waitForTop<KWForumSearchViewController>();
  ASSERT_TRUE(search);
  EXPECT_FALSE(search->currentLogic());
  ASSERT_TRUE(driver_->tap(search->searchBar()->searchTextField()));
  ASSERT_TRUE(driver_->typeText("Patch"));
  ASSERT_TRUE(driver_->pressReturn());
  settle();
  auto* text = dynamic_cast<KWForumThreadListLogicSearchByString*>(search->currentLogic().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->searchString(), "Patch");
  ASSERT_TRUE(runUntil([&] { return !search->resultsDatasource()->threads().empty(); }));
  settle();
  for (const auto& thread : search->resultsDatasource()->threads())
    EXPECT_NE(thread.title().value_or("").find("Patch"), std::string::npos);
  picture("walkthrough_forum_search_text");

  // A found thread opens its page.
  const auto found = search->resultsDatasource()->threads().front();
  tap(std::to_string(found.viewCount()));
  auto* page = waitForTop<KWWebViewController>();
  ASSERT_TRUE(page);
  EXPECT_NE(page->loadURL().find("/forum/101/article/" + std::to_string(found.threadID())), std::string::npos)
      << page->loadURL();
  // The page comes from the forum's own address, as the app's requests do.
  if (webPages_) EXPECT_TRUE(testing::waitForLoadedPage(*page, [&] { settle(); }));
  picture("walkthrough_forum_search_thread_page");
}

}  // namespace
}  // namespace tolvan
