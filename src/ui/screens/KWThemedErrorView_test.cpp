// The error view's frame on the 375-point phone, its theme and its taps.
#include "ui/screens/KWThemedErrorView.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWThemeValues.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWThemedErrorViewTest : public testing::UITest {};

TEST_F(KWThemedErrorViewTest, CentredBlockWithAFullWidthButton) {
  auto view = KWThemedErrorView::create({0, 0, 375, 600});
  view->layoutIfNeeded();
  ASSERT_NE(view->errorIcon()->image(), nullptr);
  const auto icon = view->errorIcon()->image()->size();  // 120 × 90
  EXPECT_EQ(view->errorMessage()->text(), "Something went wrong. Please try again.");
  EXPECT_EQ(view->refresh()->currentTitle(), "Refresh");
  // Picture, 20, message (15 high), 40, button (44): centred vertically.
  const double block = icon.height + 20 + 15 + 40 + 44;
  // With the 90-point picture the block is 90 + 20 + 15 + 40 + 44 = 209 points high, so it starts
  // at (600 - 209) / 2 = 195.5.
  EXPECT_EQ(view->container()->frame(), (Rect{0, (600 - block) / 2, 375, block}));
  // Measured inside the container: 375 - 2 × 25 = 325 wide, with the top at 209 - 44 = 165.
  EXPECT_EQ(view->refresh()->frame(), (Rect{25, block - 44, 325, 44}));
  EXPECT_EQ(view->refresh()->layer()->cornerRadius(), 22);
  EXPECT_EQ(view->errorIcon()->frame(), (Rect{(375 - icon.width) / 2, 0, icon.width, icon.height}));
  EXPECT_EQ(view->errorMessage()->frame().y(), icon.height + 20);
  EXPECT_EQ(view->errorMessage()->frame().midX(), 187.5);
}

TEST_F(KWThemedErrorViewTest, FollowsTheTheme) {
  auto view = KWThemedErrorView::create({0, 0, 375, 600});
  EXPECT_EQ(view->backgroundColor(), platform::ui::Color::whiteColor());
  EXPECT_EQ(view->refresh()->layer()->borderColor(), hexColor(0xd9d9d9));
  EXPECT_EQ(view->refresh()->layer()->borderWidth(), 0.5);
  // The test doesn't call configureTheme() itself, so the new colours below prove that the
  // registration in create() passes theme switches on to the view.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(view->backgroundColor(), hexColor(0x1b1c1e));
  EXPECT_EQ(view->errorMessage()->textColor(), hexColor(0x8f959c));
  EXPECT_EQ(view->refresh()->layer()->borderColor(), hexColor(0x303133));
  EXPECT_EQ(view->refresh()->titleColor(platform::ui::ControlStateNormal), hexColor(0x8f959c));
  EXPECT_EQ(view->refresh()->backgroundImage(platform::ui::ControlStateHighlighted)->colorAt(0, 0),
            hexColor(0x222326));
}

TEST_F(KWThemedErrorViewTest, TapsReachOnlySubscribersPresentAtTheTap) {
  auto view = KWThemedErrorView::create({0, 0, 375, 600});
  // Nobody has subscribed yet, so this tap is lost; the count of 0 after subscribing shows that it
  // isn't replayed.
  view->refresh()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  int taps = 0;
  bool completed = false;
  auto d = view->didTapRefresh().subscribe([&](const rx::Unit&) { ++taps; }, {}, [&] { completed = true; });
  EXPECT_EQ(taps, 0);
  view->refresh()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);
  // Drops the last owner, so the destructor runs and completes the signal. A strong reference kept
  // by the theme registration or the button's action would keep the view alive and leave completed
  // false.
  view.reset();
  EXPECT_TRUE(completed);
  d.dispose();
}

}  // namespace
}  // namespace tolvan
