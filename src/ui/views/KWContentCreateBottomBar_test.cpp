// The editors' bottom bar: button widths, centring above the inset, counter
// text, send state, enabling by type, reconfiguring and taps to the delegate.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeContentCreateBottomBar.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "ui/views/KWPopoverTriangleView.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Records taps in order, so a test can check which types were reported and how often.
struct Recorder : KWContentCreateBottomBarDelegate {
  std::vector<int64_t> elements;
  int sends = 0;
  void contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) override { ++sends; }
  void contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t type) override {
    elements.push_back(type);
  }
};

class KWContentCreateBottomBarTest : public testing::PopupTest {
 protected:
  // `create` leaves the frame at zero, so the helper sets one, attaches the bar to the root view
  // and lays it out. Tests can read frames straight away.
  std::shared_ptr<KWContentCreateBottomBar> makeBar(std::vector<int64_t> types,
                                                    Rect frame = {0, 400, 375, 80}) {
    auto config = std::make_shared<KWContentCreateBottomBarConfig>();
    config->elements = std::move(types);
    auto bar = KWContentCreateBottomBar::create(config, recorder);
    bar->setFrame(frame);
    root->view()->addSubview(bar);
    bar->layoutIfNeeded();
    return bar;
  }
  // The bar holds its delegate weakly; this member keeps the recorder alive for the whole test.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// Checks the state straight after creation, then that enabling the send button switches its title
// colour and that the counter keeps two colours in one text.
TEST_F(KWContentCreateBottomBarTest, StartsAtZeroWithSendDisabledAndThemedColours) {
  auto bar = makeBar({});
  EXPECT_EQ(bar->lblWordCount()->text(), "0/0");
  EXPECT_FALSE(bar->sendBtn()->isEnabled());
  // With no element buttons the counter starts at the left edge.
  EXPECT_DOUBLE_EQ(bar->lblWordCount()->frame().minX(), 0);
  const auto& area = *currentAppTheme()->contentCreateBottomBar();
  EXPECT_EQ(bar->backgroundColor(), area.colorBackground());
  EXPECT_EQ(bar->sendBtn()->currentTitleColor(), area.colorSendDisabled());
  bar->updateSendEnabled(true);
  EXPECT_EQ(bar->sendBtn()->currentTitleColor(), area.colorSendEnabled());
  bar->updateWordCount(12, 500);
  EXPECT_EQ(bar->lblWordCount()->text(), "12/500");
  const auto& text = *bar->lblWordCount()->attributedText();
  EXPECT_EQ(text.attributesAt(0).foregroundColor, area.colorWordCount());
  // In "12/500" index 2 is the slash, the first character of the limit's run.
  EXPECT_EQ(text.attributesAt(2).foregroundColor, area.colorWordLimit());
}

// The height is 80 and the inset 34, so the content's centre is at (80 - 34) / 2 = 23, while the
// buttons keep the full height.
TEST_F(KWContentCreateBottomBarTest, LayoutCentresContentAboveTheInset) {
  auto bar = makeBar({KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeTag});
  bar->setBottomInset(34);
  bar->layoutIfNeeded();
  // 14 points of padding on a 375-point screen: 51-point buttons side by side.
  ASSERT_EQ(bar->elements().size(), 2u);
  EXPECT_EQ(bar->elements()[0]->frame(), (Rect{0, 0, 51, 80}));
  EXPECT_EQ(bar->elements()[1]->frame(), (Rect{51, 0, 51, 80}));
  // Inside its button the icon starts at 51 / 2 - 11.5 = 14 and 23 - 11.5 = 11.5.
  EXPECT_EQ(bar->elements()[1]->imageView()->frame(), (Rect{14, 11.5, 23, 23}));
  EXPECT_EQ(bar->sendBtn()->frame(), (Rect{315, 0, 60, 80}));
  EXPECT_DOUBLE_EQ(bar->sendBtn()->titleLabel()->frame().midY(), 23);
  // One point left of the send button, 315 - 1, and 23 - 14 / 2 = 16 from the top.
  EXPECT_EQ(bar->wordCountSendBtnSeparator()->frame(), (Rect{314, 16, 1, 14}));
  const Rect counter = bar->lblWordCount()->frame();
  EXPECT_DOUBLE_EQ(counter.minX(), 102);
  // The counter stops one padding short of the separator at 314.
  EXPECT_DOUBLE_EQ(counter.maxX(), 314 - 14);
  EXPECT_DOUBLE_EQ(counter.midY(), 23);
}

TEST_F(KWContentCreateBottomBarTest, SmallestScreenUsesTenPointPadding) {
  // The metrics are set before the bar is made because the padding is read from the screen during
  // layout.
  platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics{{320, 480}, 2, {}, 20});
  EXPECT_DOUBLE_EQ(KWContentCreateBottomBar::paddingSize(), 10);
  auto bar = makeBar({KWContentCreateBottomBarElementTypeLink}, {0, 0, 320, 46});
  // Two paddings of 10 and an icon of 23.
  EXPECT_DOUBLE_EQ(bar->elements()[0]->frame().width(), 43);
}

