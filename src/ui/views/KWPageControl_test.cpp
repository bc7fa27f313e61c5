// Page indicator: clamping, hiding, marks and the tap zone; the rounded progress bar.
#include "ui/views/KWPageControl.h"

#include <gtest/gtest.h>

#include "platform/ui/InputDriver.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWProgressView.h"

namespace tolvan {
namespace {

struct Pages : KWPageControlDelegate {
  int changes = 0;
  void pageControlPageDidChange(KWPageControl&) override { ++changes; }
};

class KWPageControlTest : public testing::UITest {};

TEST_F(KWPageControlTest, ClampsHidesAndMarksTheCurrentPage) {
  auto control = std::make_shared<KWPageControl>(platform::ui::Rect{0, 0, 200, 20});
  EXPECT_EQ(control->currentPage(), -1);
  control->setNumberOfPages(1);
  EXPECT_TRUE(control->isHidden());
  EXPECT_TRUE(control->marks().empty());
  control->setNumberOfPages(4);
  // Past the end: with 4 pages the last index is 3, so 9 is clamped to it.
  control->setCurrentPage(9);
  EXPECT_EQ(control->currentPage(), 3);
  EXPECT_FALSE(control->isHidden());
  ASSERT_EQ(control->marks().size(), 4u);
  // Marks are stored in page order, so index 3 is the current page's mark and has no fill, while
  // the others are filled dots.
  EXPECT_FALSE(control->marks()[3]->fillColor.has_value()) << "a ring";
  EXPECT_EQ(control->marks()[3]->lineWidth, 1.8);
  EXPECT_TRUE(control->marks()[0]->fillColor.has_value());
  // A negative count is stored as 0, which in turn drops the current page to −1.
  control->setNumberOfPages(-3);
  EXPECT_EQ(control->numberOfPages(), 0);
  EXPECT_EQ(control->currentPage(), -1);
  // The height asked for is handed back unchanged, even without pages.
  EXPECT_EQ(control->sizeThatFits({0, 30}).height, 30);
}

TEST_F(KWPageControlTest, TapZoneIsTwentyPointsPerPage) {
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto control = std::make_shared<KWPageControl>(platform::ui::Rect{0, 100, 375, 40});
  window->addSubview(control);
  control->setNumberOfPages(3);
  // The control holds its delegate weakly, so this local pointer keeps it alive for the test.
  auto delegate = std::make_shared<Pages>();
  control->setDelegate(delegate);
  platform::ui::InputDriver input(window);
  // Centre (187.5, 120); the zone runs x 157.5 … 217.5, y 110 … 130.
  input.tap({205, 120});
  // The tap lies 205 − 157.5 = 47.5 points into the zone, and 47.5 / 20 floors to 2.
  EXPECT_EQ(control->currentPage(), 2);
  EXPECT_EQ(delegate->changes, 1);
  input.tap({160, 131});  // just below the zone
  // In the control's coordinates the tap is at y 31, so v = 31 + 10 − 20 = 21. That exceeds 20,
  // and touchesBegan returns before it changes the page or calls the delegate.
  EXPECT_EQ(control->currentPage(), 2);
  EXPECT_EQ(delegate->changes, 1);
}

TEST_F(KWPageControlTest, ProgressBarKeepsItsFrameHeight) {
  KWProgressView bar;
  EXPECT_EQ(bar.sizeThatFits({200, 12}), (platform::ui::Size{200, 12}));
  EXPECT_EQ(bar.layer()->cornerRadius(), 6);
  // Clipping makes the corner radius apply to the bar's content as well as to its background.
  EXPECT_TRUE(bar.clipsToBounds());
}

}  // namespace
}  // namespace tolvan
