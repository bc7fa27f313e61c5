// The chat input toolbar: the length limit on typing, emoticons and
// insertions (never cutting a character), leading spaces, the elements the
// input turns into, return as send, the layout on a 375-point screen, the
// height growing to its maximum, and the swap to the emoji keyboard and back.
#include "input/screens/KWInputToolbar.h"

#include <gtest/gtest.h>

#include "input/screens/KWInputScreensTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;

class KWInputToolbarTest : public testing::KWInputUITest {
 protected:
  // The base is set up before the pictures are put in place. They are needed because the toolbar
  // can only build an emoticon into its text when it finds the picture without a download.
  void SetUp() override {
    KWInputUITest::SetUp();
    cacheChatEmojiPictures();
  }
};

TEST_F(KWInputToolbarTest, TheLimitHoldsForKeysEmoticonsAndSelections) {
  auto toolbar = makeToolbar(5);
  ASSERT_TRUE(toolbar->becomeFirstResponder());
  ASSERT_TRUE(driver_->typeText("abcd"));
  tapEmoticon(*toolbar, 0);
  // Four letters and one emoticon make 5, the limit given to makeToolbar.
  EXPECT_EQ(attachments(*toolbar), 1u);
  // Full: a further key and a further emoticon change nothing.
  driver_->typeText("x");
  tapEmoticon(*toolbar, 1);
  EXPECT_EQ(composedCharacterLength(toolbar->textView().attributedText()), 5u);
  EXPECT_EQ(attachments(*toolbar), 1u);
  // With a selection the emoticon replaces it.
  toolbar->textView().setSelectedRange({0, 2});
  tapEmoticon(*toolbar, 1);
  // "ab" goes and one emoticon comes: with "c", "d" and the first emoticon that makes 4
  // characters, and the caret stands just behind the new one at 1.
  EXPECT_EQ(attachments(*toolbar), 2u);
  EXPECT_EQ(composedCharacterLength(toolbar->textView().attributedText()), 4u);
  EXPECT_EQ(toolbar->textView().selectedRange().location, 1u);
  // A thumbs-up with its skin tone is one character: it fits as one.
  ASSERT_TRUE(driver_->typeText("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"));
  // The two code points add only 1 to the 4 characters already there; counted by code point, the
  // text would reach 6 and pass the limit.
  EXPECT_EQ(composedCharacterLength(toolbar->textView().attributedText()), 5u);
}

TEST_F(KWInputToolbarTest, InsertedElementsAreCutToTheRoomAtACharacterBoundary) {
  auto toolbar = makeToolbar(4);
  toolbar->becomeFirstResponder();
  driver_->typeText("ab");
  // The room is 4 - 2 = 2 characters, so both emoji stay and "xyz" is cut. Counted in UTF-16
  // units, only one emoji would fit.
  toolbar->insertInputElements(
      {std::make_shared<KWRichTextElementText>("\xF0\x9F\x98\x80\xF0\x9F\x98\x81xyz")});
  EXPECT_EQ(toolbar->textView().text(), "ab\xF0\x9F\x98\x80\xF0\x9F\x98\x81");
  EXPECT_EQ(toolbar->textView().selectedRange().location, toolbar->textView().attributedText().length());
  // The input is full, so this insert returns before it touches the text.
  toolbar->insertInputElements({std::make_shared<KWRichTextElementText>("more")});
  EXPECT_EQ(composedCharacterLength(toolbar->textView().attributedText()), 4u);
}

TEST_F(KWInputToolbarTest, LeadingSpacesGoAtOnceAndTheCaretStaysAtTheStart) {
  auto toolbar = makeToolbar();
  toolbar->becomeFirstResponder();
  // Typed, not inserted: the rule has to hold on this path as well as in insertInputElements.
  driver_->typeText("  ");
  EXPECT_EQ(toolbar->textView().text(), "");
  driver_->typeText("hi");
  // With the caret at the start of a text that is not empty, the new blanks go while "hi" and the
  // caret stay put.
  toolbar->textView().setSelectedRange({0, 0});
  driver_->typeText(" \t");
  EXPECT_EQ(toolbar->textView().text(), "hi");
  EXPECT_EQ(toolbar->textView().selectedRange().location, 0u);
}