TEST_F(KWContentCreateBottomBarTest, ButtonsFollowTheConfigAndReportTheirType) {
  // 99 is outside the icon table, yet it still gets a button that reports its number.
  auto bar = makeBar({KWContentCreateBottomBarElementTypeTag, 99});
  EXPECT_NE(bar->elements()[0]->image(platform::ui::ControlStateNormal), nullptr);
  EXPECT_EQ(bar->elements()[1]->image(platform::ui::ControlStateNormal), nullptr);
  EXPECT_EQ(
      KWContentCreateBottomBarConfig::tutorialImageForElementType(KWContentCreateBottomBarElementTypeLink),
      nullptr);

  bar->setEnabled(false, KWContentCreateBottomBarElementTypeVideo);  // not shown: nothing changes
  EXPECT_TRUE(bar->elements()[0]->isEnabled());
  bar->setEnabled(false, KWContentCreateBottomBarElementTypeTag);
  EXPECT_FALSE(bar->elements()[0]->isEnabled());

  ASSERT_TRUE(driver->tap(*bar->elements()[1]));
  runUntilIdle();
  // The button without an icon delivers its own type.
  EXPECT_EQ(recorder->elements, std::vector<int64_t>{99});

  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  config->elements = {KWContentCreateBottomBarElementTypeLink, KWContentCreateBottomBarElementTypeTag};
  // Copying the list keeps the old buttons alive after `setConfig` drops them, so their superview
  // can still be checked.
  auto old = bar->elements();
  bar->setConfig(config);
  // The new buttons have no frames until this layout, and the taps below need them.
  bar->layoutIfNeeded();
  EXPECT_EQ(old[0]->superview(), nullptr);
  ASSERT_EQ(bar->elements().size(), 2u);
  EXPECT_EQ(bar->elements()[0]->tag(), KWContentCreateBottomBarElementTypeLink);
  // The tag button was disabled before the change; its replacement starts enabled.
  EXPECT_TRUE(bar->elements()[1]->isEnabled());
  ASSERT_TRUE(driver->tap(*bar->elements()[1]));
  // The send button starts disabled and wouldn't report a tap otherwise.
  bar->updateSendEnabled(true);
  ASSERT_TRUE(driver->tap(*bar->sendBtn()));
  runUntilIdle();
  // One new entry follows the 99, so the tap was reported once.
  EXPECT_EQ(recorder->elements, (std::vector<int64_t>{99, KWContentCreateBottomBarElementTypeTag}));
  EXPECT_EQ(recorder->sends, 1);
}

