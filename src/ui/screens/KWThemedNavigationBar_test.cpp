// The themed bar's measures, buttons, taps and colours on the 375-point phone.
#include "ui/screens/KWThemedNavigationBar.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWThemeValues.h"
#include "ui/views/KWCustomBadge.h"
#include "ui/views/KWNavigationBarCustomButton.h"

namespace tolvan {
namespace {

using platform::ui::ConstraintMaker;
using platform::ui::Rect;

class KWThemedNavigationBarTest : public testing::UITest {
 protected:
  // The bar at the top of a 375 × 667 screen, laid out.
  std::shared_ptr<KWThemedNavigationBar> placed(std::shared_ptr<KWThemedNavigationBarColors> colors = nullptr,
                                                KWThemedNavigationBarServices services = {}) {
    // Each call replaces screen_, so a bar from an earlier call is left without its parent. After
    // that its colours can still be checked, but its place on the screen can't.
    screen_ = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
    auto bar = KWThemedNavigationBar::create(std::move(services), std::move(colors));
    screen_->addSubview(bar);
    bar->makeConstraints([&](ConstraintMaker& make) {
      make.top().leading().trailing().equalTo(screen_);
      make.height().equalTo(KWThemedNavigationBar::requiredHeight());
    });
    layout();
    return bar;
  }
  void layout() {
    screen_->setNeedsLayout();
    screen_->layoutIfNeeded();
  }
  // Converts to the coordinates of the outermost view, so that the back button inside
  // contentView() and the right-hand controls in the bar itself can be compared.
  static Rect inScreen(const platform::ui::View& v) { return v.convertRect(v.bounds(), nullptr); }

