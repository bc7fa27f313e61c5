// The thread list screen and the forum's navigation in a window against the
// devserver: the favourites list (its logic, title, no write button), the
// guest's login instead, the 300-second refresh age on the monotonic clock,
// the back-to-top pill, a tapped thread opening its page, the write button
// (a guest's login and wrong-session failure; the editor popped on cancel),
// the draft's HUD taken away when the key fails, and a gallery picture.
#include <gtest/gtest.h>

#include "devserver/Faults.h"

#include "forum/KWForumError.h"
#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadBottomBar.h"
#include "forum/screens/KWForumThreadBottomBarIconView.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumThreadView.h"
#include "forum/screens/KWForumVCFactory.h"
#include "forum/screens/KWForumViewType.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWPlaceholderTextView.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWForumThreadListScreenTest : public testing::KWForumNavigatedScreenTest {
 protected:
  void SetUp() override {
    testing::KWForumNavigatedScreenTest::SetUp();
    portalGame_ = 7;
  }
  KWScreenContext context() { return hub_->screenContext(); }
  KWForumThreadListViewController* top() {
    return dynamic_cast<KWForumThreadListViewController*>(nav_->topViewController());
  }
  size_t listRequests() { return requestCount("/threads"); }
};

TEST_F(KWForumThreadListScreenTest, FavouritesOpenForAUserAndTheLoginForAGuest) {
  api_->seedThreads(kForum, 25, 8);
  for (uint64_t id = 1; id <= 22; ++id) (void)value(manager_->updateFavorite(true, id, kForum));
  auto sends = await(navigation_->navigateToForumFavoritesWithOpts(opts()).take(1));
  EXPECT_EQ(sends.values.size(), 1u);
  auto* screen = top();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "Favourites");
  EXPECT_TRUE(screen->createThreadBtn()->isHidden());
  auto* logic = dynamic_cast<KWForumThreadListLogicList*>(screen->threadListLogic().get());
  ASSERT_TRUE(logic);
  EXPECT_EQ(logic->filter(), std::optional<int64_t>(2));
  EXPECT_EQ(logic->emptyViewType(), KWForumEmptyViewTypeFavorites);
  EXPECT_TRUE(logic->showUser() && logic->showViewComment());
  EXPECT_FALSE(logic->hasTopic());
  ASSERT_TRUE(runUntil([&] { return screen->datasource()->threads().size() == 20; }));
  EXPECT_FALSE(screen->isLoadingShown());
  testing::GalleryFonts fonts;
  screen->tableView()->reloadData();
  window_->layoutIfNeeded();
  testing::writeGalleryPicture(*window_, "forum_favorites");
  ui_->themes->setCurrentThemeType(0);
  screen->tableView()->reloadData();
  window_->layoutIfNeeded();
  testing::writeGalleryPicture(*window_, "forum_favorites");
  ui_->themes->setCurrentThemeType(1);

  // A thread row's tap opens the thread's page.
  auto& row = *screen->datasource()->rootElement()->sections().back()->rows()[0];
  row.selectedCellForTableView(*screen->tableView());
  ASSERT_TRUE(runUntil([&] { return !pages_.empty(); }));
  EXPECT_NE(pages_[0].find("/forum/" + std::to_string(kForum) + "/article/"), std::string::npos) << pages_[0];

  signInAndInstall(0);
  nav_->popToRootViewController(false);
  auto guest = await(navigation_->navigateToForumFavoritesWithOpts(opts()));
  EXPECT_EQ(guest.values.size(), 1u);
  EXPECT_FALSE(guest.error);
  EXPECT_EQ(logins_, 1);
  EXPECT_EQ(nav_->topViewController(), root_.get());
}

