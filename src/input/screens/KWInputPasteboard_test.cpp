// Rich copy, cut and paste of the chat input through the app's own
// pasteboard types and plain text: round trips of text and emoticons, a
// copied picture offered to the screen, other apps' text within the limit,
// damaged, oversized or foreign archives pasting as plain text, and the edit
// menu a message cell takes over.
#include "input/screens/KWInputPasteboard.h"

#include <gtest/gtest.h>

#include "input/screens/KWInputScreensTestSupport.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/ui/View.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {
namespace {

using platform::ui::MenuController;
using platform::ui::Pasteboard;

// Each test works on toolbar_, a toolbar with the default limit of 2000 that already has the input
// focus. A test that needs another limit makes its own.
class KWInputPasteboardTest : public testing::KWInputUITest {
 protected:
  // The base SetUp makes the window, the input driver and the emoji list, so it has to run first.
  // The pictures are cached before a test can tap an emoticon, because the toolbar drops a tap
  // whose picture it cannot get. Taking first responder makes driver_->typeText land in this
  // toolbar's text view.
  void SetUp() override {
    KWInputUITest::SetUp();
    cacheChatEmojiPictures();
    toolbar_ = makeToolbar();
    toolbar_->becomeFirstResponder();
  }
  // Opens the edit menu for the current selection, copies its titles while it is up and closes it
  // again, so no call leaves a menu open for the next one.
  std::vector<std::string> menu() {
    toolbar_->textView().showEditMenu();
    auto titles = MenuController::shared().visibleTitles();
    MenuController::shared().hideMenu();
    return titles;
  }
  std::shared_ptr<KWInputToolbar> toolbar_;
};

// Selects everything, copies, empties the field and pastes, so what is read back can only have
// come from the pasteboard. The emoticon is compared by path and md5 as well as by its attachment,
// because an attachment alone does not tell which emoticon it stands for.
TEST_F(KWInputPasteboardTest, CopiedTextAndEmoticonsPasteBackTheSame) {
  driver_->typeText("hi ");
  tapEmoticon(*toolbar_, 0);
  driver_->typeText(" there");
  const auto before = toolbar_->currentInputElements();
  toolbar_->textView().setSelectedRange({0, toolbar_->textView().attributedText().length()});
  toolbar_->textView().performEditAction("copy:");
  ASSERT_TRUE(Pasteboard::general().containsType(kKWPasteboardRichTextType));
  EXPECT_FALSE(Pasteboard::general().hasStrings());  // no plain-text form is written

  toolbar_->clearInput();
  toolbar_->textView().performEditAction("paste:");
  const auto after = toolbar_->currentInputElements();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(static_cast<KWRichTextElementText&>(*after[0]).text, "hi ");
  auto emoticon = std::dynamic_pointer_cast<KWRichTextElementEmoticon>(after[1]);
  ASSERT_TRUE(emoticon);
  EXPECT_EQ(emoticon->path, chatEmoticon(0)->path);
  EXPECT_EQ(emoticon->imageInfo.md5, chatEmoticon(0)->imageInfo.md5);
  EXPECT_EQ(attachments(*toolbar_), 1u);
}

// The text is two letters, two spaces and one attachment, 5 units in all. Cutting {2, 2} takes the
// spaces and leaves 3 units with the caret at 2, so the emoticon then lies at {2, 1}.
TEST_F(KWInputPasteboardTest, CutRemovesTheSelectionAndOnlySpacesLeaveThePasteboardAlone) {
  driver_->typeText("ab  ");
  tapEmoticon(*toolbar_, 1);
  Pasteboard::general().setString("kept");
  // The change count is compared as well as the string, since a write of another type could leave
  // the string readable.
  const auto changes = Pasteboard::general().changeCount();
  toolbar_->textView().setSelectedRange({2, 2});
  toolbar_->textView().performEditAction("cut:");
  EXPECT_EQ(Pasteboard::general().changeCount(), changes);
  EXPECT_EQ(Pasteboard::general().string(), "kept");
  EXPECT_EQ(toolbar_->textView().attributedText().length(), 3u);
  EXPECT_EQ(toolbar_->textView().selectedRange().location, 2u);
  // Cutting the emoticon puts it on the pasteboard.
  toolbar_->textView().setSelectedRange({2, 1});
  toolbar_->textView().performEditAction("cut:");
  EXPECT_TRUE(Pasteboard::general().containsType(kKWPasteboardRichTextType));
  EXPECT_EQ(attachments(*toolbar_), 0u);
}

TEST_F(KWInputPasteboardTest, ACopiedPictureIsOfferedToTheScreenAndAddsNoText) {
  KWMessageElement image;
  image.type = KWMessageElement::Image;
  image.imageKind = KWMessageElement::FileService;
  image.imageURL = "https://files.tolvan.test/fileserver/download/abc";
  KWImageInfo info;
  info.md5 = "0123";
  info.width = 640;
  image.imageInfo = info;
  Pasteboard::general().setData(*kwArchivePasteboardImage(image), kKWPasteboardImageType);
  // SetUp cleared the pasteboard and no string was put on it, so Paste is offered for the picture
  // type alone.
  const auto titles = menu();
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Paste"), titles.end());
  toolbar_->textView().performEditAction("paste:");
  ASSERT_EQ(screen_->pastedImages.size(), 1u);
  EXPECT_EQ(screen_->pastedImages[0], image);
  EXPECT_EQ(toolbar_->textView().text(), "");
}

TEST_F(KWInputPasteboardTest, OtherAppsTextPastesWithinTheLimit) {
  // makeToolbar also replaces screen_. Toolbars hold their screen weakly, so toolbar_ has no
  // delegate from here on.
  auto small = makeToolbar(6);
  small->becomeFirstResponder();
  driver_->typeText("ab");
  // The literal is split because a hex escape takes in every hex digit after it, and the e and f
  // of "efgh" are hex digits. The escaped bytes count as one composed character, so "ab", "cd",
  // that character and "e" fill the limit of 6.
  Pasteboard::general().setString(
      "cd\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
      "efgh");
  small->textView().performEditAction("paste:");
  EXPECT_EQ(small->textView().text(),
            "abcd\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
            "e");
  EXPECT_EQ(composedCharacterLength(small->textView().attributedText()), 6u);
  small->clearInput();
  Pasteboard::general().setString("xy");
  small->textView().performEditAction("paste:");
  EXPECT_EQ(small->textView().text(), "xy");

  // A very long text is cut to the limit, after its leading spaces went and
  // at a character boundary.
  small->clearInput();
  std::string huge = "  ";
  // Each round adds two composed characters, the emoji and q, so a limit of 6 leaves three pairs.
  // The two leading spaces use up none of it.
  for (int i = 0; i < 200000; ++i) huge += "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDq";
  Pasteboard::general().setString(huge);
  small->textView().performEditAction("paste:");
  EXPECT_EQ(composedCharacterLength(small->textView().attributedText()), 6u);
  EXPECT_EQ(small->textView().text(),
            "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDq\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDq"
            "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDq");
}

TEST_F(KWInputPasteboardTest, DamagedForeignOrOversizedArchivesReadAsNothing) {
  KWMessageElement rich = KWMessageElement::richText({KWRichTextRun::plain("ok")});
  auto good = *kwArchivePasteboardRichText(rich);
  EXPECT_EQ(kwUnarchivePasteboardRichText(good)->runs, rich.runs);
  // Not the image class, a truncated document, a huge one, and an archive of
  // a class the type does not name.
  EXPECT_FALSE(kwUnarchivePasteboardImage(good));
  EXPECT_FALSE(
      kwUnarchivePasteboardRichText(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)));
  EXPECT_FALSE(kwUnarchivePasteboardRichText(std::vector<uint8_t>(kKWPasteboardMaxBytes + 1, '{')));
  // The root is the rich-text class itself. The class that the type does not name sits one level
  // down, inside the elements array.
  const std::string foreign =
      R"({"$archiver":"TolvanKeyedArchive","$version":1,"$top":["o","KWMessageElementRichText",)"
      R"({"elements":["a",[["o","KWUserVM",{"name":"x"}]]]}]})";
  EXPECT_FALSE(kwUnarchivePasteboardRichText(std::vector<uint8_t>(foreign.begin(), foreign.end())));