  std::shared_ptr<platform::ui::View> screen_;
};

TEST_F(KWThemedNavigationBarTest, HeightsWithAndWithoutTheStatusBar) {
  EXPECT_EQ(KWThemedNavigationBar::requiredHeight(), 64);
  auto bar = placed();
  // The status bar is 20 points high, so the bar is 20 + 44 = 64 and the content keeps 44. The
  // separator is half a point high, one pixel at two per point, and starts at 64 - 0.5 = 63.5.
  EXPECT_EQ(bar->frame(), (Rect{0, 0, 375, 64}));
  EXPECT_EQ(bar->statusBarOverlay()->frame(), (Rect{0, 0, 375, 20}));
  EXPECT_EQ(bar->contentView()->frame(), (Rect{0, 20, 375, 44}));
  EXPECT_EQ(bar->bottomSeperator()->frame(), (Rect{0, 63.5, 375, 0.5}));

  // A hidden status bar reports a height of 0.
  platform::ui::Screen::main().setMetrics({{375, 667}, 2, {}, 0});
  EXPECT_EQ(KWThemedNavigationBar::requiredHeight(), 44);
  auto hidden = placed();
  // The overlay keeps 20 points while the whole bar is 44, which leaves 44 - 20 = 24 for the
  // content.
  EXPECT_EQ(hidden->statusBarOverlay()->frame().size.height, 20);
  EXPECT_EQ(hidden->contentView()->frame(), (Rect{0, 20, 375, 24}));
}

TEST_F(KWThemedNavigationBarTest, TitleBackButtonAndRightControls) {
  auto bar = placed();
  bar->setTitle("Forum");
  int backs = 0, rights = 0;
  // The two callbacks add different amounts so that the count tells which ran: 1 means only the
  // second, 100 only the first, 101 both.
  bar->addBackButton([&] { backs += 100; });
  bar->addBackButton([&] { ++backs; });
  bar->addRightBarTitle("Save", [&] { rights += 1; });
  layout();
  // 17-point title of the test font: 5 × 8.5 wide (a label rounds up to 43), centred.
  EXPECT_EQ(inScreen(*bar->titleLabel()), (Rect{166, 33.5, 43, 17}));
  // Inset by 5 points at the top and bottom of the 44-point area: y = 20 + 5 = 25, height 44 - 10
  // = 34.
  EXPECT_EQ(inScreen(*bar->backBtn()), (Rect{5, 25, 36, 34}));
  int backButtons = 0;
  for (const auto& v : bar->contentView()->subviews()) backButtons += v.get() == bar->backBtn().get() ? 1 : 0;
  EXPECT_EQ(bar->contentView()->subviews().size(), 2u) << "one back button and the title";
  EXPECT_EQ(backButtons, 1);
  const auto right = inScreen(*bar->rightBtn());
  EXPECT_EQ(right.maxX(), 375 - 12);
  // The middle of the content area: 20 + 44 / 2 = 42.
  EXPECT_EQ(right.midY(), 42);
  EXPECT_EQ(bar->rightBtn()->titleColor(platform::ui::ControlStateNormal), hexColor(0x28292f));

  bar->backBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  bar->rightBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(backs, 1) << "the second block replaced the first";
  EXPECT_EQ(rights, 1);

  bar->addRightBarBorderedButton("Post", [&] { rights += 10; });
  layout();
  EXPECT_EQ(bar->rightBtn()->superview(), nullptr);
  EXPECT_EQ(bar->rightBorderedBtn()->superview(), bar.get());
  EXPECT_EQ(inScreen(*bar->rightBorderedBtn()).maxX(), 375 - 12);
  bar->rightBorderedBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  // 1 from the plain button's tap plus 10 from this one: the new callback took over the slot that
  // both buttons share.
  EXPECT_EQ(rights, 11);
}

TEST_F(KWThemedNavigationBarTest, IconButtonAndChatButtonWithRedDot) {
  bool dot = true;
  int chats = 0;
  // The update service is left empty, so the dot below can only get its state from the query made
  // when the badge is created.
  auto bar = placed(nullptr,
                    {[&](const std::string& id) { return dot && id == KWThemedNavigationBar::kChatRedDotID; },
                     {},
                     [&] {
                       ++chats;
                       return rx::Signal<rx::Unit>::empty();
                     }});
  bar->addChatBtn();
  layout();
  EXPECT_TRUE(bar->hasRightBtn()) << "an empty plain right button is made";
  const auto right = inScreen(*bar->rightBtn());
  const auto chat = inScreen(*bar->chatBtn());
  EXPECT_EQ(chat.size, (platform::ui::Size{36, 36}));
  EXPECT_EQ(chat.maxX(), right.x() - 5);
  EXPECT_EQ(right.maxX(), 375 - 12) << "the empty button stands at the right edge";
  EXPECT_EQ(chat.midY(), 42);
  // In the chat button's own coordinates: a 10-point dot at the trailing edge of 36 points gives x
  // = 26.
  EXPECT_EQ(bar->chatRedDot()->frame(), (Rect{26, 0, 10, 10}));
  EXPECT_FALSE(bar->chatRedDot()->isHidden());
  EXPECT_EQ(bar->chatBtn()->tintColor(), hexColor(0x33373b));
  bar->chatBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(chats, 1);

  // Added after the chat button, this reuses the empty plain button and gives it the icon's
  // layout.
  bar->addRightBarIcon(platform::ui::Image::solid(hexColor(0xff0000), {20, 20}), [] {});
  layout();
  EXPECT_EQ(inScreen(*bar->rightBtn()), (Rect{375 - 5 - 36, 24, 36, 36}));
}

// Every icon of the bar takes a finger's touch: 44 × 44 points around it,
// however small it is drawn, without taking its neighbour's.
TEST_F(KWThemedNavigationBarTest, EveryBarButtonTakesTouchesOverFortyFourPoints) {
  auto bar = placed(nullptr, {{}, {}, [] { return rx::Signal<rx::Unit>::empty(); }});
  bar->addBackButton([] {});
  bar->addRightBarIcon(platform::ui::Image::solid(hexColor(0xff0000), {20, 20}), [] {});
  bar->addChatBtn();
  layout();
  for (platform::ui::Control* button : {static_cast<platform::ui::Control*>(bar->backBtn().get()),
                                        static_cast<platform::ui::Control*>(bar->rightBtn().get()),
                                        static_cast<platform::ui::Control*>(bar->chatBtn().get())}) {
    // The back button is drawn 34 points high and the others 36, all centred at y 42, so they span
    // 25 to 59 and 24 to 60. The points tested below, y 21 and 63, lie outside those frames but
    // within 22 points of the centre.
    const auto drawn = inScreen(*button);
    const auto c = drawn.center();
    EXPECT_LT(drawn.height(), 44) << button->accessibilityIdentifier();
    // 21 points above and below the centre still reach the button.
    for (const platform::ui::Point p :
         {platform::ui::Point{c.x, c.y - 21}, platform::ui::Point{c.x, c.y + 21}})
      EXPECT_EQ(screen_->hitTest(p), button) << button->accessibilityIdentifier() << " at " << p.y;
  }
  // The back arrow: a touch just beside its drawn frame still reaches it.
  const auto back = inScreen(*bar->backBtn());
  // The frame ends at x 41 and begins at y 25, so this is the point (44, 21). A 44-point area
  // around the centre (23, 42) reaches x 45 and y 20, just past it.
  EXPECT_EQ(screen_->hitTest({back.maxX() + 3, back.minY() - 4}), bar->backBtn().get());
  // Between the chat button and the right icon each keeps its own middle.
  EXPECT_EQ(screen_->hitTest(inScreen(*bar->chatBtn()).center()), bar->chatBtn().get());
  // The chat button spans x 293 to 329 and the icon 334 to 370. Widened to 44 points they reach
  // 333 and 330 and so overlap by 3, yet the centres at 311 and 352 lie clear of that strip.
  EXPECT_EQ(screen_->hitTest(inScreen(*bar->rightBtn()).center()), bar->rightBtn().get());
}

// A title longer than the bar has room for gives way to the controls: the
// right-hand title and the bordered button stay whole (a page's address as
// its title once cut "Close" down to "...se").
TEST_F(KWThemedNavigationBarTest, ALongTitleGivesWayToTheRightHandControl) {
  // Both kinds of button go through the same layout method, so each gets a bar of its own and the
  // same checks.
  for (bool bordered : {false, true}) {
    auto bar = placed();
    bar->setTitle("https://127.0.0.1:35909/html/tos_en.html?lang=en&region=SG");
    bar->addBackButton([] {});
    if (bordered)
      bar->addRightBarBorderedButton("Close", [] {});
    else
      bar->addRightBarTitle("Close", [] {});
    layout();
    auto& control = bordered ? *bar->rightBorderedBtn() : *bar->rightBtn();
    const auto right = inScreen(control);
    const auto title = inScreen(*bar->titleLabel());
    EXPECT_GE(right.size.width, control.intrinsicContentSize().width) << bordered;
    // The title must end at least 5 points before the control; the 0.01 allows for rounding in the
    // layout.
    EXPECT_LE(title.maxX() + 5, right.x() + 0.01) << bordered;
    EXPECT_GT(title.size.width, 0) << bordered;
  }
}

// Whatever order a screen adds them in, the right-hand control and the chat
// button stand side by side, clear of the title, never on top of each other.
TEST_F(KWThemedNavigationBarTest, RightHandItemsStandSideBySide) {
  auto bar = placed();
  bar->setTitle("Tournaments");
  bar->addBackButton([] {});
  // The bordered control comes first and is then replaced, so the chat button has to line up with
  // the plain one, the only one still on the bar.
  bar->addRightBarBorderedButton("Join", [] {});
  bar->addRightBarTitle("Save", [] {});
  bar->addChatBtn();
  layout();
  EXPECT_EQ(bar->rightBorderedBtn()->superview(), nullptr) << "the plain control replaced the bordered one";
  const auto save = inScreen(*bar->rightBtn());
  const auto chat = inScreen(*bar->chatBtn());
  const auto title = inScreen(*bar->titleLabel());
  EXPECT_EQ(save.maxX(), 375 - 12);
  EXPECT_EQ(chat.maxX(), save.x() - 5);
  EXPECT_FALSE(chat.intersects(save));
  EXPECT_LE(title.maxX() + 5, chat.x());

  // The chat button follows a control added after it.
  bar->addRightBarBorderedButton("Join", [] {});
  // The swap must also move the chat button, which was tied to the plain control until now.
  layout();
  EXPECT_EQ(bar->rightBtn()->superview(), nullptr);
  const auto join = inScreen(*bar->rightBorderedBtn());
  EXPECT_EQ(join.maxX(), 375 - 12);
  EXPECT_EQ(inScreen(*bar->chatBtn()).maxX(), join.x() - 5);
}

TEST_F(KWThemedNavigationBarTest, ThemeColoursOrAFixedSet) {
  auto themed = placed();
  // The base class reports isDefault() as false, which makes this a fixed set. Its backButtonColor
  // is left absent, which is allowed.
  auto fixed = std::make_shared<KWThemedNavigationBarColors>();
  fixed->bgColor = hexColor(0x102030);
  fixed->titleColor = hexColor(0xffee00);
  auto game = placed(fixed);
  EXPECT_EQ(themed->backgroundColor(), platform::ui::Color::whiteColor());
  // One switch reaches both bars: the default set is rebuilt from the dark theme, while the fixed
  // one keeps its colours.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(themed->backgroundColor(), hexColor(0x1b1c1e));
  EXPECT_EQ(themed->titleLabel()->textColor(), hexColor(0x8f959c));
  EXPECT_EQ(themed->bottomSeperator()->backgroundColor(), hexColor(0x303133));
  EXPECT_EQ(game->backgroundColor(), hexColor(0x102030));
  EXPECT_EQ(game->titleLabel()->textColor(), hexColor(0xffee00));
  EXPECT_EQ(game->bottomSeperator()->backgroundColor(), hexColor(0x303133)) << "the separator always follows";
}

TEST_F(KWThemedNavigationBarTest, BackFromAScreenPopsOnlyAboveTheRoot) {
  auto root = std::make_shared<platform::ui::ViewController>();
  auto navigation = std::make_shared<platform::ui::NavigationController>(root);
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  window->setRootViewController(navigation);
  auto bar = KWThemedNavigationBar::create();
  root->view()->addSubview(bar);
  bar->setUpConstraintsAndBackWithViewController(*root);
  // The stack holds one screen, so the callback finds nothing to go back to and the root stays.
  bar->didTapBackButton();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  auto second = std::make_shared<platform::ui::ViewController>();
  // Set before the bar is connected, because the title is copied into the bar at that moment.
  second->setTitle("Details");
  navigation->pushViewController(second, false);
  runUntilIdle();
  auto secondBar = KWThemedNavigationBar::create();
  second->view()->addSubview(secondBar);
  secondBar->setUpConstraintsAndBackWithViewController(*second);
  EXPECT_EQ(secondBar->title(), "Details");
  // Two screens are on the stack now, so the pop goes ahead. It is animated, which is why the
  // count is read only after the clock has moved on.
  secondBar->didTapBackButton();
  advance(std::chrono::seconds(1));  // the animated pop
  runUntilIdle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace tolvan
