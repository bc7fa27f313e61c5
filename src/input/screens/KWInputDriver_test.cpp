// The chat input as a person uses it, through the input driver: typing,
// switching to the emoji keyboard and tapping an emoticon whose picture the
// image library loaded from the devserver's CDN, pasting a copied message,
// and Send handing the chat engine the rich-text element whose body it sends.
#include <gtest/gtest.h>

#include "input/screens/KWInputPasteboard.h"
#include "input/screens/KWInputScreensTestSupport.h"
#include "input/screens/KWKeyboardEmojiElement.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "protocol/body/KWMessageBodyCodec.h"

namespace tolvan {
namespace {

class KWInputDriverTest : public testing::KWInputUITest {};

TEST_F(KWInputDriverTest, TypingAnEmoticonAPasteAndSendMakeTheElementsTheChatEngineSends) {
  auto toolbar = makeToolbar();
  ASSERT_TRUE(driver_->tap(toolbar->textView()));
  ASSERT_TRUE(toolbar->isFirstResponder());
  ASSERT_TRUE(driver_->typeText("Hi "));

  // The emoji keyboard in place of the system keyboard; its pictures come
  // from the region CDN.
  ASSERT_TRUE(driver_->tapAccessibilityId("inputToolbar.emoji"));
  const std::string smileId = "emoji:" + chatEmoticon(0)->path;
  auto* cell = driver_->findByAccessibilityId(smileId);
  ASSERT_TRUE(cell);
  auto* smileCell = dynamic_cast<KWKeyboardEmojiElementCell*>(cell);
  ASSERT_TRUE(smileCell);
  ASSERT_TRUE(runUntil([&] { return smileCell->imageView().image() != nullptr; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(smileId));
  EXPECT_EQ(attachments(*toolbar), 1u);

  // Back to the keyboard, and a copied message pasted after the emoticon.
  ASSERT_TRUE(driver_->tap(toolbar->textView()));
  EXPECT_FALSE(toolbar->isEmojiKeyboardShown());
  toolbar->textView().setSelectedRange({toolbar->textView().attributedText().length(), 0});
  platform::ui::Pasteboard::general().setData(
      *kwArchivePasteboardRichText(KWMessageElement::richText({KWRichTextRun::plain(" see you")})),
      kKWPasteboardRichTextType);
  toolbar->textView().showEditMenu();
  ASSERT_TRUE(platform::ui::MenuController::shared().performItem("Paste"));

  ASSERT_TRUE(driver_->tapAccessibilityId("inputToolbar.send"));
  ASSERT_EQ(screen_->sent.size(), 1u);
  const auto& element = screen_->sent[0];
  ASSERT_EQ(element.type, KWMessageElement::RichText);
  ASSERT_EQ(element.runs.size(), 3u);
  EXPECT_EQ(element.runs[0].text, "Hi ");
  EXPECT_EQ(element.runs[1].type, KWRichTextRun::Emoticon);
  // The text after the last emoticon is trimmed at both ends.
  EXPECT_EQ(element.runs[2].text, "see you");
  std::vector<KWImageInfo> images;
  auto body = KWMessageBodyCodec::encodeBody(element, images);
  ASSERT_TRUE(body);
  EXPECT_EQ(*body, "Hi <img type=\"0\" path=\"emoj/smile.png\" md5=\"" + chatEmoticon(0)->imageInfo.md5 +
                       "\" />see you");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].url, "emoj/smile.png");
  EXPECT_EQ(toolbar->textView().text(), "");
  EXPECT_FALSE(toolbar->inputPlaceholder().isHidden());
}

}  // namespace
}  // namespace tolvan
