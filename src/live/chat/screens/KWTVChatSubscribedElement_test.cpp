// The chat list's subscription notice row on the fixed-metric test font: its
// height with and without the icon, measured once per width at the width the
// cell lays the text out with, and its theme (the bar's red never changes).
#include <gtest/gtest.h>

#include "hub/KWScreenContext.h"
#include "live/chat/screens/KWTVChatSubscribedElement.h"
#include "live/chat/screens/KWTVChatSubscribedElementCell.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeType.h"

namespace tolvan {
namespace {

class SubscribedNoticeTest : public testing::UITest {
 protected:
  static KWRichTextView::Elements text(const std::string& s) {
    return {std::make_shared<KWRichTextElementText>(s)};
  }
  // Rows of a screen made without a hub: the app's looks.
  static KWScreenContext looks() { return KWScreenContext(); }
  static double iconWidth() {
    return platform::ui::ImageAssets::shared().named("live_nav_img_subscribe")->size().width;
  }
};

TEST_F(SubscribedNoticeTest, AShortNoticeIs57HighWithTheIconAndItsTextPlus32Without) {
  const double w = 375;
  ASSERT_GT(iconWidth(), 0);
  auto withIcon = std::make_shared<KWTVChatSubscribedElement>(text("ann subscribed"), false, looks());
  auto withoutIcon = std::make_shared<KWTVChatSubscribedElement>(text("ann subscribed"), true, looks());
  const double textWidthNoIcon = KWTVChatSubscribedElementCell::textWidthForWidth(w, true);
  EXPECT_EQ(textWidthNoIcon, w - 31);
  EXPECT_EQ(KWTVChatSubscribedElementCell::textWidthForWidth(w, false), w - 31 - iconWidth());
  // One line of text: less than 25 points high.
  KWRichTextConfigItem config;
  config.maxWidth = textWidthNoIcon;
  config.textFont = KWThemeManager::sharedInstance()->app()->live()->chatTextFont();
  const double lineHeight = KWRichTextView::sizeForItem(text("ann subscribed"), true, config).height;
  ASSERT_LT(lineHeight, 25);
  EXPECT_EQ(withIcon->requiredHeightForWidth(w), 57);
  EXPECT_EQ(withoutIcon->requiredHeightForWidth(w), lineHeight + 32);
}

TEST_F(SubscribedNoticeTest, TheHeightIsMeasuredOncePerWidthAtTheWidthTheTextIsLaidOutWith) {
  // A text that just fits the measuring width the layout would not give it
  // must wrap: measured at the layout's width, the row grows with it.
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word ";
  auto row = std::make_shared<KWTVChatSubscribedElement>(text(words), false, looks());
  const double h375 = row->requiredHeightForWidth(375);
  EXPECT_EQ(row->requiredHeightForWidth(375), h375);
  EXPECT_EQ(row->measureCount(), 1);
  EXPECT_EQ(row->cachedSize(), (platform::ui::Size{375, h375}));
  const double h200 = row->requiredHeightForWidth(200);
  EXPECT_EQ(row->measureCount(), 2);
  EXPECT_GT(h200, h375);
  // The drawn text fits the row: the cell's text view is as high as the text.
  auto cell =
      RZElementCell::make<KWTVChatSubscribedElementCell>(platform::ui::TableViewCellStyle::Default, "n");
  cell->setFrame({0, 0, 200, h200});
  cell->setHideIcon(false);
  cell->setRichText(row->richText(), looks());
  cell->layoutIfNeeded();
  const auto textView = cell->richTextView()->frame();
  EXPECT_EQ(textView.origin, (platform::ui::Point{13, 8}));
  EXPECT_EQ(textView.width(), 200 - 31 - iconWidth());
  const double needed = KWRichTextView::sizeForItem(
                            row->richText(), true,
                            [&] {
                              KWRichTextConfigItem c;
                              c.maxWidth = textView.width();
                              c.textFont = KWThemeManager::sharedInstance()->app()->live()->chatTextFont();
                              return c;
                            }())
                            .height;
  EXPECT_GE(textView.height(), needed);
  EXPECT_EQ(cell->container()->frame(), (platform::ui::Rect{5, 8, 190, h200 - 16}));
  EXPECT_EQ(cell->leftBar()->frame(), (platform::ui::Rect{0, 0, 3, h200 - 16}));
  EXPECT_EQ(cell->rightIcon()->frame().maxX(), 190);
}

TEST_F(SubscribedNoticeTest, TheBarStaysNoticeRedWhileBorderAndBackgroundFollowTheTheme) {
  auto cell =
      RZElementCell::make<KWTVChatSubscribedElementCell>(platform::ui::TableViewCellStyle::Default, "n");
  const auto red = platform::ui::Color::rgba(0xfc / 255.0, 0x49 / 255.0, 0x49 / 255.0);
  for (KWThemeType type : {KWThemeTypeDark, KWThemeTypeLight}) {
    themes().setCurrentThemeType(type);
    cell->configureTheme();
    const auto& app = *KWThemeManager::sharedInstance()->app();
    EXPECT_EQ(cell->leftBar()->backgroundColor(), red);
    EXPECT_EQ(cell->container()->backgroundColor(), app.live()->subscribeBGColor());
    EXPECT_EQ(cell->container()->layer()->borderColor(), app.common()->cellSeparatorColor());
  }
}

}  // namespace
}  // namespace tolvan
