// The my-threads screen, its posted page and the entry points of the
// user's own lists, against the devserver's Forum V2 API as user 7: the
// mode change and its layout at 375 x 667, deleting from both pages with
// each half failing, a draft opened in the editor and sent, the posted list
// reloading on a new thread, and each entry point by session type.
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumThreadSelectElement.h"
#include "forum/screens/KWMyThreadsNavBar.h"
#include "forumv2/editor/screen/ForumV2EditorScreenTestFixture.h"
#include "forumv2/mythreads/ForumV2MyPostedThreadsViewController.h"
#include "forumv2/mythreads/ForumV2MyThreadsViewController.h"
#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"
#include "forumv2/profile/ForumV2FollowingViewController.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/ForumV2ThreadSelectElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "rx/ProducerBridge.h"
#include "rx/SignalTesting.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWSegmentedHeaderView.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

// The base fixture supplies the hub, the navigation stack, the fake forum and its manager; this
// one adds the entry points of the user's own lists and helpers that tick rows and read back what
// each page lists. The helpers take the content from the pages' logic and data sources, not from
// table cells, so a result does not depend on which rows are scrolled into view.
class ForumV2MyThreadsTest : public ForumV2EditorScreenTest {
 protected:
  // The base runs first because it makes hub_, which the entry points are built on and registered
  // in.
  void SetUp() override {
    ForumV2EditorScreenTest::SetUp();
    myLists_ = std::make_shared<KWForumV2MyThreadsNavigation>(hub_);
    hub_->ports().provide<KWForumV2MyThreadsNavigation>(myLists_);
  }
  // The reverse order of SetUp: the fixture's reference goes before the base takes its own state
  // down.
  void TearDown() override {
    myLists_.reset();
    ForumV2EditorScreenTest::TearDown();
  }
  // The age decides the row, as the drafts page lists the newest first: with drafts of 600 and 60
  // seconds, the 60-second one is row 0 and the other row 1.
  void putServerDraft(uint64_t id, const std::string& title, int64_t secondsAgo, bool poll = false) {
    putDraftOfUser7(kForum, id, title, "The draft's text", secondsAgo, poll);
  }
  // The screen through its entry point, once both pages show what the server holds.
  ForumV2MyThreadsViewController* open(size_t threads, size_t drafts) {
    // The entry point's signal is deferred, so waiting on it is what pushes the screen; it
    // delivers once the screen has appeared.
    auto shown = awaitFirst(myLists_->navigateToForumV2MyThreadsWithOpts(ForumV2Opts(kForum, 7)));
    auto* screen = dynamic_cast<ForumV2MyThreadsViewController*>(nav_->topViewController());
    EXPECT_TRUE(shown && screen);
    if (!screen) return nullptr;
    // For an expected count of 0 threads the size alone would match before the forum has answered,
    // so the first batch must have arrived as well.
    EXPECT_TRUE(runUntil([&] {
      return screen->postedVC()->datasource()->fetchedFirstBatch() &&
             screen->postedVC()->logic()->threads().size() == threads &&
             screen->draftsVC()->datasource()->drafts().size() == drafts;
    }));
    settle();
    return screen;
  }
  // True for a signal that delivers a value without an error. One that completes empty gives
  // false, so a missing login or screen cannot pass as success.
  bool awaitFirst(const rx::Signal<rx::Unit>& signal) {
    auto r = rx::testing::wait(signal.take(1));
    return r.values.size() == 1 && !r.error;
  }
  // Finds the row by thread ID over all sections, and just among selection rows, so the screen has
  // to be in selection mode already. If no row matches, the assertion leaves this helper alone and
  // the calling test runs on with a recorded failure.
  static void tickThread(ForumV2MyThreadsViewController& screen, uint64_t threadID) {
    auto& posted = *screen.postedVC();
    // Shared ownership keeps the row alive while its own tap handler replaces the rows of the
    // list.
    std::shared_ptr<RZElement> found;
    for (const auto& section : posted.datasource()->rootElement()->sections())
      for (const auto& row : section->rows())
        if (auto* e = dynamic_cast<ForumV2ThreadSelectElement*>(row.get());
            e && e->threadContent().threadID == threadID)
          found = row;
    ASSERT_TRUE(found);
    // A tap rebuilds the rows: tapped once the search is over.
    found->onTap()(*found);
  }
  // The index is the position on the page, not the draft's ID. An index past the end throws from
  // at(), and the copied pointer holds the row through the rebuild its tap causes.
  static void tickDraft(ForumV2MyThreadsViewController& screen, size_t index) {
    auto row = screen.draftsVC()->datasource()->rootElement()->sections().at(0)->rows().at(index);
    row->onTap()(*row);
  }
  // IDs in the order the page lists them: three seeded threads read {3, 2, 1}.
  static std::vector<uint64_t> listedThreads(ForumV2MyThreadsViewController& screen) {
    std::vector<uint64_t> ids;
    for (const auto& t : screen.postedVC()->logic()->threads()) ids.push_back(t.threadID);
    return ids;
  }
  // A draft carries its title inside its payload, so each one is decoded before the titles are
  // compared, in listed order.
  static std::vector<std::string> listedDrafts(ForumV2MyThreadsViewController& screen) {
    std::vector<std::string> titles;
    for (const auto& d : screen.draftsVC()->datasource()->drafts())
      titles.push_back(ForumV2DraftPayload(d).title);
    return titles;
  }
  // Faults are set by method and full path, so this must equal the path of the delete request; the
  // canned answers further down get by with an ending such as /threads/2.
  std::string threadDeletePath(uint64_t id) const {
    return "/api/forum/forums/" + std::to_string(kForum) + "/threads/" + std::to_string(id);
  }

