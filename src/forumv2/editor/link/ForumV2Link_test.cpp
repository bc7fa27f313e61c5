// The editor's link parts with the fixed-metric font: the link box's
// constraints (one cut line, 10 inside, the close button on the corner,
// 20 taller than its label) and the link dialog (title, clear button,
// setting none, OK reading the text, its content layout), with gallery
// pictures of both.
#include <gtest/gtest.h>

#include "forumv2/editor/link/ForumV2LinkView.h"
#include "forumv2/editor/link/KWForumLinkAlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/views/KWCloseButton.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

class ForumV2LinkTest : public PopupTest {
 protected:
  // The box as the editor sizes it: at `width`, its compressed fitting height.
  std::shared_ptr<ForumV2LinkView> linkBox(const std::string& address, double width) {
    auto box = std::make_shared<ForumV2LinkView>();
    box->lbl()->setText(address);
    const auto fitting = box->systemLayoutSizeFittingSize({width, 0}, 1000);
    box->setFrame({0, 0, width, fitting.height});
    box->layoutIfNeeded();
    return box;
  }
};

TEST_F(ForumV2LinkTest, TheLinkBoxHoldsOneCutLineInsideItsBorderWithTheCloseButtonOnTheCorner) {
  auto box = linkBox("https://forum.tolvan.test/threads/12345/a-very-long-address-that-does-not-fit", 300);
  const double line = box->lbl()->sizeThatFits({1e6, 1e6}).height;
  EXPECT_EQ(box->frame().height(), line + 20);
  EXPECT_EQ(box->lbl()->frame(), (Rect{10, 10, 280, line}));
  EXPECT_EQ(box->lbl()->numberOfLines(), 1u);
  EXPECT_EQ(box->lbl()->lineBreakMode(), platform::ui::LineBreakMode::TruncateTail);
  EXPECT_EQ(box->closeBtn()->frame(), (Rect{280, 0, 20, 20}));
  EXPECT_EQ(box->layer()->borderWidth(), 1);
  EXPECT_EQ(box->layer()->cornerRadius(), 4);
  EXPECT_EQ(box->layer()->borderColor(), currentAppTheme()->assetEdit()->colorSelect());
  // Empty, the box is 20 high and the button fills its height.
  auto empty = linkBox("", 300);
  EXPECT_EQ(empty->frame().height(), 20);
  EXPECT_EQ(empty->closeBtn()->frame().height(), empty->frame().height());
}

TEST_F(ForumV2LinkTest, TheDialogsTitleClearButtonAndText) {
  auto plain = KWForumLinkAlertController::create();
  EXPECT_EQ(plain->titleLabel()->text(), "Add a link");
  auto titled = KWForumLinkAlertController::create("Paste the video's address");
  EXPECT_EQ(titled->titleLabel()->text(), "Paste the video's address");

  bool ok = false;
  std::string read;
  titled->addCancelButtonOnTap({});
  titled->addOkButtonOnTap([&] {
    ok = true;
    read = titled->text();
  });
  present(titled);
  const auto& field = *titled->textView();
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

TEST_F(ForumV2LinkTest, GalleryPicturesOfTheLinkBoxAndDialog) {
  GalleryFonts fonts;
  for (auto theme : {KWThemeType(1), KWThemeType(0)}) {
    themes().setCurrentThemeType(theme);
    auto board = galleryBoard(70);
    auto box = linkBox("https://forum.tolvan.test/threads/12345/match-day-schedule-and-results", 345);
    box->setFrame({15, 15, 345, box->frame().height()});
    board->addSubview(box);
    writeGalleryPicture(*board, "forumv2_link_view");
    auto alert = KWForumLinkAlertController::create();
    alert->addCancelButtonOnTap({});
    alert->addOkButtonOnTap({});
    present(alert);
    alert->setText("https://tolvan.test/guides");
    writeGalleryPicture(*window, "forumv2_link_alert");
    alert->dismissViewController(false, nullptr);
    settle();
  }
}

}  // namespace
}  // namespace tolvan::testing