TEST_F(KWForumThreadListScreenTest, TheListIsFetchedAgainOnlyAfter300Seconds) {
  api_->seedThreads(kForum, 3, 7);
  auto logic = std::make_shared<KWForumThreadListLogicList>(KWScreenContext::of(hub_), kForum, 0);
  auto screen = KWViewController::make<KWForumThreadListViewController>(context(), logic);
  screen->setHideCreateThread(true);
  nav_->pushViewController(screen, false);
  settle();
  EXPECT_TRUE(screen->createThreadBtn()->isHidden()) << "the flag set before the view loaded";
  ASSERT_TRUE(runUntil([&] { return screen->datasource()->fetchedFirstBatch(); }));
  const size_t before = listRequests();
  platform::NotificationCenter::defaultCenter().postNotificationName(
      platform::ui::kApplicationDidBecomeActiveNotification);
  runUntilIdle();
  EXPECT_EQ(listRequests(), before);
  // A wall clock set forward changes nothing; 300 s of monotonic time is not yet more than 300.
  clock().setWallTime(clock().now() + std::chrono::hours(24));
  advance(std::chrono::duration_cast<platform::Duration>(std::chrono::seconds(300) -
                                                         (clock().monotonicNow() - screen->lastRefresh())));
  screen->refreshIfNeeded();
  runUntilIdle();
  EXPECT_EQ(listRequests(), before);
  advance(std::chrono::seconds(1));
  screen->tableView()->setContentOffset({0, 0});
  screen->viewWillAppear(false);
  ASSERT_TRUE(runUntil([&] { return listRequests() == before + 1; }));
  screen->refreshIfNeeded();
  runUntilIdle();
  EXPECT_EQ(listRequests(), before + 1) << "the refresh dated the list anew";
}

TEST_F(KWForumThreadListScreenTest, BackToTopShowsPastOneScreenAndScrollsUp) {
  api_->seedThreads(kForum, 20, 7);
  auto logic = std::make_shared<KWForumThreadListLogicList>(KWScreenContext::of(hub_), kForum, 0);
  auto screen = KWViewController::make<KWForumThreadListViewController>(context(), logic);
  nav_->pushViewController(screen, false);
  settle();
  ASSERT_TRUE(runUntil([&] { return screen->datasource()->threads().size() == 20; }));
  auto& table = *screen->tableView();
  EXPECT_TRUE(screen->scrollToTop()->isHidden());
  table.setContentOffset({0, table.frame().height()});
  EXPECT_FALSE(screen->scrollToTop()->isHidden());
  screen->didTapScrollToTop();
  settle();
  EXPECT_TRUE(screen->scrollToTop()->isHidden());
  EXPECT_DOUBLE_EQ(table.contentOffset().y, 0);

  // Pulled down by a finger: the list is fetched again and the pull ends. The
  // answer waits on the clock, so the loading state is there to be seen.
  server().faults().set("GET", "/api/v2/forums/" + std::to_string(kForum) + "/threads",
                        devserver::Fault::delayed(std::chrono::seconds(1)));
  const size_t before = listRequests();
  platform::ui::InputDriver driver(window_);
  auto* observer = kwPullToRefreshObserver(table);
  ASSERT_TRUE(observer);
  EXPECT_TRUE(observer->isObserving());
  driver.drag({187, 150}, {187, 450}, 0.5, 20);
  settle();  // the content springs back on the clock: the pull turns into loading
  EXPECT_EQ(kwPullToRefreshView(table)->state(), KWPullToRefreshStateLoading);
  // The answer comes over the network; the pull's end runs on the clock.
  ASSERT_TRUE(runUntil([&] {
    advance(std::chrono::milliseconds(10));
    return listRequests() > before && kwPullToRefreshView(table)->state() == KWPullToRefreshStateNormal;
  }));
  EXPECT_EQ(kwPullToRefreshView(table)->state(), KWPullToRefreshStateNormal);
}

