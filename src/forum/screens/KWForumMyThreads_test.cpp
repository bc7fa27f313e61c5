// The my-threads screen and the drafts screen against the devserver: both
// tabs' rows and modes, the select button's rule, one deletion for the
// ticks of both tabs (and a refused one keeping select mode), draft
// picking for the editor's import, and their gallery pictures.
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "forum/screens/KWForumDraftViewController.h"
#include "forum/screens/KWForumMyThreadsViewController.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumThreadSelectElement.h"
#include "forum/screens/KWMyThreadsNavBar.h"
#include "forum/screens/KWMyThreadsViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "util/KWCache.h"

namespace tolvan {
namespace {

nlohmann::json myThreadsDraft(uint64_t id, int64_t updated, const std::string& title) {
  return {{"thread_id", id}, {"title", title}, {"update_time", updated}, {"attachments", "[]"}};
}

class KWForumMyThreadsTest : public testing::KWForumNavigatedScreenTest {
 protected:
  void seed() {
    api_->seedThreads(kForum, 3, 7);
    api_->putDraft(7, kForum, myThreadsDraft(501, 1000, "First draft"));
    api_->putDraft(7, kForum, myThreadsDraft(502, 2000, "Second draft"));
  }
  size_t deleteRequests() {
    size_t n = 0;
    for (const auto& r : forumRequests()) n += r.method == "DELETE";
    return n;
  }
  // Ticks the first row of a select-mode table by a tap on it.
  static void tickFirstRow(KWForumThreadListDatasource& ds) {
    auto& row = *ds.rootElement()->sections().back()->rows().at(0);
    row.selectedCellForTableView(*ds.tableView());
  }
};

TEST_F(KWForumMyThreadsTest, TabsModesSelectButtonAndOneDeletion) {
  seed();
  auto sends = await(navigation_->navigateToForumMyThreadsWithOpts(opts()).take(1));
  EXPECT_EQ(sends.values.size(), 1u);
  auto* screen = top<KWMyThreadsViewController>();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->showNavigationBar());
  EXPECT_EQ(screen->title(), "My Posts");
  ASSERT_TRUE(runUntil([&] { return screen->postedVC()->listDatasource()->threads().size() == 3; }));
  ASSERT_TRUE(runUntil([&] { return screen->draftsVC()->listDatasource()->threads().size() == 2; }));
  settle();
  auto& bar = *screen->navBar();
  EXPECT_FALSE(bar.rightBtn().isHidden());
  EXPECT_EQ(bar.rightBtn().title(platform::ui::ControlStateNormal), std::optional<std::string>("Select"));
  // List mode: the delete area lies just below the visible area.
  EXPECT_DOUBLE_EQ(screen->deleteBtnCntr()->frame().y(), screen->view()->bounds().height());
  pictures("forum_my_threads");

  // Nothing ticked: delete does nothing.
  bar.rightBtn().sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(screen->mode(), KWMyThreadsModeSelect);
  EXPECT_EQ(screen->draftsVC()->mode(), KWMyThreadsModeSelect);
  EXPECT_EQ(screen->postedVC()->mode(), KWMyThreadsModeSelect);
  EXPECT_EQ(bar.rightBtn().title(platform::ui::ControlStateNormal), std::optional<std::string>("Cancel"));
  const double A = KWThemeRoundActionButton::actionButtonHeight() + 32;
  EXPECT_DOUBLE_EQ(screen->deleteBtnCntr()->frame().y(), screen->view()->bounds().height() - A);
  EXPECT_DOUBLE_EQ(screen->contentContainer()->frame().maxY(), screen->view()->bounds().height() - A);
  const size_t deletes = deleteRequests();
  screen->deleteSelectedThreads();
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  EXPECT_EQ(screen->mode(), KWMyThreadsModeSelect);

  // Ticks in both tabs: one deletion call for all of them.
  auto posted = screen->postedVC()->datasourceForCurrentMode();
  auto drafts = screen->draftsVC()->datasourceForCurrentMode();
  // The service's first page replaces the cached one's rows (and their ticks): tick once it is in.
  ASSERT_TRUE(runUntil([&] {
    return posted->fetchedFirstBatch() && drafts->fetchedFirstBatch() && posted->threads().size() == 3 &&
           drafts->threads().size() == 2;
  }));
  settle();
  tickFirstRow(*posted);
  tickFirstRow(*drafts);
  settle();
  ASSERT_EQ(screen->postedVC()->selectedThreads().size(), 1u);
  ASSERT_EQ(screen->draftsVC()->selectedThreads().size(), 1u);
  const uint64_t postedID = screen->postedVC()->selectedThreads()[0].threadID();
  pictures("forum_my_threads_select");

  // A refused deletion keeps select mode and the ticks under an error HUD.
  server().faults().set("DELETE", "/api/v2/forums/12/threads", devserver::Fault::withStatus(500));
  screen->deleteSelectedThreads();
  ASSERT_TRUE(runUntil([&] { return platform::ui::ProgressHUD::HUDForView(*screen->view()) != nullptr; }));
  settle();
  EXPECT_EQ(screen->mode(), KWMyThreadsModeSelect);
  EXPECT_EQ(screen->postedVC()->selectedThreads().size(), 1u);
  server().faults().clearAll();