  std::shared_ptr<KWForumV2MyThreadsNavigation> myLists_;
};

// Covers the round trip normal, selection, normal, started from the second page. Frames are
// compared exactly, so a change to the bar's height or padding has to be carried into the numbers
// here.
TEST_F(ForumV2MyThreadsTest, TheModeSlidesTheDeleteBarInAndShortensThePagesWhereTheyStand) {
  api_->seedThreads(kForum, 2, 7);
  putServerDraft(1, "First draft title", 60);
  auto* screen = open(2, 1);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "My Posts");
  EXPECT_EQ(screen->navBar()->titleLabel().text(), "My Posts");
  ASSERT_EQ(screen->segmentVCs().size(), 2u);
  EXPECT_EQ(screen->segmentVCs()[0]->title(), "Posted");
  EXPECT_EQ(screen->segmentVCs()[1]->title(), "Drafts");
  EXPECT_EQ(screen->deleteBtn()->currentTitle().value_or(""), "Delete");

  const double px = KWTheme::pixel();
  const double navH = KWThemedNavigationBar::requiredHeight();
  const double headerBottom = navH + screen->headerView()->frame().height();
  // The 44-point button with 16 points above and 16 below makes 76.
  const double B = 44 + 32;
  EXPECT_EQ(ForumV2MyThreadsViewController::deleteBarHeight(), B);
  // One set of expectations for both modes: just the delete bar's top and the pages' height depend
  // on the mode.
  auto expectLayout = [&](bool selecting) {
    SCOPED_TRACE(selecting ? "selection" : "normal");
    EXPECT_EQ(screen->navBar()->frame(), (Rect{0, 0, 375, navH}));
    EXPECT_EQ(screen->headerView()->frame().minY(), navH);
    // In normal mode the bar starts at 667, right below the visible area; in selection mode it
    // starts at 667 - 76 = 591.
    EXPECT_EQ(screen->deleteBtnCntr()->frame(), (Rect{0, selecting ? 667 - B : 667, 375, B}));
    // Measured inside the bar, so the button's frame stays the same while the bar moves: 375 - 32
    // = 343 points wide.
    EXPECT_EQ(screen->deleteBtn()->frame(), (Rect{16, 16, 375 - 32, 44}));
    EXPECT_EQ(screen->deleteBtnCntrDivider()->frame(), (Rect{0, 0, 375, px}));
    // The pages start one pixel above the header's bottom edge and are one pixel taller for it, so
    // their lower edge is exactly 667, or 591 when the bar is up.
    EXPECT_EQ(screen->contentContainer()->frame(),
              (Rect{0, headerBottom - px, 375, 667 - headerBottom + px - (selecting ? B : 0)}));
    // Two pages of 375 points side by side, which makes an offset of 375 the drafts page.
    EXPECT_EQ(screen->contentContainer()->contentSize().width, 750);
  };
  expectLayout(false);
  EXPECT_EQ(screen->navBar()->rightBtn().currentTitle().value_or(""), "Select");

  // On the drafts page the mode changes; the page stays where it is.
  screen->toggleSegment(1);
  settle();
  ASSERT_EQ(screen->contentContainer()->contentOffset().x, 375);
  // Tapping the bar's own button instead of calling setMode also covers the binding between the
  // bar and the screen.
  ASSERT_TRUE(driver_->tap(screen->navBar()->rightBtn()));
  settle();
  // The screen, both pages and the bar each hold a mode of their own; all four have to change
  // together or a page would show the wrong kind of rows.
  EXPECT_EQ(screen->mode(), 1u);
  EXPECT_EQ(screen->postedVC()->mode(), 1u);
  EXPECT_EQ(screen->draftsVC()->mode(), 1u);
  EXPECT_EQ(screen->navBar()->mode(), 1u);
  EXPECT_EQ(screen->navBar()->rightBtn().currentTitle().value_or(""), "Cancel");
  expectLayout(true);
  EXPECT_EQ(screen->contentContainer()->contentOffset().x, 375);
  // Selection mode also swaps the kind of row: the draft now sits in a row that can be ticked.
  EXPECT_TRUE(dynamic_cast<KWForumThreadSelectElement*>(
      screen->draftsVC()->datasource()->rootElement()->sections().at(0)->rows().at(0).get()));
  picturesOf("forumv2_my_threads_selecting");

  ASSERT_TRUE(driver_->tap(screen->navBar()->rightBtn()));
  settle();
  EXPECT_EQ(screen->mode(), 0u);
  expectLayout(false);
  EXPECT_EQ(screen->contentContainer()->contentOffset().x, 375);
  // No row can be ticked in normal mode.
  EXPECT_TRUE(screen->postedVC()->selectedThreads().empty());
  EXPECT_TRUE(screen->draftsVC()->selectedDrafts().empty());

  ASSERT_TRUE(driver_->tap(screen->navBar()->backBtn()));
  settle();
  EXPECT_EQ(nav_->topViewController(), root_.get());
}

