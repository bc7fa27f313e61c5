// The game-connect views: the explain view's texts and its fixed height,
// the gift view growing with its text under the picture, the result labels.
#include <gtest/gtest.h>

#include "games/screens/KWGameConnectExplainView.h"
#include "games/screens/KWGameConnectGiftView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWFBAvatarView.h"

namespace tolvan {
namespace {

class KWGameConnectViewsTest : public testing::UITest {};

// Checks the numbers of layoutSubviews from outside: the same height, avatar frame and text column
// must result for a short and for a long name.
TEST_F(KWGameConnectViewsTest, TheExplainViewIs108HighAndCentresItsTextsOnTheAvatar) {
  auto view = KWGameConnectExplainView::create();
  // An empty name still formats the phrase: greeting its first line, explanation its last.
  EXPECT_EQ(view->connectGreeting().text(), "Hi !");
  EXPECT_EQ(view->connectExplain().text(),
            "Connect your games to Facebook to play with your friends and earn rewards.");
  for (const char* name : {"Ana", "Maximiliana Konstantinopoulou-Wetherington the Third of Kesk"}) {
    SCOPED_TRACE(name);
    view->setFbName(name);
    EXPECT_EQ(view->sizeThatFits({375, 1000}).height, 108);
    view->setFrame({0, 0, 375, 108});
    // Frames are assigned in layoutSubviews, so layout has to run before any of them is read. It
    // also runs on the second pass, where the frame is unchanged, because setFbName marks the view
    // as needing layout.
    view->layoutIfNeeded();
    EXPECT_EQ(view->avatar().frame(), (platform::ui::Rect{16, 20, 68, 68}));
    const auto text = view->textContainer().frame();
    // The text column runs from 102 to 352, which is 250 wide in a 375 wide view.
    EXPECT_DOUBLE_EQ(text.minX(), 16 + 68 + 18);
    EXPECT_DOUBLE_EQ(text.maxX(), 375 - 23);
    // The block's height varies with the name, but its middle must stay at the avatar's, 20 + 34 =
    // 54.
    EXPECT_DOUBLE_EQ(text.midY(), view->avatar().frame().midY());
    EXPECT_DOUBLE_EQ(view->connectExplain().frame().minY(), view->connectGreeting().frame().maxY() + 4);
  }
}

TEST_F(KWGameConnectViewsTest, TheGiftViewGrowsWithItsTextAndTheResultLabelsAreFixedInColour) {
  auto gift = KWGameConnectGiftView::create();
  // Stops the test here when the picture is missing, because the next line dereferences it.
  ASSERT_TRUE(gift->gift().image());
  const auto image = gift->gift().image()->size();
  const double height = gift->sizeThatFits({375, 1000}).height;
  gift->setFrame({0, 0, 375, height});
  gift->layoutIfNeeded();
  EXPECT_EQ(gift->gift().frame().minY(), 20);
  EXPECT_DOUBLE_EQ(gift->gift().frame().midX(), 375 / 2.0);
  EXPECT_EQ(gift->connectExplain().frame().width(), image.width);
  // Ties the measured height to the real layout: if sizeThatFits and layoutSubviews used different
  // gaps, the space under the text would no longer be 20.
  EXPECT_DOUBLE_EQ(height, gift->connectExplain().frame().maxY() + 20);
  // The text is replaced on the label itself; sizeThatFits measures the label anew on each call,
  // so the doubled text shows in the height without a layout pass.
  gift->connectExplain().setText(gift->connectExplain().text() + " " + gift->connectExplain().text());
  EXPECT_GT(gift->sizeThatFits({375, 1000}).height, height);

  auto result = KWGameConnectCheckedErrorView::create();
  for (auto* label : {&result->successfulGames(), &result->failedGames(), &result->connectLater()}) {
    EXPECT_EQ(label->textColor(), platform::ui::Color::fromRGBHex(0x333333));
    EXPECT_EQ(label->numberOfLines(), 0);
  }
  EXPECT_EQ(result->connectLater().text(), "You can connect them later from Settings.");
}

TEST_F(KWGameConnectViewsTest, Gallery) {
  testing::GalleryFonts fonts;
  // The theme is switched before the views are built, so their constructors already pick up its
  // colours.
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes().setCurrentThemeType(theme);
    // 108 is the height of the explain view; the other 160 is room for the gift view placed under
    // it at y 108.
    auto board = testing::galleryBoard(108 + 160);
    auto explain = KWGameConnectExplainView::create({0, 0, 375, 108});
    explain->setFbName("Ana");
    board->addSubview(explain);
    auto gift = KWGameConnectGiftView::create();
    gift->setFrame({0, 108, 375, gift->sizeThatFits({375, 1000}).height});
    board->addSubview(gift);
    testing::writeGalleryPicture(*board, "games_connect_views");
  }
}

}  // namespace
}  // namespace tolvan
