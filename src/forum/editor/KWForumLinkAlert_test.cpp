// The link dialog both forums' editors open, on a 375 x 667 window with the
// fixed-metric font: its title (the phrase unless the opener names one), the
// prompt and traits, the content's layout, the clear button, setting none,
// OK handing back the text as typed, and gallery pictures.
#include <gtest/gtest.h>

#include "forum/editor/KWForumLinkAlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

class KWForumLinkAlertTest : public PopupTest {};

TEST_F(KWForumLinkAlertTest, TheDialogsTitleClearButtonAndText) {
  auto plain = KWForumLinkAlertController::initWithTitle(std::nullopt);
  EXPECT_EQ(plain->titleLabel()->text(), "Add a link");
  auto titled = KWForumLinkAlertController::initWithTitle("Paste the video's address");
  EXPECT_EQ(titled->titleLabel()->text(), "Paste the video's address");

  bool ok = false;
  std::string read;
  titled->addCancelButtonOnTap({});
  titled->addOkButtonOnTap([&] {
    ok = true;
    read = titled->text();
  });
  present(titled);
  const auto& field = *titled->textField();
  EXPECT_EQ(field.placeholder(), "http://");
  EXPECT_EQ(field.traits().autocorrectionType, platform::ui::TextAutocorrectionType::No);
  EXPECT_EQ(field.traits().autocapitalizationType, platform::ui::TextAutocapitalizationType::None);
  // The content: 30, the title, 30, the 40-point field, 30.
  const auto& content = *titled->contentView();
  EXPECT_EQ(content.frame().width(), KWAlertViewController::contentWidth());
  EXPECT_EQ(field.frame().height(), 40);
  EXPECT_EQ(field.frame().minY(), titled->titleLabel()->frame().maxY() + 30);
  EXPECT_EQ(content.frame().height(), 30 + titled->titleLabel()->frame().height() + 30 + 40 + 30);
  EXPECT_EQ(titled->clearButton()->imageView()->frame(), (Rect{0, 6, 18, 18}));

  ASSERT_TRUE(driver->tap(field));
  ASSERT_TRUE(driver->typeText("not a link"));
  ASSERT_TRUE(driver->tap(*titled->clearButton()));
  EXPECT_EQ(titled->text(), "");
  titled->setText("x");
  titled->setText(std::nullopt);
  EXPECT_EQ(titled->text(), "");
  // Any text goes back to the opener as typed.
  ASSERT_TRUE(driver->tap(field));
  ASSERT_TRUE(driver->typeText("https://tolvan.test/a b"));
  ASSERT_TRUE(driver->tapText("OK"));
  settle();
  EXPECT_TRUE(ok);
  EXPECT_EQ(read, "https://tolvan.test/a b");
}

TEST_F(KWForumLinkAlertTest, GalleryPicturesOfTheLinkDialog) {
  GalleryFonts fonts;
  for (auto theme : {KWThemeType(1), KWThemeType(0)}) {
    themes().setCurrentThemeType(theme);
    auto alert = KWForumLinkAlertController::initWithTitle(std::nullopt);
    alert->addCancelButtonOnTap({});
    alert->addOkButtonOnTap({});
    present(alert);
    alert->setText("https://tolvan.test/guides");
    writeGalleryPicture(*window, "forum_link_alert");
    alert->dismissViewController(false, nullptr);
    settle();
  }
}

}  // namespace
}  // namespace tolvan::testing