// Checks three things in turn: ticks survive a reload, a half that ends early changes nothing on
// screen, and a delete with nothing ticked still ends the mode.
TEST_F(ForumV2MyThreadsTest, TicksOnBothPagesLeaveTogetherOnceBothDeletesAreDone) {
  api_->seedThreads(kForum, 3, 7);
  putServerDraft(1, "Older draft title", 600);
  putServerDraft(2, "Newer draft title", 60);
  auto* screen = open(3, 2);
  ASSERT_TRUE(screen);
  screen->setMode(1);
  // Ticked at once; the lists' reloads land after the ticks and keep them.
  tickThread(*screen, 2);
  tickDraft(*screen, 0);  // newest first: "Newer draft title"
  screen->postedVC()->datasource()->reload(true);
  auto reloading = screen->draftsVC()->datasource()->reloadDrafts().start({});
  settle();
  // Both reloads have landed by now and rebuilt the lists, so the ticks have to be kept apart from
  // the rows.
  ASSERT_EQ(screen->postedVC()->selectedThreads().size(), 1u);
  ASSERT_EQ(screen->draftsVC()->selectedDrafts().size(), 1u);

  // The thread's delete answers late: the drafts' half alone removes nothing.
  server().faults().set("DELETE", threadDeletePath(2), devserver::Fault::delayed(std::chrono::seconds(2)));
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2MyThreadsViewController::kDeleteButtonID));
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  // Waits for the exact state between the halves: the forum has dropped one of the two drafts
  // while the answer to the thread's delete is still held back.
  ASSERT_TRUE(
      runUntil([&] { return api_->drafts(7, kForum).size() == 1 && server().faults().heldAnswers() == 1; }));
  runUntilIdle();
  // Thread 2 is still listed and the mode is still on, because rows leave when the second half
  // ends, not one half at a time.
  EXPECT_EQ(listedThreads(*screen), (std::vector<uint64_t>{3, 2, 1}));
  EXPECT_EQ(screen->mode(), 1u);
  EXPECT_TRUE(screen->isDeleting());
  // Three seconds carry the clock past the two-second delay and release the held answer.
  advance(std::chrono::seconds(3));
  ASSERT_TRUE(runUntil([&] { return !screen->isDeleting(); }));
  settle();
  EXPECT_FALSE(api_->thread(kForum, 2));
  EXPECT_EQ(listedThreads(*screen), (std::vector<uint64_t>{3, 1}));
  EXPECT_EQ(listedDrafts(*screen), (std::vector<std::string>{"Older draft title"}));
  EXPECT_EQ(screen->mode(), 0u);
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*screen->view()));

  // Nothing ticked: both halves answer at once and the mode ends.
  screen->setMode(1);
  settle();
  // Called directly with no ticks; the waiting for two halves must not hang when neither has
  // anything to remove.
  screen->deleteSelectedThreads();
  ASSERT_TRUE(runUntil([&] { return screen->mode() == 0; }));
  EXPECT_EQ(listedThreads(*screen), (std::vector<uint64_t>{3, 1}));
}