  screen->deleteSelectedThreads();
  ASSERT_TRUE(runUntil([&] { return screen->mode() == KWMyThreadsModeList; }));
  EXPECT_GT(deleteRequests(), deletes);
  EXPECT_FALSE(api_->thread(kForum, postedID).has_value());
  ASSERT_TRUE(runUntil([&] {
    return screen->postedVC()->listDatasource()->threads().size() == 2 &&
           screen->draftsVC()->listDatasource()->threads().size() == 1;
  }));
}

TEST_F(KWForumMyThreadsTest, EmptyTabsHideTheSelectButtonAndAGuestGetsTheLogin) {
  api_->putDraft(7, kForum, myThreadsDraft(501, 1000, "Only draft"));
  (void)await(navigation_->navigateToForumMyThreadsWithOpts(opts()).take(1));
  auto* screen = top<KWMyThreadsViewController>();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(runUntil([&] { return screen->draftsVC()->listDatasource()->threads().size() == 1; }));
  ASSERT_TRUE(runUntil([&] { return screen->postedVC()->listDatasource()->fetchedFirstBatch(); }));
  settle();
  // The posted tab on show holds nothing: no select button.
  EXPECT_TRUE(screen->navBar()->rightBtn().isHidden());
  screen->toggleSegment(1);
  settle();
  EXPECT_FALSE(screen->navBar()->rightBtn().isHidden());
  screen->toggleSegment(0);
  settle();
  EXPECT_TRUE(screen->navBar()->rightBtn().isHidden());

  nav_->popToRootViewController(false);
  signInAndInstall(0);
  auto guest = await(navigation_->navigateToForumMyThreadsWithOpts(opts()).take(1));
  EXPECT_EQ(guest.values.size(), 1u);
  EXPECT_FALSE(guest.error);
  EXPECT_EQ(logins_, 1);
}

TEST_F(KWForumMyThreadsTest, DraftsScreenModesAndPickingADraft) {
  seed();
  std::optional<KWForumThread> picked;
  bool completed = false;
  auto pick = navigation_->navigateToForumDraftsAndSelectThreadWithOpts(opts()).subscribe(
      [&](const KWForumThread& t) { picked = t; }, {}, [&] { completed = true; });
  auto* drafts = top<KWForumDraftViewController>();
  ASSERT_TRUE(drafts);
  EXPECT_TRUE(drafts->showNavigationBar());
  EXPECT_EQ(drafts->title(), "Drafts");
  EXPECT_TRUE(drafts->selectedThreads().empty());
  ASSERT_TRUE(runUntil([&] { return drafts->listDatasource()->threads().size() == 2; }));
  settle();
  pictures("forum_drafts");

  // Select mode publishes nothing on a tap; setting it again changes nothing.
  std::vector<uint64_t> published;
  auto taps = drafts->didSelectThread().subscribeNext(
      [&](const KWForumThread& t) { published.push_back(t.threadID()); });
  drafts->setMode(KWMyThreadsModeSelect);
  auto edit = drafts->editDatasource();
  ASSERT_TRUE(edit);
  ASSERT_TRUE(runUntil([&] { return edit->fetchedFirstBatch() && edit->threads().size() == 2; }));
  settle();
  drafts->setMode(KWMyThreadsModeSelect);
  EXPECT_EQ(drafts->editDatasource(), edit);
  tickFirstRow(*edit);
  settle();
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(drafts->selectedThreads().size(), 1u);

  // Back in list mode, a tap picks the draft: its detail comes and the screen goes.
  drafts->setMode(KWMyThreadsModeList);
  settle();
  auto& row = *drafts->listDatasource()->rootElement()->sections().back()->rows().at(0);
  row.selectedCellForTableView(*drafts->tableView());
  ASSERT_TRUE(runUntil([&] { return completed; }));
  ASSERT_TRUE(picked);
  EXPECT_EQ(published.size(), 1u);
  EXPECT_EQ(picked->threadID(), published[0]);
  // The service's copy is kept on the device on the way (not awaited).
  manager_->draftsCache()->syncOnDiskQueue([] {});
  settle();
  EXPECT_EQ(nav_->topViewController(), root_.get());
}

TEST_F(KWForumMyThreadsTest, APickedDraftWhoseServiceCopyFailsIsTheDeviceCopy) {
  seed();
  std::optional<KWForumThread> picked;
  auto pick = navigation_->navigateToForumDraftsAndSelectThreadWithOpts(opts()).subscribe(
      [&](const KWForumThread& t) { picked = t; }, [](const platform::Error&) {});
  auto* drafts = top<KWForumDraftViewController>();
  ASSERT_TRUE(drafts);
  ASSERT_TRUE(runUntil([&] { return drafts->listDatasource()->threads().size() == 2; }));
  settle();
  server().faults().set("GET", "/api/v2/forums/12/threads/*", devserver::Fault::withStatus(500));
  const std::string title = drafts->listDatasource()->threads().front().title().value_or("");
  auto& row = *drafts->listDatasource()->rootElement()->sections().back()->rows().at(0);
  row.selectedCellForTableView(*drafts->tableView());
  ASSERT_TRUE(runUntil([&] { return picked.has_value(); }));
  settle();
  EXPECT_EQ(picked->title(), title);
  EXPECT_EQ(nav_->topViewController(), root_.get());
  server().faults().clearAll();
}

}  // namespace
}  // namespace tolvan