TEST_F(KWForumThreadListScreenTest, TheWriteButtonOpensTheEditorForAUserAndTheLoginForAGuest) {
  auto editorSignal = navigation_->navigateToCreateThreadViewControllerWithForumID(kForum);
  std::optional<platform::Error> failure;
  auto sub = editorSignal.subscribe([](const uint64_t&) {}, [&](const platform::Error& e) { failure = e; });
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWForumCreateThreadViewController*>(nav_->topViewController()); }));
  auto* editor = dynamic_cast<KWForumCreateThreadViewController*>(nav_->topViewController());
  EXPECT_EQ(editor->forumID(), kForum);
  EXPECT_EQ(editor->gameID(), 7u);
  EXPECT_EQ(editor->sessionKey(), "key-u7");
  editor->didTapCancel();
  settle();
  ASSERT_TRUE(failure);
  EXPECT_TRUE(isForumErrorOfType(*failure, KWForumErrorType::Cancelled));
  EXPECT_EQ(nav_->topViewController(), root_.get()) << "the editor is popped on cancel";

  // A sent thread pops the editor only while it is on top.
  auto again = navigation_->navigateToCreateThreadViewControllerWithForumID(kForum);
  std::vector<uint64_t> ids;
  auto sub2 = again.subscribe([&](const uint64_t& id) { ids.push_back(id); });
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWForumCreateThreadViewController*>(nav_->topViewController()); }));
  auto* second = dynamic_cast<KWForumCreateThreadViewController*>(nav_->topViewController());
  auto over = KWViewController::make<KWViewController>();
  over->setTitle("Over");
  nav_->pushViewController(over, false);
  settle();
  second->titleTextView()->setText("A proper title");
  second->contentTextView()->setText("Words of the body");
  second->didTapToCreateOrUpdate();
  ASSERT_TRUE(runUntil([&] { return !ids.empty(); }));
  settle();
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_EQ(nav_->topViewController(), over.get());
  nav_->popToRootViewController(false);
  settle();

  signInAndInstall(0);
  auto guest = await(navigation_->navigateToCreateThreadViewControllerWithForumID(kForum));
  ASSERT_TRUE(guest.error);
  EXPECT_EQ(guest.error->code(), KWErrorUtility::wrongSessionError().code());
  EXPECT_EQ(logins_, 1);
  EXPECT_EQ(nav_->topViewController(), root_.get());
}

TEST_F(KWForumThreadListScreenTest, ADraftWhoseKeyFailsTakesItsHUDAway) {
  // A user session whose key cannot be had.
  hub_->setSession(std::make_shared<KWSessionUser>(9));
  KWForumManagerHooks hooks = this->hooks();
  hooks.sessionKey = [] { return rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError()); };
  manager_ = KWManager::make<KWForumManager>(*hub_, hooks);
  installManagers();
  KWForumThreadBuilder b(KWForumThreadObjectID(kForum, 2001, true));
  b.title = "draft";
  auto r = await(navigation_->navigateToForumThreadDraftFromDraftVC(KWForumThread(b), opts()));
  EXPECT_TRUE(r.error);
  settle();
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*root_->view()))
      << "no HUD left waiting for its time-out";
  EXPECT_EQ(nav_->topViewController(), root_.get());
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// A thread's "view comments" opens its page with the comments: one value.
TEST_F(KWForumThreadListScreenTest, AThreadsCommentsOpenItsPageWithTheComments) {
  std::vector<std::string> withComments;
  auto services = navigation_->services();
  services.navigateToWebViewControllerWithComments = [&](const std::string& url, uint64_t thread,
                                                         uint64_t forum) {
    withComments.push_back(url + "|" + std::to_string(thread) + "|" + std::to_string(forum));
    return rx::Signal<rx::Unit>::just(rx::Unit{});
  };
  auto navigation = std::make_shared<KWForumNavigation>(KWScreenContext::of(hub_), services);
  const KWForumThreadObjectID thread(kForum, 45, false);
  const std::string url = manager_->threadDetailURLWithThreadObjID(thread).absoluteString();
  EXPECT_EQ(
      await(navigation->navigateToForumThreadDetailAndOpenCommentsThreadObjID(thread, kForum)).values.size(),
      1u);
  EXPECT_EQ(withComments, (std::vector<std::string>{url + "|45|" + std::to_string(kForum)}));
  EXPECT_TRUE(pages_.empty());
}