// A pull-to-refresh answered by the forum before a delete, but landing after
// it: the deleted thread stays gone.
TEST_F(ForumV2MyThreadsTest, AListAnswerMadeBeforeADeleteLandsWithoutTheDeletedThread) {
  api_->seedThreads(kForum, 3, 7);
  auto* screen = open(3, 0);
  ASSERT_TRUE(screen);
  screen->setMode(1);
  settle();
  tickThread(*screen, 2);
  const std::string listPath = "/api/forum/forums/" + std::to_string(kForum) + "/threads";
  // Holds the list's answer for five seconds, so that the delete can start and finish while the
  // answer is on its way.
  server().faults().set("GET", listPath, devserver::Fault::delayed(std::chrono::seconds(5)));
  auto& posted = *screen->postedVC()->datasource();
  posted.reload(true);
  // A held answer means the forum has already made it, with thread 2 still in the list. Deleting
  // any earlier would let the answer leave the thread out by itself and prove nothing.
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  // Lifts the delay for requests made from here on; the answer already held still waits for its
  // time.
  server().faults().clearAll();

  screen->deleteSelectedThreads();
  ASSERT_TRUE(runUntil([&] { return !screen->isDeleting(); }));
  EXPECT_FALSE(api_->thread(kForum, 2));
  EXPECT_EQ(listedThreads(*screen), (std::vector<uint64_t>{3, 1}));

  // Six seconds pass the five-second delay, so the old answer, which lists {3, 2, 1}, lands now.
  advance(std::chrono::seconds(6));
  // Leaving the fetching state shows that the old answer was taken in, so the check below cannot
  // run too early.
  ASSERT_TRUE(runUntil([&] { return posted.nextBatchState() != ForumV2NextBatchState::fetching; }));
  settle();
  EXPECT_EQ(listedThreads(*screen), (std::vector<uint64_t>{3, 1}));
  // A reload asked after the delete lists what the forum holds.
  posted.reload(true);
  ASSERT_TRUE(runUntil([&] { return posted.nextBatchState() != ForumV2NextBatchState::fetching; }));
  EXPECT_EQ(listedThreads(*screen), (std::vector<uint64_t>{3, 1}));
}

// A delete that fails half way: the error shows, the mode stays, and both
// pages show what the forum and the device still hold.
TEST_F(ForumV2MyThreadsTest, AHalfFailedDeleteShowsWhatIsLeftOnBothPages) {
  // One round for each half that can fail. The expected lists differ because the other half does
  // succeed: with the thread refused the ticked draft is gone, with the draft refused thread 2 is
  // gone.
  struct Case {
    const char* name;
    bool threadRefused;
    std::vector<uint64_t> threadsLeft;
    std::vector<std::string> draftsLeft;
  };
  for (const Case& c :
       {Case{"the forum refuses the thread", true, {2, 1}, {"Kept draft title"}},
        Case{"the forum refuses the draft", false, {1}, {"Gone draft title", "Kept draft title"}}}) {
    SCOPED_TRACE(c.name);
    // Both rounds share one fixture, so the earlier screen, faults and canned answers go first.
    // Seeding and putting the drafts again brings back what the first round deleted, with the same
    // IDs.
    nav_->popToRootViewController(false);
    server().faults().clearAll();
    api_->clearAnswers();
    api_->seedThreads(kForum, 2, 7);
    putServerDraft(1, "Kept draft title", 600);
    putServerDraft(2, "Gone draft title", 60);
    auto* screen = open(2, 2);
    ASSERT_TRUE(screen);
    screen->setMode(1);
    settle();
    tickThread(*screen, 2);
    // Row 0 is the 60-second draft, "Gone draft title", whose ID 2 is the one in the refused path.
    tickDraft(*screen, 0);
    if (c.threadRefused)
      api_->setAnswer("DELETE", "/threads/2", 403, {{"message", "error_user_no_permission"}});
    else
      api_->setAnswer("DELETE", "/drafts/2", 500, {{"message", "error_server"}});
    screen->deleteSelectedThreads();
    ASSERT_TRUE(runUntil([&] { return !screen->isDeleting(); }));
    auto* hud = platform::ui::ProgressHUD::HUDForView(*screen->view());
    ASSERT_TRUE(hud);
    // The HUD shows a general text, the same for the 403 and the 500, and not the forum's own
    // message.
    EXPECT_EQ(hud->label().text(), "Something went wrong.");
    EXPECT_EQ(screen->mode(), 1u);
    // The pages reload once the delete has ended, so their content is waited for instead of
    // compared at once.
    ASSERT_TRUE(runUntil([&] {
      settle();
      return listedThreads(*screen) == c.threadsLeft && listedDrafts(*screen) == c.draftsLeft;
    })) << ::testing::PrintToString(listedThreads(*screen))
        << " " << ::testing::PrintToString(listedDrafts(*screen));
  }
}

