// Fonts by screen size, constants, the round action button, the themed
// switch, the theme change icon and the grow-from-a-rectangle transition.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeChangeIconView.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/theme/KWThemeValues.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/theme/KWThemedSwitch.h"
#include "ui/theme/KWViewControllerAnimator.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::ScreenMetrics;

// Tests that set no theme expect the light values, the default; those that need dark switch to it
// first.
class KWThemedControlsTest : public testing::UITest {};

// The size depends on the shorter side alone, so 568x320 expects the same 12 as 320x568. Sides up
// to 320 take the first size, those up to 375 the second, and larger ones the third. The widths
// 321 and 376 sit just past the two limits.
TEST_F(KWThemedControlsTest, FontSizeStepsByTheShorterScreenSide) {
  const struct {
    double width, height;
    double expected;
  } cases[] = {{320, 568, 12}, {568, 320, 12}, {321, 700, 14}, {375, 667, 14},
               {667, 375, 14}, {376, 800, 16}, {414, 896, 16}, {768, 1024, 16}};
  for (const auto& c : cases) {
    platform::ui::Screen::main().setMetrics({{c.width, c.height}, 2, {}, 20});
    EXPECT_EQ(KWTheme::fontOfSizeFor320(12, 14, 16).size(), c.expected) << c.width << "x" << c.height;
    EXPECT_TRUE(KWTheme::boldFontOfSizeFor320(12, 14, 16).isBold());
  }
}

// A pixel is one over the screen scale: 0.5 at the fixture's scale of 2, a third once the scale is
// set to 3.
TEST_F(KWThemedControlsTest, PixelColourImagesAndTextAttributes) {
  EXPECT_EQ(KWTheme::pixel(), 0.5);
  platform::ui::Screen::main().setMetrics(ScreenMetrics::phone414x896());
  auto three = ScreenMetrics::phone414x896();
  three.scale = 3;
  platform::ui::Screen::main().setMetrics(three);
  // A third has no exact binary form, hence the tolerance here where the 0.5 above is compared
  // exactly.
  EXPECT_NEAR(KWTheme::pixel(), 1.0 / 3, 1e-12);

  // One point square is enough for a plain fill, since the image is there to be stretched behind a
  // control.
  auto image = KWTheme::imageForColor(hexColor(0x123456));
  EXPECT_EQ(image->size(), (platform::ui::Size{1, 1}));
  EXPECT_EQ(image->colorAt(0, 0), hexColor(0x123456));
  EXPECT_EQ(KWTheme::contactsHeight(), 54);
  EXPECT_EQ(KWTheme::fontOfSize(15).family(), platform::ui::Font::named("HelveticaNeue", 15).family());
  EXPECT_TRUE(KWTheme::italicFontOfSize(12).isItalic());
  EXPECT_EQ(KWTheme::defaultFallbackFontListForSize(13).size(), 2u);

  // Read before and after the switch to dark, which shows that the attributes are built from the
  // theme in force at each call.
  EXPECT_EQ(KWTheme::navigationBarTitleTextAttributes().foregroundColor, hexColor(0x28292f));
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(KWTheme::navigationBarTitleTextAttributes().foregroundColor, hexColor(0x8f959c));
  EXPECT_EQ(KWTheme::navigationBarTitleTextAttributes().font->size(), 17);
}

// Covers both overloads: the short one with its fixed red look, and the full one with a highlight
// colour.
TEST_F(KWThemedControlsTest, RoundActionButtons) {
  auto plain = platform::ui::Button::make();
  plain->setFrame({0, 0, 200, KWThemeRoundActionButton::actionButtonHeight()});
  KWThemeRoundActionButton::themeActionButton(*plain);
  // Half of the 44-point height.
  EXPECT_EQ(plain->layer()->cornerRadius(), 22);
  EXPECT_EQ(plain->layer()->borderWidth(), 1.0);  // two pixels at 2x
  EXPECT_EQ(plain->layer()->borderColor(), hexColor(0xe72f2f));
  EXPECT_EQ(plain->titleColor(platform::ui::ControlStateNormal), hexColor(0xe72f2f));
  EXPECT_EQ(plain->backgroundColor(), Color::clear());
  EXPECT_TRUE(plain->clipsToBounds());
  EXPECT_EQ(plain->titleLabel()->font().size(), 15);
  EXPECT_EQ(plain->backgroundImage(platform::ui::ControlStateHighlighted), nullptr);

  // No frame is set because only the highlight image is checked. It must exist before its pixel is
  // read, so the null check is an ASSERT that ends the test.
  auto highlighted = platform::ui::Button::make();
  KWThemeRoundActionButton::themeActionButton(*highlighted, Color::black(), Color::black(), 1,
                                              hexColor(0xf4f4f4));
  auto background = highlighted->backgroundImage(platform::ui::ControlStateHighlighted);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->colorAt(0, 0), hexColor(0xf4f4f4));
}

TEST_F(KWThemedControlsTest, ThemedSwitchFollowsTheTheme) {
  auto control = KWThemedSwitch::create({0, 0, 51, 31});
  // The corner radius is set in layoutSubviews, so a layout pass has to run before it can be
  // checked; 31 / 2 gives 15.5.
  control->layoutIfNeeded();
  EXPECT_EQ(control->backgroundColor(), Color::whiteColor());
  EXPECT_EQ(control->tintColor(), hexColor(0xd9d9d9));
  EXPECT_EQ(control->onTintColor(), hexColor(0xe73a39));
  EXPECT_EQ(control->layer()->cornerRadius(), 15.5);
  themes().setCurrentThemeType(KWThemeTypeDark);
  // Nothing calls configureTheme between the switch and these checks, so the new colours prove
  // that create registered the control. The on tint is the same in both themes.
  EXPECT_EQ(control->backgroundColor(), hexColor(0x333538));
  EXPECT_EQ(control->tintColor(), hexColor(0x333538));
  EXPECT_EQ(control->onTintColor(), hexColor(0xe73a39));
  control->configureTheme();  // safe to repeat
  EXPECT_EQ(control->backgroundColor(), hexColor(0x333538));
}