#if defined(TOLVAN_DEBUG_CHECKS)
// Every way out of the forum is given: a navigation made without one stops a
// debug build, where its button did nothing (the comments' page opened alone,
// the newer forum's profile was logged and not opened).
TEST_F(KWForumThreadListScreenTest, ANavigationMadeWithoutOneOfItsServicesStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::pair<const char*, void (*)(KWForumNavigationServices&)>> cases = {
      {"front-most stack", [](KWForumNavigationServices& s) { s.frontMostNavigationController = nullptr; }},
      {"front-most screen",
       [](KWForumNavigationServices& s) { s.frontMostPresentedViewController = nullptr; }},
      {"guest login", [](KWForumNavigationServices& s) { s.presentLoginViewControllerForGuest = nullptr; }},
      {"web page", [](KWForumNavigationServices& s) { s.navigateToWebViewControllerWithURL = nullptr; }},
      {"page with comments",
       [](KWForumNavigationServices& s) { s.navigateToWebViewControllerWithComments = nullptr; }},
      {"newer forum's profile",
       [](KWForumNavigationServices& s) { s.navigateToForumV2UserProfile = nullptr; }},
      {"portal game", [](KWForumNavigationServices& s) { s.portalGameID = nullptr; }},
      {"analytics", [](KWForumNavigationServices& s) { s.logAnalytics = nullptr; }},
      {"image picker", [](KWForumNavigationServices& s) { s.editor.presentImageSelect = nullptr; }},
  };
  for (const auto& [name, drop] : cases) {
    SCOPED_TRACE(name);
    auto services = navigation_->services();
    drop(services);
    EXPECT_DEATH(std::make_shared<KWForumNavigation>(KWScreenContext::of(hub_), services),
                 "every one of KWForumNavigationServices");
  }
}
#endif

// A forum's list tab carries each thread's comment and like bar under its
// row (a list that does not ask keeps its rows); the bar's comment button opens the
// thread's page with its comments, and the row makes room for the bar.
TEST_F(KWForumThreadListScreenTest, AForumListsRowsCarryTheBarWhoseCommentOpensTheThreadsComments) {
  api_->seedThreads(kForum, 6, 8);
  const KWForumViewTypeThreadList latest(KWForumSortByPostingTime);
  auto screen = KWForumVCFactory::forumVCWithOpts(context(), opts(), &latest);
  ASSERT_TRUE(screen);
  nav_->pushViewController(screen, false);
  auto* list = top();
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->datasource()->threads().size() == 6; }));
  settle();
  window_->layoutIfNeeded();
  auto& table = *list->tableView();
  auto* cell = dynamic_cast<KWForumThreadElementCell*>(table.cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(cell->bottomBar());
  EXPECT_FALSE(cell->bottomBar()->isHidden());
  const double timeBottom = cell->threadView().lblTime().frame().maxY();
  EXPECT_DOUBLE_EQ(cell->bottomBar()->frame().minY(), timeBottom + KWForumThreadElementCell::kBottomBarGap);
  EXPECT_DOUBLE_EQ(cell->bottomBar()->frame().width(), 375);
  EXPECT_NEAR(cell->contentView().bounds().height(), timeBottom + 8 + 36 + 10 + KWTheme::pixel(), 1e-6);
  const auto thread = list->datasource()->threads().front();
  EXPECT_EQ(cell->bottomBar()->thread()->threadObjectID(), thread.threadObjectID());
  testing::GalleryFonts fonts;
  testing::writeGalleryPicture(*window_, "forum_list_bottom_bar");

  // A finger on the bar's comment button: the thread's page with its comments.
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tap(cell->bottomBar()->commentView()));
  settle();
  const std::string url = manager_->threadDetailURLWithThreadObjID(thread.threadObjectID()).absoluteString();
  EXPECT_EQ(commentPages_, (std::vector<std::string>{url + "|" + std::to_string(thread.threadID()) + "|" +
                                                     std::to_string(kForum)}));
  EXPECT_EQ(top(), list);  // the bar's tap is not the row's

  // A list that does not ask for the bar keeps its rows as they were.
  auto logic = std::make_shared<KWForumThreadListLogicList>(context(), kForum, KWForumSortByPostingTime);
  nav_->pushViewController(KWViewController::make<KWForumThreadListViewController>(context(), logic), false);
  auto* other = top();
  ASSERT_TRUE(other && other != list);
  ASSERT_TRUE(runUntil([&] { return other->datasource()->threads().size() == 6; }));
  settle();
  window_->layoutIfNeeded();
  auto* plain = dynamic_cast<KWForumThreadElementCell*>(other->tableView()->cellForRow({0, 0}));
  ASSERT_TRUE(plain);
  EXPECT_NEAR(plain->contentView().bounds().height(),
              plain->threadView().lblTime().frame().maxY() + 18 + KWTheme::pixel(), 1e-6);
  EXPECT_TRUE(!plain->bottomBar() || plain->bottomBar()->isHidden());
}

}  // namespace
}  // namespace tolvan