TEST_F(ForumV2MyThreadsTest, ADraftOpensInTheEditorAndItsThreadIsPostedOnce) {
  // By age the poll draft is row 1 and the plain one row 0, which is how they are opened below.
  putServerDraft(1, "Poll draft title", 600, true);
  putServerDraft(2, "Plain draft title", 60);
  auto* screen = open(0, 2);
  ASSERT_TRUE(screen);
  auto& drafts = *screen->draftsVC();
  // A poll draft: only the poll is allowed.
  drafts.datasource()->rootElement()->sections().at(0)->rows().at(1)->selectedCellForTableView(
      *drafts.tableView());
  settle();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->validAttachmentTypes(), (std::set<ForumV2AttachmentType>{ForumV2AttachmentType::vote}));
  // Leaves the first editor without sending; the poll draft has to be still there at the end.
  nav_->popViewController(false);
  settle();

  drafts.datasource()->rootElement()->sections().at(0)->rows().at(0)->selectedCellForTableView(
      *drafts.tableView());
  settle();
  auto* shown = editor();
  ASSERT_TRUE(shown);
  // A plain draft brings back the usual attachment types, so the limit set by the poll draft does
  // not carry over to the next editor.
  EXPECT_EQ(shown->validAttachmentTypes(), defaultAttachmentTypes());
  // Nothing was typed: the draft's title and text alone must be enough to send.
  ASSERT_TRUE(shown->bottomBarView()->sendBtn()->isEnabled());
  ASSERT_TRUE(driver_->tap(*shown->bottomBarView()->sendBtn()));
  // The editor has to pop back to this very screen, not to the root.
  ASSERT_TRUE(runUntil([&] { return nav_->topViewController() == screen; }));
  settle();
  // The thread exists once, its page opened once, the draft is gone and the
  // posted page lists the thread.
  ASSERT_EQ(api_->threadCount(kForum), 1u);
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_NE(pages_[0].find("f=" + std::to_string(kForum)), std::string::npos) << pages_[0];
  ASSERT_TRUE(runUntil([&] {
    settle();
    return listedThreads(*screen).size() == 1 && listedDrafts(*screen).size() == 1;
  }));
  EXPECT_EQ(listedDrafts(*screen), (std::vector<std::string>{"Poll draft title"}));
  EXPECT_EQ(api_->drafts(7, kForum).size(), 1u);
}

TEST_F(ForumV2MyThreadsTest, ThePostedPageReloadsWhenAThreadIsWrittenElsewhere) {
  auto* screen = open(0, 0);
  ASSERT_TRUE(screen);
  // Nothing posted: the threads' empty state.
  const auto& rows = screen->postedVC()->datasource()->rootElement()->sections().back()->rows();
  ASSERT_EQ(rows.size(), 1u);
  auto* empty = dynamic_cast<KWForumEmptyElement*>(rows[0].get());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->viewType(), 0u);
  // Written through the manager, past the screen and its editor, so the posted page has to learn
  // of it by itself; the test asks for no reload.
  auto created =
      rx::testing::wait(rx::toSignal(manager_->createThread(kForum, {"Written elsewhere", "C", {}, 0})));
  ASSERT_FALSE(created.error);
  ASSERT_TRUE(runUntil([&] { return listedThreads(*screen).size() == 1; }));
}

