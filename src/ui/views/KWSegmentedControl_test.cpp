// Selection colours, the red border's place and the fitting size.
#include "ui/views/KWSegmentedControl.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeSegmentControl.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::Rect;

// Compares buttons with the theme in force at the moment of the call, so one check serves before
// and after a theme switch.
class KWSegmentedControlTest : public testing::UITest {
 protected:
  // Checks every button, not only the selected one. An index past the last button therefore means
  // that all of them must have the unselected colours. The background is an image of plain colour,
  // so its pixel at 0, 0 stands for the whole.
  void expectSelected(const KWSegmentedControl& control, uint64_t index) {
    const auto& seg = *themes().app()->segmentControl();
    for (size_t i = 0; i < control.buttons().size(); ++i) {
      SCOPED_TRACE(i);
      const auto& b = *control.buttons()[i];
      EXPECT_EQ(b.titleColor(platform::ui::ControlStateNormal),
                i == index ? Color::fromRGBHex(0xeb3737) : seg.colorText());
      EXPECT_EQ(b.backgroundImage(platform::ui::ControlStateNormal)->colorAt(0, 0),
                i == index ? seg.colorBGSelected() : seg.colorBG());
    }
  }
};

TEST_F(KWSegmentedControlTest, TapsSelectAndNotifyEvenTheSameSegment) {
  auto control = KWSegmentedControl::create({"Chats", "Friends", "Groups"});
  std::vector<uint64_t> seen;
  // Subscribed after create(), so the list holds only what the taps send.
  auto sub = control->selectedSegmentIndexChanged().subscribe([&](const uint64_t& i) { seen.push_back(i); });
  expectSelected(*control, 0);
  control->buttons()[2]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  control->buttons()[2]->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(seen, (std::vector<uint64_t>{2, 2}));
  expectSelected(*control, 2);
  // The switch must recolour the buttons without losing selection 2; expectSelected reads the new
  // theme's colours by itself.
  themes().setCurrentThemeType(KWThemeTypeDark);
  expectSelected(*control, 2);
  EXPECT_EQ(control->borderContainer().backgroundColor(), themes().app()->segmentControl()->colorBorder());
}

// With p = 0.5, for instance, the container is {1, 1, 198, 28}, button 1 is {101, 0, 100, 28} and
// the red border is {101, 0, 102, 28}, 4p wider than its button.
TEST_F(KWSegmentedControlTest, LayoutOfButtonsAndRedBorder) {
  const double p = KWTheme::pixel();
  auto control = KWSegmentedControl::create({"A", "B"});
  control->setFrame({0, 0, 200, 30});
  control->setSelectedSegmentIndex(1);
  control->layoutIfNeeded();
  EXPECT_EQ(control->container().frame(), (Rect{2 * p, 2 * p, 200 - 4 * p, 30 - 4 * p}));
  EXPECT_EQ(control->buttons()[1]->frame(), (Rect{100 + 2 * p, 0, 100, 30 - 4 * p}));
  EXPECT_EQ(control->selectedBorder().frame(), (Rect{100 + 2 * p, 0, 100 + 4 * p, 30 - 4 * p}));

  // An index past the last segment is accepted: no button looks selected and the border lies at or
  // beyond the right edge of its container.
  control->setSelectedSegmentIndex(5);
  control->layoutIfNeeded();
  expectSelected(*control, 5);
  EXPECT_GE(control->selectedBorder().frame().x(), control->borderContainer().bounds().width());

  auto one = KWSegmentedControl::create({"Only"});
  one->setFrame({0, 0, 120, 30});
  one->layoutIfNeeded();
  EXPECT_EQ(one->buttons()[0]->frame().width(), 120);
  EXPECT_EQ(one->selectedBorder().frame(), (Rect{0, 0, 120 + 4 * p, 30 - 4 * p}));
}

// Every segment gets the width of the widest title plus 40, so the short "A" counts as much as the
// long one. A widest title of 80 gives (80 + 40) * 2 = 240. The height has nothing added.
TEST_F(KWSegmentedControlTest, FitsTheWidestTitlePlusSpacingPerSegment) {
  auto control = KWSegmentedControl::create({"A", "Longer title"});
  const auto widest = control->buttons()[1]->sizeThatFits({1000, 1000});
  const auto size = control->sizeThatFits({1000, 1000});
  EXPECT_EQ(size.width, (widest.width + 40) * 2);
  EXPECT_EQ(size.height, widest.height);
  EXPECT_EQ(control->intrinsicContentSize().width, size.width);
}

}  // namespace
}  // namespace tolvan