// Uses the delegate base class itself, whose calls have empty bodies. The bar is built by hand
// because `makeBar` always passes the recorder.
TEST_F(KWContentCreateBottomBarTest, DelegateWithoutOperationsIgnoresTaps) {
  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  config->elements = {KWContentCreateBottomBarElementTypePicture};
  // The local pointer keeps the delegate alive, so the taps reach its empty defaults rather than
  // an expired reference.
  auto silent = std::make_shared<KWContentCreateBottomBarDelegate>();
  auto bar = KWContentCreateBottomBar::create(config, silent);
  bar->setFrame({0, 400, 375, 46});
  root->view()->addSubview(bar);
  bar->updateSendEnabled(true);
  bar->layoutIfNeeded();
  EXPECT_TRUE(driver->tap(*bar->elements()[0]));
  EXPECT_TRUE(driver->tap(*bar->sendBtn()));
  runUntilIdle();
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// Follows the overlay from opening through a longer text and a new config to the closing tap. The
// bar's bottom is at 587 + 80 = 667.
TEST_F(KWContentCreateBottomBarTest, TutorialPointsAtTheButtonsUntilATap) {
  auto bar = makeBar({KWContentCreateBottomBarElementTypePicture, KWContentCreateBottomBarElementTypeLink},
                     {0, 587, 375, 80});
  bar->setBottomInset(34);
  EXPECT_FALSE(bar->isTutorialVisible());
  bar->addTutorialView();
  ASSERT_TRUE(bar->isTutorialVisible());
  EXPECT_DOUBLE_EQ(bar->tutorialWindow()->windowLevel(), platform::ui::kWindowLevelStatusBar);
  ASSERT_EQ(bar->tutorialElements().size(), 2u);
  // The mark is centred on the button's frame: 587 + 80 / 2 - 11.5 = 615.5.
  EXPECT_EQ(bar->tutorialElements()[1]->frame(), (Rect{51 + 14, 615.5, 23, 23}));
  // The blink starts at the mark's right edge, 51 + 14 + 23, and 5 above its top.
  EXPECT_EQ(bar->tutorialElementBlink()[1]->frame(), (Rect{51 + 37, 610.5, 10, 10}));
  EXPECT_NE(bar->tutorialElements()[0]->image(), nullptr);
  // A link has no tutorial image, but its mark exists so that the indexes match.
  EXPECT_EQ(bar->tutorialElements()[1]->image(), nullptr);

  // A one-line text beside the emoji; the bubble ends 18 points above the marks.
  const Rect bubble = bar->tutorialBubble()->frame();
  EXPECT_DOUBLE_EQ(bubble.minX(), 14);
  // The bar's width less a padding of 14 on both sides.
  EXPECT_DOUBLE_EQ(bubble.width(), 347);
  EXPECT_DOUBLE_EQ(bubble.maxY(), 615.5 - 18);
  EXPECT_DOUBLE_EQ(bar->tutorialEmoticon()->frame().width(), 30);
  // The label follows the left margin of 12, the emoji's 30 and a gap of 12.
  EXPECT_DOUBLE_EQ(bar->lblTutorial()->frame().minX(), 54);
  EXPECT_DOUBLE_EQ(bubble.height(), bar->lblTutorial()->frame().maxY() + 20);
  // The triangle starts 24 in from the bubble's left edge at 14 and touches its bottom.
  EXPECT_EQ(bar->tutorialTriangle()->frame(), (Rect{38, bubble.maxY(), 10, 6}));
  EXPECT_TRUE(bar->tutorialTriangle()->flipped());

  // A text of several lines leaves no room for the emoji.
  bar->lblTutorial()->setText(std::string(60, 'w') + " " + std::string(60, 'w'));
  bar->setNeedsLayout();
  bar->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(bar->tutorialEmoticon()->frame().width(), 0);
  // Without the emoji the label moves back to the margin of 12.
  EXPECT_DOUBLE_EQ(bar->lblTutorial()->frame().minX(), 12);

  // Reconfiguring keeps one mark per button.
  auto config = std::make_shared<KWContentCreateBottomBarConfig>();
  config->elements = {KWContentCreateBottomBarElementTypeTag};
  bar->setConfig(config);
  bar->layoutIfNeeded();
  ASSERT_EQ(bar->tutorialElements().size(), 1u);
  // The single new button starts at x = 0, so its mark is at the padding of 14, at the same height
  // as before.
  EXPECT_EQ(bar->tutorialElements()[0]->frame(), (Rect{14, 615.5, 23, 23}));

  // The overlay is a window of its own, so it gets its own input driver; the point is far from the
  // buttons, to show that a tap elsewhere also closes it.
  platform::ui::InputDriver overlay(bar->tutorialWindow());
  overlay.tap({200, 100});
  runUntilIdle();
  EXPECT_FALSE(bar->isTutorialVisible());
  EXPECT_EQ(bar->tutorialWindow(), nullptr);
}

}  // namespace
}  // namespace tolvan