  // Pasting such data falls back to the plain text beside it.
  Pasteboard::general().setItems(
      {{{kKWPasteboardRichTextType, std::vector<uint8_t>(foreign.begin(), foreign.end())},
        {platform::ui::kPasteboardTypeUTF8PlainText, {'p', 'l', 'a', 'i', 'n'}}}});
  toolbar_->textView().performEditAction("paste:");
  // The whole text is compared, so neither a part of the refused archive nor a second copy of the
  // string may get in.
  EXPECT_EQ(toolbar_->textView().text(), "plain");
}

TEST_F(KWInputPasteboardTest, CutAndCopyNeedASelectionAndACellsMenuTakesOver) {
  driver_->typeText("abc");
  auto titles = menu();
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Copy"), 0);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Cut"), 0);
  toolbar_->textView().setSelectedRange({0, 1});
  titles = menu();
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Copy"), 1);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Cut"), 1);

  // A plain view stands in for the cell and offers no actions of its own, so the menu is empty
  // once the text view refuses its four.
  auto cell = std::make_shared<platform::ui::View>();
  toolbar_->responderToBeOverriden().willShowMenu(cell);
  EXPECT_EQ(toolbar_->textView().nextResponder(), cell.get());
  for (const char* action : {"cut:", "copy:", "paste:", "selectAll:"})
    EXPECT_FALSE(toolbar_->textView().canPerformAction(action)) << action;
  EXPECT_TRUE(menu().empty());
  toolbar_->responderToBeOverriden().willHideMenu();
  EXPECT_NE(toolbar_->textView().nextResponder(), cell.get());
  // The selection {0, 1} made earlier still stands, which is why Copy is available again.
  EXPECT_TRUE(toolbar_->textView().canPerformAction("copy:"));
}

}  // namespace
}  // namespace tolvan
