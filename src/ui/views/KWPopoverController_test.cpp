// The popover menu: panel height from its rows and the area, the arrow at the
// trigger point (also at the left edge), taps inside and outside, the
// background, and the arrow drawing.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWPopoverController.h"
#include "ui/views/KWPopoverTriangleView.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWPopoverTest : public testing::PopupTest {
 protected:
  void TearDown() override { PopupTest::TearDown(); }
  std::shared_ptr<KWPopoverController> popover(int rows, Rect area, double triggerX = 100) {
    auto ds = RZElementsDatasource::create([rows, this](RZRootElement& root) {
      RZSectionElement::Elements items;
      for (int i = 0; i < rows; ++i) {
        auto row = RZLabelElement::create("Row " + std::to_string(i));
        row->setOnTap([this, i](auto&&...) { tapped.push_back(i); });
        items.push_back(row);
      }
      root.setSections({RZSectionElement::create(items)});
    });
    return KWPopoverController::create(triggerX, area, ds, platform::ui::Color::whiteColor());
  }
  std::vector<int> tapped;
};

TEST_F(KWPopoverTest, ShortTableFitsItsRowsAndTheArrowPointsAtTheTrigger) {
  auto p = popover(3, {0, 64, 375, 400}, 100);
  present(p);
  ASSERT_EQ(root->presentedViewController(), p);
  EXPECT_EQ(p->layoutState(), 1);
  const double rows = p->tableView()->contentSize().height;
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, 395);
  EXPECT_EQ(p->contentView()->frame(), (Rect{0, 64, 375, rows}));
  EXPECT_FALSE(p->tableView()->isScrollEnabled());
  EXPECT_EQ(p->triangle()->frame(), (Rect{95, 0, 10, 7}));
  EXPECT_EQ(p->tableView()->frame(), (Rect{0, 5, 375, rows}));

  // A tap on a row reaches the table; a tap on the dimmed area dismisses.
  ASSERT_TRUE(driver->tapText("Row 1"));
  settle();
  EXPECT_EQ(tapped, std::vector<int>{1});
  EXPECT_EQ(root->presentedViewController(), p);
  driver->tap({187, 600});
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(p->layoutState(), 0);
}

TEST_F(KWPopoverTest, TallTableStopsFiveAboveTheAreaAndScrolls) {
  auto p = popover(40, {20, 64, 335, 300}, 0);
  present(p);
  EXPECT_DOUBLE_EQ(p->contentView()->frame().height(), 295);
  EXPECT_TRUE(p->tableView()->isScrollEnabled());
  // A trigger at 0 puts the arrow half outside the panel.
  EXPECT_DOUBLE_EQ(p->triangle()->frame().x(), -5);
}

TEST_F(KWPopoverTest, BackgroundDismissesOnce) {
  auto p = popover(2, {0, 64, 375, 300});
  present(p);
  p->dismissViewController(true);
  platform::ui::Application::shared().enterBackground();
  settle();
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(KWPopoverTest, ArrowCorners) {
  KWPopoverTriangleView arrow({0, 0, 10, 7});
  EXPECT_EQ(arrow.corners(), (std::vector<platform::ui::Point>{{0, 7}, {5, 0}, {10, 7}}));
  arrow.setFlipped(true);
  EXPECT_EQ(arrow.corners(), (std::vector<platform::ui::Point>{{0, 0}, {10, 0}, {5, 7}}));
  EXPECT_FALSE(arrow.fillColor());
}

}  // namespace
}  // namespace tolvan
