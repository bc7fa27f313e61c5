// The conversation screen: keyboard and table layout, the new-message
// preview, typing reports and the typing subtitle, the discussion title,
// drafts and read marks, a reused screen given another chat, the single
// "no longer a member" alert, and sending from the toolbar.
#include <gtest/gtest.h>

#include "chat/KWChatVM.h"
#include "chat/KWMessageElementVM.h"
#include "chat/screens/KWChatScreenTestSupport.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNewMessagePreviewView.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "store/MoxUser.h"
#include "ui/screens/KWTitleView.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWInputTextView.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {
namespace {

using platform::ui::Keyboard;
using std::chrono::seconds;

// The helpers read the live frames on each call, so a value to be compared after a change must be
// saved first, as `before` and `resting` are below.
class KWChatScreenLayoutTest : public testing::KWChatScreenTest {
 protected:
  double toolbarTop() const { return screen_->inputToolbar()->frame().minY(); }
  double toolbarHeight() const { return screen_->inputToolbar()->frame().height(); }
  double inset() const { return screen_->tableView()->bottomInset(); }
};

// With the keyboard up, the toolbar's top and the table's inset add up to the view's height. For a
// view of 600, a keyboard of 250 and a toolbar of 50, the top is 600 - 250 - 50 = 300 and the
// inset 250 + 50 = 300.
TEST_F(KWChatScreenLayoutTest, ToolbarAndTableFollowTheKeyboardOnlyWhileTheToolbarEdits) {
  open(buddyChat());
  const double H = screen_->view()->bounds().height();
  // No keyboard: the toolbar sits at the bottom, the inset is its height.
  EXPECT_DOUBLE_EQ(toolbarTop() + toolbarHeight(), H);
  EXPECT_DOUBLE_EQ(inset(), toolbarHeight());

  // A keyboard for another input (never begun here) moves nothing.
  Keyboard::shared().show();
  settle();
  EXPECT_DOUBLE_EQ(toolbarTop() + toolbarHeight(), H);
  Keyboard::shared().hide();
  settle();

  ASSERT_TRUE(screen_->inputToolbar()->becomeFirstResponder());
  settle();
  const double k = Keyboard::shared().height();
  EXPECT_DOUBLE_EQ(screen_->keyboardAnimator()->keyboardHeight(), k);
  EXPECT_DOUBLE_EQ(toolbarTop(), H - k - toolbarHeight());
  EXPECT_DOUBLE_EQ(inset(), k + toolbarHeight());

  // A taller toolbar moves its top up by the difference; the keyboard stays counted.
  const double before = toolbarTop();
  // With the numbers above, a toolbar of 70 puts the top at 280 and the inset at 320. There is no
  // settle() before the checks: the new height has to apply at once.
  screen_->keyboardAnimator()->updateToolbarHeight(toolbarHeight() + 20);
  EXPECT_DOUBLE_EQ(toolbarTop(), before - 20);
  EXPECT_DOUBLE_EQ(inset(), k + toolbarHeight());
  // The preview sits on the toolbar's top edge; moving that edge must not uncover it.
  EXPECT_TRUE(screen_->preview()->isHidden());

  // Editing ends and the keyboard goes: the next keyboard without a new
  // begin moves nothing.
  screen_->inputToolbar()->resignFirstResponder();
  settle();
  EXPECT_DOUBLE_EQ(screen_->keyboardAnimator()->keyboardHeight(), 0);
  // With no editing view left, the show() below counts as a keyboard for another input, like the
  // first one in this test.
  EXPECT_EQ(screen_->keyboardAnimator()->editingView(), nullptr);
  const double resting = toolbarTop();
  Keyboard::shared().show();
  settle();
  EXPECT_DOUBLE_EQ(toolbarTop(), resting);
}

// The list's own row tap (the table's) must not swallow the tap that
// closes the keyboard.
TEST_F(KWChatScreenLayoutTest, ATapOnTheMessagesClosesTheKeyboard) {
  open(buddyChat());
  ASSERT_TRUE(screen_->inputToolbar()->becomeFirstResponder());
  settle();
  // The tap goes through the input driver instead of calling a handler, so the table's own tap
  // handling competes for it as it does for a real touch.
  ASSERT_TRUE(driver_->tap(*screen_->tableView()));
  settle();
  EXPECT_FALSE(screen_->inputToolbar()->isFirstResponder());
}

TEST_F(KWChatScreenLayoutTest, PreviewOnlyForOthersTextToTheEdgePictureIconAfterTheText) {
  open(buddyChat());
  // The user's own message is tried first, while the preview has never been shown, so hidden here
  // means it was refused.
  auto own = msg({.serverID = 1, .from = kMe});
  screen_->showMessagePreviewForMessageElement(KWMessageElementVM(own, 0));
  EXPECT_TRUE(screen_->preview()->isHidden());

  // 200 letters in a width of 375 leave under 2 points for each, so the text is sure to reach the
  // right edge. No sender is given: the message counts as Bob's, as the prefix checked below
  // shows.
  auto text = msg({.serverID = 2, .elements = {KWMessageListTest::text(std::string(200, 'w'))}});
  screen_->showMessagePreviewForMessageElement(KWMessageElementVM(text, 0));
  settle();
  auto& preview = *screen_->preview();
  ASSERT_FALSE(preview.isHidden());
  EXPECT_DOUBLE_EQ(preview.frame().height(), 32);
  // The bar ends where the toolbar begins: with the toolbar's top at 600 it would cover 568 to
  // 600.
  EXPECT_DOUBLE_EQ(preview.frame().maxY(), toolbarTop());
  // Subview frames are read next, so any pending layout is forced now.
  preview.layoutIfNeeded();
  EXPECT_TRUE(preview.imageView().isHidden());
  EXPECT_DOUBLE_EQ(preview.textLabel().frame().maxX(), 375);
  EXPECT_EQ(preview.textLabel().text().substr(0, 5), "Bob: ");

  KWMessageElement picture;
  picture.type = KWMessageElement::Image;
  picture.imageURL = "https://cdn.test/p.jpg";
  auto pic = msg({.serverID = 3, .elements = {picture}});
  // The preview is still up from the text message, so this also checks that the same bar switches
  // its content and makes room for the icon.
  screen_->showMessagePreviewForMessageElement(KWMessageElementVM(pic, 0));
  preview.layoutIfNeeded();
  EXPECT_FALSE(preview.imageView().isHidden());
  EXPECT_DOUBLE_EQ(preview.imageView().frame().minX(), preview.textLabel().frame().maxX());

  // A tap hides it; a second call while hidden does nothing.
  preview.didTapView();
  settle();
  EXPECT_TRUE(preview.isHidden());
  screen_->hideMessagePreview();
  EXPECT_TRUE(preview.isHidden());
}

class KWChatScreenStateTest : public testing::KWChatScreenTest {};

// Edits come at 0, 10 and 21 s, and the first and last are reported. The held-back edit at 10 s
// must not restart the wait, or the one at 21 s would be only 11 s into it and be dropped too.
TEST_F(KWChatScreenStateTest, TypingIsReportedOnceEveryTwentySeconds) {
  open(buddyChat());
  auto& toolbar = *screen_->inputToolbar();
  screen_->inputToolbarDidChangeText(toolbar);
  advance(seconds(10));
  screen_->inputToolbarDidChangeText(toolbar);
  EXPECT_EQ(typingReports.size(), 1u);
  advance(seconds(11));
  screen_->inputToolbarDidChangeText(toolbar);
  ASSERT_EQ(typingReports.size(), 2u);
  EXPECT_EQ(typingReports[1], KWChatObjectID(kBob, 1));
}

TEST_F(KWChatScreenStateTest, OnlyTheUsersOwnEditsReportTyping) {
  // Opening with a draft, leaving, coming back and sending: the screen's own
  // filling and clearing of the input tells the other side nothing.
  draft = KWChatConversations::Draft{KWRichTextRun::plain("half a thought")};
  open(buddyChat());
  EXPECT_TRUE(typingReports.empty());
  nav_->popViewController(true);
  settle();
  // The fixture's screen_ kept the popped screen alive, so this shows the same object again, not a
  // new one.
  nav_->pushViewController(screen_, true);
  settle();
  EXPECT_TRUE(typingReports.empty());
  // One message goes out, which shows the draft's text was still in the input after coming back.
  screen_->inputToolbarDidTapSend(*screen_->inputToolbar());
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(typingReports.empty());

  // The user's typing does.
  ASSERT_TRUE(screen_->inputToolbar()->becomeFirstResponder());
  ASSERT_TRUE(driver_->typeText("h"));
  // Nothing was reported before, so the twenty-second limit cannot hold this one back.
  ASSERT_EQ(typingReports.size(), 1u);
  EXPECT_EQ(typingReports[0], KWChatObjectID(kBob, 1));
}

TEST_F(KWChatScreenStateTest, TypingSubtitleShowsFiveSecondsForThisChatOnly) {
  // Gives the title a status to fall back to once the typing text goes.
  users_[kBob]->status = 1;  // online
  open(buddyChat());
  auto& title = *screen_->titleView();
  const auto status = title.subTitle();
  // Another chat, or the same id as another chat type: nothing.
  typingStatus.sendNext({.sessionType = 1, .sessionID = kCarol, .fromUserID = kCarol, .typing = true});
  // Bob's id with type 3 matches by number alone; both type and id have to agree.
  typingStatus.sendNext({.sessionType = 3, .sessionID = kBob, .fromUserID = kBob, .typing = true});
  EXPECT_FALSE(screen_->isTyping());
  typingStatus.sendNext({.sessionType = 1, .sessionID = kBob, .fromUserID = kBob, .typing = true});
  // Checked without settle(), whose 1.2 s would eat into the five seconds being measured.
  EXPECT_EQ(title.subTitle(), "is typing...");
  advance(seconds(3));
  // A new report while shown does not extend it.
  typingStatus.sendNext({.sessionType = 1, .sessionID = kBob, .fromUserID = kBob, .typing = true});
  // This is 5.1 s after the first report but 2.1 s after the second. Had the second restarted the
  // time, the text would stay until 8 s.
  advance(std::chrono::milliseconds(2100));
  runUntilIdle();
  EXPECT_FALSE(screen_->isDisplayingTyping());
  EXPECT_EQ(title.subTitle(), status);
}

TEST_F(KWChatScreenStateTest, AnEndedBuddyshipDropsTheStatusAtOnceAndTheSettingsButtonOnTheNextShowing) {
  users_[kBob]->status = MoxUser::kStatusMobileActive;
  open(buddyChat());
  ASSERT_TRUE(screen_->titleView()->subTitle());
  ASSERT_FALSE(screen_->titleView()->subTitle()->empty());
  ASSERT_TRUE(screen_->navigationItem().rightBarButtonItem());

  // Changing the record tells the screen nothing; the signal on the next line does.
  users_[kBob]->isBuddy = false;
  source_->users.sendNext({kBob});
  // The subtitle is set to an empty string, not to nullopt, so the comparison spells out the
  // optional.
  EXPECT_EQ(screen_->titleView()->subTitle(), std::optional<std::string>(""));
  EXPECT_TRUE(screen_->navigationItem().rightBarButtonItem());

  // Covered by another screen and shown again: the button is gone.
  nav_->pushViewController(KWViewController::make<KWViewController>(), true);
  settle();
  nav_->popViewController(true);
  settle();
  EXPECT_FALSE(screen_->navigationItem().rightBarButtonItem());
}

TEST_F(KWChatScreenStateTest, DiscussionTitleCutsTheNameAndKeepsTheCount) {
  // The name is far too wide for the title, so it must be cut. The suffix " (12)" is the five
  // characters compared below.
  discussion = KWChatGroupInfo{.displayName = std::string(300, 'n'), .memberCount = 12};
  open(chatVM(KWChatObjectID(70001, 3)));
  const std::string title = screen_->title();
  // Guards the subtraction below: on a shorter title it would wrap round and substr would throw.
  ASSERT_GE(title.size(), 5u);
  EXPECT_EQ(title.substr(title.size() - 5), " (12)");
  EXPECT_LE(rectSizeWithFont(title, screen_->titleView()->titleLabel().font()).width,
            KWTitleView::maxTitleWidth() + 0.5);
  discussion = KWChatGroupInfo{.displayName = "", .memberCount = 3};
  // No update signal was sent for the new value, so the title is refreshed by hand.
  screen_->updateTitle();
  EXPECT_EQ(screen_->title(), "Group Chats (3)");
}

TEST_F(KWChatScreenStateTest, DraftComesBackWithTheKeyboardAndLeavingSavesTheInput) {
  draft = KWChatConversations::Draft{KWRichTextRun::plain("half a thought")};
  open(buddyChat());
  // Nothing here asked for focus: restoring a draft brings the keyboard up by itself.
  EXPECT_TRUE(screen_->inputToolbar()->isFirstResponder());
  EXPECT_EQ(screen_->inputToolbar()->textView().text(), "half a thought");
  EXPECT_EQ(events, (std::vector<std::string>{"active 1:2001", "read 1:2001"}));

  // Emptying the input makes leaving save an empty draft, which is how the chat's stored draft
  // gets removed.
  screen_->inputToolbar()->clearInput();
  events.clear();
  nav_->popViewController(true);
  settle();
  EXPECT_EQ(events, (std::vector<std::string>{"inactive", "read 1:2001"}));
  ASSERT_EQ(savedDrafts.size(), 1u);
  EXPECT_TRUE(savedDrafts[0].first.empty());
}

TEST_F(KWChatScreenStateTest, AnotherChatReplacesTheListAndLeavesTheOldChatFirst) {
  auto bob = buddyChat();
  open(bob);
  auto list = screen_->messageDatasource();
  // Setting the same chat again must keep the list object, so nothing is rebuilt.
  screen_->setChat(bob);
  EXPECT_EQ(screen_->messageDatasource(), list);

  ASSERT_TRUE(screen_->inputToolbar()->becomeFirstResponder());
  ASSERT_TRUE(driver_->typeText("for Bob"));
  events.clear();
  // The checks follow without settle(), so the whole change of chat has to happen inside this
  // call.
  screen_->setChat(buddyChat(kCarol));
  EXPECT_NE(screen_->messageDatasource(), list);
  // The unsent input went to Bob's draft, then Carol became the active chat.
  ASSERT_EQ(savedDrafts.size(), 1u);
  EXPECT_EQ(savedDrafts[0].second, KWChatObjectID(kBob, 1));
  ASSERT_FALSE(savedDrafts[0].first.empty());
  EXPECT_EQ(savedDrafts[0].first[0].text, "for Bob");
  // Bob's chat is closed and marked read before Carol's opens; the reverse order would let the
  // late "inactive" switch off the new chat.
  EXPECT_EQ(events, (std::vector<std::string>{"inactive", "read 1:2001", "active 1:2002", "read 1:2002"}));
  // Carol has no draft, so text left here would be Bob's and could be sent to the wrong person.
  EXPECT_TRUE(screen_->inputToolbar()->currentInputElements().empty());
}

TEST_F(KWChatScreenStateTest, KickedOutShowsOneAlertWhoseOkReturnsToTheRoot) {
  discussion = KWChatGroupInfo{.displayName = "Trip", .memberCount = 3};
  open(chatVM(KWChatObjectID(70001, 3)));
  // Changed before the signals, since the screen asks for the discussion again when they arrive.
  discussion->isCurrentUserMember = false;
  updatedDiscussions.sendNext({70001});
  // The same removal arrives a second time, now as a deleted chat, and must not stack another
  // alert on the first.
  deletedChats.sendNext({KWChatObjectID(70001, 3)});
  settle();
  auto* alert = presented<KWAlertViewController>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(screen_->kickedOutAlert().get(), alert);
  ASSERT_TRUE(driver_->tapText("OK"));
  settle();
  EXPECT_EQ(presented(), nullptr);
  EXPECT_EQ(nav_->topViewController(), root_.get());
  // The screen lets go of the alert once it is answered.
  EXPECT_EQ(screen_->kickedOutAlert(), nullptr);
}

TEST_F(KWChatScreenStateTest, SendTakesTheToolbarTextAndAnEmptyInputSendsNothing) {
  open(buddyChat());
  // Nothing has been typed and there is no draft, so this send has to be ignored.
  screen_->inputToolbarDidTapSend(*screen_->inputToolbar());
  EXPECT_TRUE(sent.empty());
  ASSERT_TRUE(screen_->inputToolbar()->becomeFirstResponder());
  ASSERT_TRUE(driver_->typeText("hello"));
  screen_->inputToolbarDidTapSend(*screen_->inputToolbar());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].chat, KWChatObjectID(kBob, 1));
  ASSERT_EQ(sent[0].element.runs.size(), 1u);
  EXPECT_EQ(sent[0].element.runs[0].text, "hello");
  // Sending clears the input, so a second tap would not send "hello" again.
  EXPECT_TRUE(screen_->inputToolbar()->currentInputElements().empty());
}

}  // namespace
}  // namespace tolvan
