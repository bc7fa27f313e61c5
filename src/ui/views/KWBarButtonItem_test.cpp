// Bar items from the one factory: insets, red dot places, highlight, theme
// re-colouring, and the bar's divider.
#include "ui/views/KWBarButtonItem.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWCustomBadge.h"
#include "ui/views/KWNavigationBar.h"
#include "ui/views/KWNavigationBarButton.h"
#include "ui/views/KWNavigationBarCustomButton.h"

namespace tolvan {
namespace {

using platform::ui::Control;
using platform::ui::EdgeInsets;
using platform::ui::Rect;

class KWBarButtonItemTest : public testing::UITest {
 protected:
  std::shared_ptr<platform::ui::Image> icon() {
    return KWTheme::imageForColor(platform::ui::Color::red(), {20, 20});
  }
  std::shared_ptr<int> owner_ = std::make_shared<int>(0);
};

TEST_F(KWBarButtonItemTest, InsetsOnlyWithImageAndTitle) {
  auto both = KWBarButtonItem::barButtonItem(
      icon(), nullptr, "Edit", owner_, [](Control&) {}, 2);
  auto* b = both->innerButton();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->imageEdgeInsets(), (EdgeInsets{0, 0, 0, 3}));
  EXPECT_EQ(b->titleEdgeInsets(), (EdgeInsets{0, 3, 0, 0}));
  EXPECT_EQ(b->bounds().height(), 44);
  EXPECT_EQ(b->bounds().width(), b->sizeThatFits({1e9, 1e9}).width + 12);
  EXPECT_EQ(b->accessibilityLabel(), "Edit");
  auto imageOnly = KWBarButtonItem::barButtonItem(
      icon(), nullptr, std::nullopt, owner_, [](Control&) {}, 2);
  EXPECT_EQ(imageOnly->innerButton()->imageEdgeInsets(), EdgeInsets{});
  auto titleOnly = KWBarButtonItem::barButtonItemTitle(
      "Done", owner_, [](Control&) {}, 1);
  EXPECT_EQ(titleOnly->innerButton()->titleEdgeInsets(), EdgeInsets{});
}

TEST_F(KWBarButtonItemTest, RedDotPlaces) {
  auto right = KWBarButtonItem::barButtonItem(
      icon(), nullptr, std::nullopt, owner_, [](Control&) {}, 2);
  auto* b = right->innerButton();
  b->setFrame({0, 0, 60, 44});
  b->layoutIfNeeded();
  EXPECT_EQ(b->imageView()->frame(), (Rect{40, 12, 20, 20}));
  EXPECT_EQ(b->badge()->frame(), (Rect{57, 0, 10, 10}));
  EXPECT_TRUE(b->badge()->isHidden());
  right->showIndicator(true);
  EXPECT_FALSE(b->badge()->isHidden());

  auto left = KWBarButtonItem::barButtonItem(
      icon(), nullptr, std::nullopt, owner_, [](Control&) {}, 1);
  left->innerButton()->setFrame({0, 0, 60, 44});
  left->innerButton()->layoutIfNeeded();
  EXPECT_EQ(left->innerButton()->imageView()->frame(), (Rect{10, 12, 20, 20}));

  auto title = KWBarButtonItem::barButtonItemTitle(
      "Done", owner_, [](Control&) {}, 2);
  title->innerButton()->setFrame({0, 0, 60, 44});
  title->innerButton()->layoutIfNeeded();
  EXPECT_EQ(title->innerButton()->badge()->frame(), (Rect{50, -3, 10, 10}));
}

TEST_F(KWBarButtonItemTest, HighlightOnlyForBorderedButtons) {
  auto plain = KWBarButtonItem::barButtonItemTitle(
      "Done", owner_, [](Control&) {}, 2);
  plain->showHighlight(true);  // nothing to do, and no crash
  auto bordered = KWBarButtonItem::barButtonItemTitle(
      "Join", owner_, [](Control&) {}, 3);
  EXPECT_EQ(bordered->innerButton(), nullptr);
  auto* custom = dynamic_cast<KWNavigationBarCustomButton*>(bordered->customView().get());
  ASSERT_NE(custom, nullptr);
  bordered->showHighlight(true);
  EXPECT_EQ(custom->layer()->borderWidth(), 0);
  EXPECT_EQ(custom->backgroundColor(), platform::ui::Color::fromRGBHex(0xfa4f4f));
  EXPECT_EQ(custom->titleLabel()->textColor(), platform::ui::Color::whiteColor());
  bordered->showHighlight(false);
  EXPECT_EQ(custom->layer()->borderWidth(), 1);
  EXPECT_EQ(custom->titleLabel()->textColor(), themes().app()->common()->primaryTextColor());
}

TEST_F(KWBarButtonItemTest, ThemeSwitchRecoloursLiveButtonsAndActionsReachTheTarget) {
  int taps = 0;
  auto item = KWBarButtonItem::barButtonItemTitle(
      "Done", owner_, [&](Control&) { ++taps; }, 2);
  auto gone = KWBarButtonItem::barButtonItemTitle(
      "Gone", owner_, [](Control&) {}, 2);
  std::weak_ptr<platform::ui::View> goneButton = gone->customView();
  gone.reset();
  EXPECT_TRUE(goneButton.expired());
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(item->innerButton()->titleColor(platform::ui::ControlStateNormal),
            themes().app()->common()->primaryTextColor());
  item->innerButton()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);
  item->setEnabled(false);
  EXPECT_FALSE(item->innerButton()->isEnabled());
  item->setType(1);
  item->setIndex(4);
  EXPECT_EQ(item->innerButton()->type(), 1);
  EXPECT_EQ(item->innerButton()->index(), 4);
}

TEST_F(KWBarButtonItemTest, BarDividerAlongTheBottom) {
  auto bar = KWNavigationBar::create();
  bar->setFrame({0, 0, 375, 44});
  bar->layoutIfNeeded();
  const double p = KWTheme::pixel();
  EXPECT_EQ(bar->bottomDivider().frame(), (Rect{0, 44 - p, 375, p}));
  EXPECT_EQ(bar->subviews().back().get(), &bar->bottomDivider());
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(bar->bottomDivider().backgroundColor(), themes().app()->common()->separatorColor());
}

}  // namespace
}  // namespace tolvan
