// The editor's slots filled with the forum's own views, on a 375 x 667
// window with the fixed-metric font: a stored poll applied in the panel's
// order (pictures shown when an option has one) and its notifications
// passed on; the link box's height and close action; the link dialog
// handing back the typed text once it is gone; the category list's choice
// and its close.
#include <gtest/gtest.h>

#include "forum/editor/KWForumLinkAlertController.h"
#include "forumv2/editor/link/ForumV2LinkView.h"
#include "forumv2/editor/poll/ForumV2VoteOptionView.h"
#include "forumv2/editor/poll/ForumV2VoteView.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/module/KWForumV2EditorSlots.h"
#include "forumv2/screens/ForumV2ThreadCategoryListViewController.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "ui/views/KWCloseButton.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan::testing {
namespace {

// Counts the two plain notifications and keeps the texts in order of arrival, so a test can tell
// which of the three calls came through.
struct SlotPollRecorder : ForumV2EditorPollPanelDelegate {
  int layouts = 0, contents = 0;
  std::vector<std::string> texts;
  void voteViewNeedsLayout() override { ++layouts; }
  void voteViewDidChangeContent() override { ++contents; }
  void voteViewDidChangeContentTextTo(const std::string& t) override { texts.push_back(t); }
};

class KWForumV2EditorSlotsTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    hub_ = KWTestHub::create();
  }
  // Undoes SetUp in reverse: the hub is dropped while the window of the base fixture still stands.
  void TearDown() override {
    hub_.reset();
    PopupTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWForumV2EditorSlotsTest, AStoredPollIsAppliedInThePanelsOrderAndItsNewsPassedOn) {
  auto slot = kwMakeForumV2PollPanel(hub_->screenContext());
  // The slot holds its delegate weakly, so this variable is what keeps the recorder alive through
  // the test.
  auto recorder = std::make_shared<SlotPollRecorder>();
  slot->setDelegate(recorder);
  // The slot only shows a plain view; the cast reaches the concrete panel, so its state can be
  // compared with what the slot was given.
  auto* panel = dynamic_cast<ForumV2VoteView*>(slot->view().get());
  ASSERT_TRUE(panel);
  ForumV2VoteData stored;
  // Only Canyon has a picture, which is the mixed case: one picture among two options must still
  // turn pictures on.
  stored.options = {{"Harbour", 4, std::nullopt},
                    {"Canyon", 9, ForumV2Media::remoteImage("https://cdn.test/c.png")}};
  stored.multipleChoice = true;
  stored.validPeriod = 604800;
  slot->applyVoteData(stored);
  EXPECT_TRUE(panel->isOptionImageVisiable());
  EXPECT_TRUE(panel->isMultipleChoiceEnabled());
  EXPECT_EQ(panel->validPeriod(), 604800);
  ASSERT_EQ(panel->optionsViews().size(), 2u);
  EXPECT_EQ(panel->optionsViews()[0]->content(), "Harbour");
  // At least one, not an exact count, because applying a poll goes through several setters and the
  // panel decides how often it asks for layout.
  EXPECT_GE(recorder->layouts, 1);
  // Text options again: both rows go, numbered from 0.
  panel->switchOptionType();
  EXPECT_GE(recorder->contents, 1);
  const auto data = slot->voteData();
  ASSERT_EQ(data.options.size(), 2u);
  // Canyon is the second row, so counting from 0 its id is 1.
  EXPECT_EQ(data.options[1].optionID, 1u);
  EXPECT_EQ(data.options[1].content, "Canyon");
  // The height asked for at a width is the panel's at that width.
  const double h = slot->preferredHeight(320);
  // Measuring has changed the panel's own width, which is why asking the panel directly on the
  // next line has to give the same height.
  EXPECT_EQ(panel->frame().width(), 320);
  EXPECT_DOUBLE_EQ(h, panel->preferredHeight());
  slot->setCategories({{0, ""}, {2, "Guides"}});
  slot->setCategoryID(2);
  EXPECT_EQ(slot->categoryID(), 2u);
  // Calls the panel the way an edited option row would; the text then passes through the panel and
  // the slot to the recorder.
  panel->voteOptionViewDidChangeText("Harb");
  EXPECT_EQ(recorder->texts, (std::vector<std::string>{"Harb"}));
}