// Runs the same three entry points twice, first as a user and then as a guest, so an entry added
// to the list is checked for both.
TEST_F(ForumV2MyThreadsTest, EachEntryPointPushesItsScreenForAUserAndTheLoginForAGuest) {
  const ForumV2Opts opts(kForum, 7);
  using Open = std::function<rx::Signal<rx::Unit>()>;
  struct Entry {
    const char* name;
    Open open;
    std::string title;
  };
  const std::vector<Entry> entries{
      {"my threads", [&] { return myLists_->navigateToForumV2MyThreadsWithOpts(opts); }, "My Posts"},
      {"followed", [&] { return myLists_->navigateToForumV2FollowedWithOpts(opts); }, "Following"},
      {"favourites", [&] { return myLists_->navigateToForumV2FavoritesWithOpts(opts); }, "Favourites"}};
  for (const auto& e : entries) {
    SCOPED_TRACE(e.name);
    nav_->popToRootViewController(false);
    // Makes the signal without waiting on it. The root must still be on top, as the work belongs
    // to the subscription.
    auto signal = e.open();
    EXPECT_EQ(nav_->topViewController(), root_.get()) << "deferred";
    ASSERT_TRUE(awaitFirst(signal));
    EXPECT_EQ(nav_->topViewController()->title(), e.title);
    if (std::string(e.name) == "followed") {
      EXPECT_TRUE(dynamic_cast<ForumV2FollowingViewController*>(nav_->topViewController()));
    }
  }
  // The favourites come last and the stack is popped at the start of a round, so their screen is
  // still on top here.
  EXPECT_TRUE(dynamic_cast<ForumV2ThreadListViewController*>(nav_->topViewController()));
  nav_->popToRootViewController(false);

  signIn(0);
  KWTestHub::install<ForumV2Manager>(*hub_, manager_);
  for (const auto& e : entries) {
    SCOPED_TRACE(std::string("guest: ") + e.name);
    // Counted per entry, so each one has to ask for the login exactly once and leave the stack at
    // the root.
    const int before = logins_;
    ASSERT_TRUE(awaitFirst(e.open()));
    EXPECT_EQ(logins_, before + 1);
    EXPECT_EQ(nav_->topViewController(), root_.get());
  }
}

TEST_F(ForumV2MyThreadsTest, FavouritesListTheUsersFavouritesWithoutAWriteButton) {
  ASSERT_TRUE(awaitFirst(myLists_->navigateToForumV2FavoritesWithOpts(ForumV2Opts(kForum, 7))));
  auto* list = dynamic_cast<ForumV2ThreadListViewController*>(nav_->topViewController());
  ASSERT_TRUE(list);
  const auto& logic = *list->logic();
  EXPECT_EQ(logic.type(), ForumV2ThreadListType::favorite());
  EXPECT_EQ(logic.forumID(), kForum);
  // The three display options that makeFavorites combines, 19 in all; another option added there
  // has to be added here.
  EXPECT_EQ(logic.options(), 1u | 2u | 16u);
  EXPECT_EQ(logic.emptyViewType(), 3u);
  EXPECT_TRUE(list->showNavigationBar());
  EXPECT_TRUE(list->hideCreateThread());
  // Hiding the thread button leaves the vote button's own hidden flag alone.
  EXPECT_TRUE(list->createThreadBtn()->isHidden());
  EXPECT_FALSE(list->createVoteBtn()->isHidden());
  // No favourites: the favourites' empty state.
  ASSERT_TRUE(runUntil([&] { return list->datasource()->fetchedFirstBatch(); }));
  settle();
  const auto& rows = list->datasource()->rootElement()->sections().back()->rows();
  ASSERT_EQ(rows.size(), 1u);
  auto* empty = dynamic_cast<KWForumEmptyElement*>(rows[0].get());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->viewType(), 3u);
  picturesOf("forumv2_favorites_empty");

  nav_->popToRootViewController(false);
  // The threads belong to user 8 and user 7 marks just thread 2, so a list of one thread can come
  // from the favourite mark alone and not from authorship.
  api_->seedThreads(kForum, 3, 8);
  api_->setFavorite(7, 2, true);
  ASSERT_TRUE(awaitFirst(myLists_->navigateToForumV2FavoritesWithOpts(ForumV2Opts(kForum, 7))));
  list = dynamic_cast<ForumV2ThreadListViewController*>(nav_->topViewController());
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->logic()->threads().size() == 1; }));
  EXPECT_EQ(list->logic()->threads()[0].threadID, 2u);
}

}  // namespace
}  // namespace tolvan::testing
