// The drafts list against the devserver's drafts of user 7: the empty
// state, the server's drafts newest first and filtered by kind, the two
// modes with their ticks and removal, and the editor's draft picker.
#include <gtest/gtest.h>

#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadSelectElement.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "forumv2/screens/ForumV2TopBar.h"
#include "forumv2/screens/ForumV2ViewController.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/TableView.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan::testing {
namespace {

// Opens the drafts screen for forum 5 and user 7, the same pair that putDraft() writes to, so each
// draft put before open() belongs to the list shown.
class ForumV2DraftsListTest : public ForumV2ScreensTest {
 protected:
  // A server draft of user 7 in forum 5, changed `secondsAgo` before now.
  void putDraft(uint64_t id, const std::string& title, int64_t secondsAgo, bool poll) {
    // The text "c" is the same for all drafts; the tests tell them apart by title.
    putDraftOfUser7(5, id, title, "c", secondsAgo, poll);
  }
  // The list once it shows `count` drafts (the server's, after the sync).
  std::shared_ptr<ForumV2DraftsViewController> open(ForumV2DraftVCContentType type, size_t count) {
    auto vc = ForumV2DraftsViewController::create(hub_->screenContext(), std::make_shared<ForumV2Opts>(5, 7));
    vc->setContentType(type);
    nav_->pushViewController(vc, false);
    // With a count of 0 this holds at once, before any answer has come, so it is settle() that
    // gives the sync its time. With other counts it waits for the filtered drafts.
    EXPECT_TRUE(runUntil([&] { return vc->datasource()->drafts().size() == count; }));
    settle();
    return vc;
  }
  static std::vector<std::shared_ptr<RZElement>> draftRows(ForumV2DraftsViewController& vc) {
    // The datasource builds one section both with and without drafts, so index 0 exists once the
    // elements are built.
    return vc.datasource()->rootElement()->sections().at(0)->rows();
  }
  static std::vector<std::string> titles(ForumV2DraftsViewController& vc) {
    std::vector<std::string> out;
    // Reads the datasource's drafts and not the rows, so a test that cares about the rows has to
    // check them separately.
    for (const auto& d : vc.datasource()->drafts()) out.push_back(ForumV2DraftPayload(d).title);
    return out;
  }
};

// Also covers the screen without a bar of its own: create() is called without showNavBar, so the
// bar is hidden and the table fills the view.
TEST_F(ForumV2DraftsListTest, NoDraftsShowOneEmptyRowOnThePlainBackground) {
  auto vc = open(ForumV2DraftVCContentType::all, 0);
  const auto rows = draftRows(*vc);
  ASSERT_EQ(rows.size(), 1u);
  auto* empty = dynamic_cast<KWForumEmptyElement*>(rows[0].get());
  ASSERT_TRUE(empty);
  // The same number as kDraftsEmptyViewType in the datasource.
  EXPECT_EQ(empty->viewType(), 4u);
  EXPECT_EQ(vc->tableView()->backgroundColor(), currentAppTheme()->common()->bgColor());
  EXPECT_EQ(vc->title(), "Drafts");
  EXPECT_TRUE(vc->navBar()->isHidden());
  EXPECT_EQ(vc->tableView()->frame(), vc->view()->bounds());
}

// The drafts are put in with ages of 3600, 600 and 60 seconds, oldest first, so the expected
// newest-first order cannot come from the order of insertion.
TEST_F(ForumV2DraftsListTest, ServerDraftsNewestFirstFilteredByKind) {
  putDraft(1, "Old notes", 3600, false);
  putDraft(2, "Poll draft", 600, true);
  putDraft(3, "Fresh notes", 60, false);
  struct Case {
    ForumV2DraftVCContentType type;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {ForumV2DraftVCContentType::all, {"Fresh notes", "Poll draft", "Old notes"}},
      {ForumV2DraftVCContentType::vote, {"Poll draft"}},
      {ForumV2DraftVCContentType::normal, {"Fresh notes", "Old notes"}},
  };
  for (const auto& c : cases) {
    // Each kind gets a new screen, so its filter is set before the screen is pushed.
    auto vc = open(c.type, c.titles.size());
    EXPECT_EQ(titles(*vc), c.titles) << int(c.type);
    EXPECT_EQ(draftRows(*vc).size(), c.titles.size());
    EXPECT_EQ(vc->tableView()->backgroundColor(), currentAppTheme()->common()->tableGapColor());
    // Takes this case's screen off the stack, so the next one is again pushed on the root.
    nav_->popViewController(false);
    settle();
  }
}

// Follows one list through both modes. The ages put the rows in the order Three, Two, One, which
// the indexes below rely on.
TEST_F(ForumV2DraftsListTest, NormalTapsSendSelectionTapsTickAndAModeChangeClearsTicks) {
  putDraft(1, "One", 300, false);
  putDraft(2, "Two", 200, false);
  putDraft(3, "Three", 100, true);
  auto vc = open(ForumV2DraftVCContentType::all, 3);
  std::vector<std::string> sent;
  auto watch = vc->didSelectDraft().observeValues(
      [&](const ForumV2Draft& d) { sent.push_back(ForumV2DraftPayload(d).title); });
  auto rows = draftRows(*vc);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_TRUE(dynamic_cast<KWForumThreadElement*>(rows[1].get()));
  // Calls the row's tap handler directly, without going through the table. Row 1 is "Two".
  rows[1]->onTap()(*rows[1]);
  EXPECT_EQ(sent, (std::vector<std::string>{"Two"}));
  // Plain rows are never counted as selected, whatever was tapped.
  EXPECT_TRUE(vc->selectedDrafts().empty());

  vc->setMode(1);
  // The mode change emptied the row cache, so the rows fetched earlier are no longer those of the
  // list.
  rows = draftRows(*vc);
  ASSERT_TRUE(dynamic_cast<KWForumThreadSelectElement*>(rows[0].get()));
  // Three is ticked, One is ticked and unticked, Two is ticked: two remain selected, and none of
  // these taps adds to `sent`.
  rows[0]->onTap()(*rows[0]);
  rows[2]->onTap()(*rows[2]);
  rows[2]->onTap()(*rows[2]);  // unticked again
  rows[1]->onTap()(*rows[1]);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(vc->selectedDrafts().size(), 2u);
  vc->removeSelectedDrafts();
  EXPECT_EQ(titles(*vc), (std::vector<std::string>{"One"}));  // newest first: Three, Two, One

  // Going to normal mode and back makes new select rows, all of them unticked.
  vc->setMode(0);
  vc->setMode(1);
  EXPECT_TRUE(vc->selectedDrafts().empty());
}

// Runs the picker twice from the root screen: once with a pick, which gives one value and then
// completes, and once left by the back button, which completes without a value.
TEST_F(ForumV2DraftsListTest, ThePickerPushesTheKindAndHandsBackTheFirstDraftPicked) {
  putDraft(1, "Notes", 300, false);
  putDraft(2, "Poll draft", 200, true);
  auto navigation = hub_->ports().get<KWForumV2Navigation>();
  std::vector<std::string> picked;
  bool completed = false;
  auto run =
      navigation
          ->presentForumV2DraftPickerProducer(std::make_shared<ForumV2Opts>(5, 7),
                                              ForumV2DraftVCContentType::vote)
          .start({.value = [&](const ForumV2Draft& d) { picked.push_back(ForumV2DraftPayload(d).title); },
                  .completed = [&] { completed = true; }});
  // Read right after the start with no waiting, so the picker has to push its list at once.
  auto* list = dynamic_cast<ForumV2DraftsViewController*>(nav_->topViewController());
  ASSERT_TRUE(list);
  // Both drafts are on the server but only the poll passes the `vote` filter, hence 1.
  ASSERT_TRUE(runUntil([&] { return list->datasource()->drafts().size() == 1; }));
  settle();
  EXPECT_FALSE(list->navBar()->isHidden());
  // The picker shows its own bar, so the table starts below it and not at the top as in the drafts
  // page.
  EXPECT_EQ(list->tableView()->frame().minY(), KWThemedNavigationBar::requiredHeight());
  EXPECT_EQ(titles(*list), (std::vector<std::string>{"Poll draft"}));
  // This copy of the row pointers keeps the row alive for the second tap, even if the first has
  // already closed the list.
  auto rows = draftRows(*list);
  rows[0]->onTap()(*rows[0]);
  rows[0]->onTap()(*rows[0]);  // a second tap is not reported
  settle();
  EXPECT_EQ(picked, (std::vector<std::string>{"Poll draft"}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(nav_->topViewController(), root_.get());

  // Left by its back button without a pick: the picker ends empty.
  completed = false;
  auto left = navigation
                  ->presentForumV2DraftPickerProducer(std::make_shared<ForumV2Opts>(5, 7),
                                                      ForumV2DraftVCContentType::normal)
                  .start({.completed = [&] { completed = true; }});
  settle();
  // A list of its own for the second run, found on top of the stack again.
  auto* second = dynamic_cast<ForumV2DraftsViewController*>(nav_->topViewController());
  ASSERT_TRUE(second);
  // Sends a tap through the window, so the button must really be visible and reachable there.
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tap(*second->navBar()->backBtn()));
  ASSERT_TRUE(runUntil([&] { return completed; }));
  // Still the one pick of the first run.
  EXPECT_EQ(picked.size(), 1u);
}

// Writes two pictures for looking at. Apart from the wait in open() it checks nothing, so a
// changed look does not fail it.
TEST_F(ForumV2DraftsListTest, GalleryPicturesOfThePickerAndALongCategory) {
  GalleryFonts fonts;
  putDraft(1, "Half written", 3600, false);
  putDraft(2, "Poll: next event?", 600, true);
  auto vc = open(ForumV2DraftVCContentType::all, 2);
  writeGalleryPicture(*window_, "forumv2_drafts");
  nav_->popViewController(false);
  api_->seedThreads(5, 4);
  auto forum = ForumV2ViewController::create(hub_->screenContext(), std::make_shared<ForumV2Opts>(5, 7));
  nav_->pushViewController(forum, false);
  settle();
  // Chosen for its length: the picture shows how the top bar shares its width with a long category
  // name.
  forum->chooseCategory({2, "Strategy guides and walkthroughs"});
  settle();
  writeGalleryPicture(*window_, "forumv2_long_category");
}

}  // namespace
}  // namespace tolvan::testing