TEST_F(KWForumV2EditorSlotsTest, TheLinkBoxSizesToItsLineAndClosesThroughItsButton) {
  auto slot = kwMakeForumV2LinkPanel();
  slot->setLinkText("https://example.test/guide");
  auto* box = dynamic_cast<ForumV2LinkView*>(slot->view().get());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lbl()->text(), "https://example.test/guide");
  // The label is measured with practically unlimited room, so its line does not wrap, and the box
  // adds 20 to that. A label 17 high would make a box of 37.
  EXPECT_EQ(slot->fittingHeight(345), box->lbl()->sizeThatFits({1e6, 1e6}).height + 20);
  int closed = 0;
  slot->setOnClose([&] { ++closed; });
  // Sends the control event straight to the button, so the close action is checked without putting
  // the box in a window.
  box->closeBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(closed, 1);
}

TEST_F(KWForumV2EditorSlotsTest, TheLinkDialogHandsBackTheTextOnceItIsGone) {
  std::vector<std::optional<std::string>> typed;
  bool goneAtOK = false;
  // Whether the dialog is gone is noted inside the callback. Looking only after settling would
  // also pass if the callback had run while the dialog was still up.
  kwPresentForumV2LinkAlert(*root, std::nullopt, [&](std::optional<std::string> text) {
    typed.push_back(std::move(text));
    goneAtOK = root->presentedViewController() == nullptr;
  });
  // The dialog has to finish appearing before the driver can find its field and button.
  settle();
  ASSERT_TRUE(driver->tapAccessibilityId(KWForumLinkAlertController::kFieldID));
  ASSERT_TRUE(driver->typeText("https://example.test/guide"));
  ASSERT_TRUE(driver->tapText("OK"));
  settle();
  // Exactly one entry: a single tap on OK must not report twice.
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0], "https://example.test/guide");
  EXPECT_TRUE(goneAtOK);
  // Cancel hands back nothing.
  kwPresentForumV2LinkAlert(*root, "Video link",
                            [&](std::optional<std::string> text) { typed.push_back(text); });
  settle();
  EXPECT_TRUE(driver->findByText("Video link"));
  ASSERT_TRUE(driver->tapText("Cancel"));
  settle();
  // The second dialog adds to the same list, so a size still at 1 shows that its callback did not
  // run.
  EXPECT_EQ(typed.size(), 1u);
}

TEST_F(KWForumV2EditorSlotsTest, TheCategoryListGivesTheTappedCategoryOrNothingWhenClosed) {
  auto front = [this]() -> platform::ui::ViewController* { return root.get(); };
  std::vector<ForumV2CategoryItem> chosen;
  bool completed = false;
  auto pick = kwChooseForumV2Category(front, {{0, ""}, {2, "Guides"}})
                  .subscribe([&](const ForumV2CategoryItem& c) { chosen.push_back(c); }, {},
                             [&] { completed = true; });
  settle();
  ASSERT_TRUE(driver->tapText("Guides"));
  settle();
  ASSERT_EQ(chosen.size(), 1u);
  // The item arrives with its id, not just its title: Guides was listed with id 2.
  EXPECT_EQ(chosen[0].id, 2u);
  EXPECT_TRUE(completed);
  // Choosing a category also takes the list off the screen.
  EXPECT_FALSE(root->presentedViewController());

  // Reset so that the check below can only be met by the second list's own completion.
  completed = false;
  auto closed = kwChooseForumV2Category(front, {{1, "News"}})
                    .subscribe([&](const ForumV2CategoryItem& c) { chosen.push_back(c); }, {},
                               [&] { completed = true; });
  settle();
  ASSERT_TRUE(driver->tapText("Close"));
  settle();
  // The one entry is Guides from the first list; closing the second adds no value.
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_TRUE(completed);
  // Nothing on screen to present over: it ends at once.
  completed = false;
  auto none = kwChooseForumV2Category([] { return static_cast<platform::ui::ViewController*>(nullptr); }, {})
                  .subscribe([](const ForumV2CategoryItem&) {}, {}, [&] { completed = true; });
  // No settling comes before this check: with no screen to present over, the completion arrives
  // during the subscription itself.
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace tolvan::testing