// Dark is set before the bar is made, so the first checks cover the theming done by create, and
// those after the switch cover the update of a live bar.
TEST_F(KWThemedControlsTest, ThemedSearchBarSwapsItsFieldBackground) {
  themes().setCurrentThemeType(KWThemeTypeDark);
  auto bar = KWThemedSearchBar::create({0, 0, 375, 44});
  EXPECT_EQ(bar->searchFieldBackgroundName(), "chat_nav_img_dark_search");
  EXPECT_EQ(bar->searchIconName(), "chat_nav_ic_search");
  themes().setCurrentThemeType(KWThemeTypeLight);
  EXPECT_EQ(bar->searchFieldBackgroundName(), "chat_nav_img_search");
  EXPECT_EQ(bar->fieldTextColor(), hexColor(0x28292f));
}

// One swing takes a second, reports one cycle at its end and turns the direction round. The clock
// is moved by hand, so the test can stop just before and exactly on that moment.
TEST_F(KWThemedControlsTest, ChangeIconSwingsOnceASecond) {
  themes().setCurrentThemeType(KWThemeTypeDark);
  auto icon = KWThemeChangeIconView::create({0, 0, 40, 40});
  ASSERT_EQ(icon->animationImages().size(), 25u);
  int cycles = 0;
  bool completed = false;
  auto d =
      icon->didCompleteCycle().subscribe([&](const rx::Unit&) { ++cycles; }, {}, [&] { completed = true; });
  icon->startAnimating();
  // State 0 plays the frames in order and state 1 in reverse. Comparing the first frame shown with
  // the front or back of the icon's own list tells which way it runs.
  EXPECT_EQ(icon->state(), 0u);
  EXPECT_EQ(icon->imageView()->animationImages().front(), icon->animationImages().front())
      << "forwards into dark";
  // 999 ms must not count yet; the one millisecond after it completes the first cycle.
  advance(std::chrono::milliseconds(999));
  EXPECT_EQ(cycles, 0);
  advance(std::chrono::milliseconds(1));
  EXPECT_EQ(cycles, 1);
  EXPECT_EQ(icon->state(), 1u);
  EXPECT_EQ(icon->imageView()->animationImages().front(), icon->animationImages().back());
  advance(std::chrono::seconds(1));
  EXPECT_EQ(cycles, 2);

  // Dropping the last reference must complete the stream and stop the repeats: five more seconds
  // leave the count at 2.
  icon.reset();
  EXPECT_TRUE(completed);
  advance(std::chrono::seconds(5));
  EXPECT_EQ(cycles, 2);
  d.dispose();
}

// Without a theme change the type is light, so the first swing starts in state 1, with the last
// frame in front.
TEST_F(KWThemedControlsTest, ChangeIconIntoTheLightThemeStartsBackwards) {
  auto icon = KWThemeChangeIconView::create({0, 0, 40, 40});
  icon->startAnimating();
  EXPECT_EQ(icon->state(), 1u);
  EXPECT_EQ(icon->imageView()->animationImages().front(), icon->animationImages().back());
}

// Runs one animator both ways. The rectangle is set once and serves as the start of the
// presentation and the end of the dismissal.
TEST_F(KWThemedControlsTest, AnimatorGrowsFromAndShrinksIntoItsRectangle) {
  auto container = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
  auto from = std::make_shared<platform::ui::ViewController>();
  auto to = std::make_shared<platform::ui::ViewController>();
  to->view()->setFrame({0, 0, 375, 667});
  KWViewControllerAnimator animator;
  animator.setTriggerRect({100, 200, 40, 40});
  animator.setIsPresenting(true);
  bool presented = false;
  auto present = std::make_shared<platform::ui::TransitionContext>(container, from, to, true,
                                                                   [&](bool done) { presented = done; });
  EXPECT_EQ(animator.transitionDuration(present.get()), 0.5);
  animator.animateTransition(present);
  // 600 ms lies past the half-second duration, so the animation is over; running until idle then
  // lets the completion arrive before the flag is read.
  advance(std::chrono::milliseconds(600));
  runUntilIdle();
  EXPECT_TRUE(presented);
  // The view is back at the frame it had before the transition, which the animator must have saved
  // before shrinking it.
  EXPECT_EQ(to->view()->frame(), (Rect{0, 0, 375, 667}));
  EXPECT_EQ(to->view()->alpha(), 1);
  EXPECT_EQ(to->view()->superview(), container.get());

  animator.setIsPresenting(false);
  bool dismissed = false;
  // The controllers trade places: the screen that was presented is now the one being left, so its
  // view is found under the From key.
  auto dismiss = std::make_shared<platform::ui::TransitionContext>(container, to, from, true,
                                                                   [&](bool done) { dismissed = done; });
  animator.animateTransition(dismiss);
  advance(std::chrono::milliseconds(600));
  runUntilIdle();
  EXPECT_TRUE(dismissed);
  // The dismissed view is left at the trigger rectangle and fully transparent; its old frame is
  // not restored.
  EXPECT_EQ(to->view()->frame(), (Rect{100, 200, 40, 40}));
  EXPECT_EQ(to->view()->alpha(), 0);
}

}  // namespace
}  // namespace tolvan