TEST_F(KWInputToolbarTest, TheInputBecomesTextEmoticonLinkAndPhoneElements) {
  auto toolbar = makeToolbar();
  toolbar->becomeFirstResponder();
  driver_->typeText("hello");
  tapEmoticon(*toolbar, 0);
  driver_->typeText(" world  ");
  auto elements = toolbar->currentInputElements();
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(static_cast<KWRichTextElementText&>(*elements[0]).text, "hello");
  // Compares pointers: the input hands back the emoticon object it was given, not a copy.
  EXPECT_EQ(elements[1], chatEmoticon(0));
  EXPECT_EQ(static_cast<KWRichTextElementText&>(*elements[2]).text, "world");

  toolbar->clearInput();
  tapEmoticon(*toolbar, 0);
  // These blanks lie between two emoticons, not in the last stretch of text, so they come out
  // untrimmed.
  driver_->typeText("  ");
  tapEmoticon(*toolbar, 1);
  elements = toolbar->currentInputElements();
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(static_cast<KWRichTextElementText&>(*elements[1]).text, "  ");

  toolbar->clearInput();
  driver_->typeText("see https://tolvan.test/a or call +6591234567");
  elements = toolbar->currentInputElements();
  std::vector<KWRichTextElementType> types;
  for (const auto& e : elements) types.push_back(e->type());
  // Looks for the kinds only, since plain text lies around the link and the number.
  EXPECT_NE(std::find(types.begin(), types.end(), KWRichTextElementType::Link), types.end());
  EXPECT_NE(std::find(types.begin(), types.end(), KWRichTextElementType::Phone), types.end());
  EXPECT_TRUE(toolbar->currentInputElementWithRange({0, 0}).empty());
}

TEST_F(KWInputToolbarTest, ReturnSendsAndTheTextNeverGetsTheLineBreak) {
  auto toolbar = makeToolbar();
  toolbar->becomeFirstResponder();
  driver_->typeText("hi");
  tapEmoticon(*toolbar, 2);
  ASSERT_TRUE(driver_->pressReturn());
  // Stops the test here if nothing was sent, as the lines below index into the list.
  ASSERT_EQ(screen_->sent.size(), 1u);
  const auto& sent = screen_->sent[0];
  ASSERT_EQ(sent.runs.size(), 2u);
  EXPECT_EQ(sent.runs[0].text, "hi");
  EXPECT_EQ(sent.runs[1].type, KWRichTextRun::Emoticon);
  EXPECT_EQ(sent.runs[1].path, "emoj/laugh.png");
  ASSERT_TRUE(sent.runs[1].imageInfo);
  EXPECT_EQ(sent.runs[1].imageInfo->md5, chatEmoticon(2)->imageInfo.md5);
  EXPECT_EQ(toolbar->textView().text(), "");
  // Nothing to send: return does nothing.
  driver_->pressReturn();
  EXPECT_EQ(screen_->sent.size(), 1u);
}

TEST_F(KWInputToolbarTest, LayoutOnA375PointScreenAndTheSendButtonComingIn) {
  auto toolbar = makeToolbar();
  toolbar->setFrame({0, 600, 375, 44});
  toolbar->layoutIfNeeded();
  // Buttons are 30 wide with gaps of 12: 12 + 30 + 12 = 54 starts the text view, 54 + 267 + 12 =
  // 333 the camera button, and 333 + 30 + 12 = 375 puts the send button just outside the right
  // edge.
  EXPECT_EQ(toolbar->emojiKeyboardButton().frame(), (platform::ui::Rect{12, 7, 30, 30}));
  EXPECT_EQ(toolbar->sendButton().frame().x(), 375);
  EXPECT_EQ(toolbar->cameraButton().frame().x(), 333);
  EXPECT_EQ(toolbar->textView().frame(), (platform::ui::Rect{54, 7, 267, 30}));
  EXPECT_EQ(toolbar->textViewWidth(), 375 - 108);
  EXPECT_FALSE(toolbar->inputPlaceholder().isHidden());
  toolbar->becomeFirstResponder();
  driver_->typeText("a");
  toolbar->layoutIfNeeded();
  // The send button takes the camera button's place and moves it left by 42, a button and a gap:
  // 333 - 42 = 291. The text view loses the same: 267 - 42 = 225.
  EXPECT_EQ(toolbar->sendButton().frame().x(), 333);
  EXPECT_EQ(toolbar->cameraButton().frame().x(), 291);
  EXPECT_EQ(toolbar->textView().frame().width(), 225);
  EXPECT_EQ(toolbar->textViewWidth(), 375 - 150);
  EXPECT_TRUE(toolbar->inputPlaceholder().isHidden());
  EXPECT_EQ(KWInputToolbar::contentTextFont().size(), 14);
}

TEST_F(KWInputToolbarTest, TheHeightGrowsWithTheTextUpToItsMaximumThenScrolls) {
  auto toolbar = makeToolbar();
  screen_->safeArea = 20;
  const double line = toolbar->textView().requiredSize().height;
  // 14 is the 7 points above and below the text view in the layout test; 20 is the safe area set
  // above.
  EXPECT_EQ(toolbar->requiredHeight(), std::max(line, 30.0) + 14 + 20);
  toolbar->becomeFirstResponder();
  // Read after editing began, so that only the typing can raise it.
  const int before = screen_->frameChanges;
  driver_->typeText(std::string(400, 'w'));
  EXPECT_GT(screen_->frameChanges, before);
  // The text view stops at 77 - 14 = 63 points; margins and safe area bring the bar to 97.
  EXPECT_EQ(toolbar->requiredHeight(), 77 - 14 + 14 + 20);
  EXPECT_TRUE(toolbar->textView().isScrollEnabled());
}

TEST_F(KWInputToolbarTest, TheEmojiKeyboardTakesTheKeyboardsPlaceAndGivesItBack) {
  auto toolbar = makeToolbar();
  EXPECT_FALSE(toolbar->isEmojiKeyboardShown());
  ASSERT_TRUE(driver_->tapAccessibilityId("inputToolbar.emoji"));
  EXPECT_TRUE(toolbar->isFirstResponder());
  EXPECT_TRUE(toolbar->isEmojiKeyboardShown());
  // The label names the keyboard the button would bring, not the one on show.
  EXPECT_EQ(toolbar->emojiKeyboardButton().accessibilityLabel(), "keyboard");
  ASSERT_TRUE(driver_->findByAccessibilityId("emojiKeyboard"));
  // 200 points at the bottom of a 667-point screen, so the top is at 467.
  EXPECT_EQ(toolbar->emojiKeyboard().frame(), (platform::ui::Rect{0, 667 - 200, 375, 200}));
  EXPECT_EQ(platform::ui::Keyboard::shared().height(), 200);
  // A tap on the text brings the system keyboard back.
  ASSERT_TRUE(driver_->tap(toolbar->textView()));
  EXPECT_FALSE(toolbar->isEmojiKeyboardShown());
  EXPECT_FALSE(driver_->findByAccessibilityId("emojiKeyboard"));
  EXPECT_TRUE(toolbar->isFirstResponder());
  // The button again, then resigning: the system keyboard is restored.
  driver_->tapAccessibilityId("inputToolbar.emoji");
  EXPECT_TRUE(toolbar->isEmojiKeyboardShown());
  toolbar->resignFirstResponder();
  EXPECT_FALSE(toolbar->isEmojiKeyboardShown());
  EXPECT_EQ(toolbar->emojiKeyboardButton().accessibilityLabel(), "emoji");
  EXPECT_FALSE(driver_->findByAccessibilityId("emojiKeyboard"));
}

}  // namespace
}  // namespace tolvan
