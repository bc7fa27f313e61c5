// A long press shows the edit menu on a plain text view but none on the
// actionless one, which still takes typing; the chat input (also inside its
// growing text view) hands chain and menu to a cell; the inset rich label.
#include <gtest/gtest.h>

#include "platform/ui/GrowingTextView.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "ui/views/KWActionlessTextView.h"
#include "ui/views/KWInputTextView.h"
#include "ui/views/KWInsetRichLabel.h"
#include "ui/views/KWOverrideNextResponder.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

class KWActionlessTextViewTest : public testing::PopupTest {
 protected:
  // The menu controller is shared by the whole process, so a menu left open here would still count
  // as visible in the next test.
  void TearDown() override {
    platform::ui::MenuController::shared().hideMenu();
    PopupTest::TearDown();
  }
};

TEST_F(KWActionlessTextViewTest, LongPressShowsNoMenuButTypingWorks) {
  // Gives paste something to insert, so that a missing menu cannot be put down to an empty
  // pasteboard.
  platform::ui::Pasteboard::general().setString("pasted");
  auto plain = std::make_shared<platform::ui::TextView>(platform::ui::Rect{10, 100, 300, 80});
  auto actionless = std::make_shared<KWActionlessTextView>(platform::ui::Rect{10, 300, 300, 80});
  // The cast gives both list elements one type, which the braced list needs for its deduction.
  for (const auto& v : {plain, std::static_pointer_cast<platform::ui::TextView>(actionless)}) {
    v->setText("hello");
    root->view()->addSubview(v);
  }
  auto& menu = platform::ui::MenuController::shared();
  ASSERT_TRUE(driver->longPress(*plain));
  runUntilIdle();
  EXPECT_TRUE(menu.isMenuVisible());
  // The first menu must go before the second press, or the check below would see it and fail.
  menu.hideMenu();

  ASSERT_TRUE(driver->longPress(*actionless));
  runUntilIdle();
  EXPECT_FALSE(menu.isMenuVisible());

  // Typing goes to the first responder, so the view is tapped into focus first.
  ASSERT_TRUE(driver->tap(*actionless));
  runUntilIdle();
  ASSERT_TRUE(actionless->isFirstResponder());
  EXPECT_TRUE(driver->typeText("!"));
  runUntilIdle();
  // Looks for the character anywhere, since the tap decides where the insertion point lands.
  EXPECT_NE(actionless->text().find('!'), std::string::npos);
}

TEST_F(KWActionlessTextViewTest, InputHandsChainAndMenuToTheCellWhileItsMenuShows) {
  auto input = std::make_shared<KWInputTextView>(platform::ui::Rect{10, 100, 300, 80});
  input->setText("hello");
  root->view()->addSubview(input);
  auto cell = std::make_shared<platform::ui::View>();
  // Kept for comparison: ending the override must bring back this very responder, not just some
  // other one.
  platform::ui::Responder* before = input->nextResponder();
  ASSERT_TRUE(input->canPerformAction("copy:"));

  input->willShowMenu(cell);
  EXPECT_EQ(input->nextResponder(), cell.get());
  // Chain and menu switch together: while the cell is next in the chain, the input offers no
  // actions itself.
  EXPECT_FALSE(input->canPerformAction("copy:"));
  ASSERT_TRUE(driver->longPress(*input));
  runUntilIdle();
  EXPECT_FALSE(platform::ui::MenuController::shared().isMenuVisible());

  input->willHideMenu();
  EXPECT_EQ(input->nextResponder(), before);
  EXPECT_TRUE(input->canPerformAction("paste:"));
  input->willShowMenu(cell);
  // The cell was never added to a view, so this drops its last owner, and no willHideMenu() call
  // is needed for the chain to recover.
  cell.reset();  // a cell that goes away ends the override
  EXPECT_EQ(input->nextResponder(), before);
}

TEST_F(KWActionlessTextViewTest, GrowingInputHandsItsInternalViewToTheCell) {
  auto growing = KWOverrideNextResponder::makeGrowingTextView();
  growing->setFrame({10, 100, 300, 40});
  root->view()->addSubview(growing);
  // The responder override applies to the inner text view, so the checks look at that one and not
  // at the growing view around it.
  auto& internal = growing->internalTextView();
  KWOverrideNextResponder menuRoute(growing);
  auto cell = std::make_shared<platform::ui::View>();
  platform::ui::Responder* before = internal.nextResponder();

  menuRoute.willShowMenu(cell);
  EXPECT_EQ(internal.nextResponder(), cell.get());
  EXPECT_FALSE(internal.canPerformAction("copy:"));
  menuRoute.willHideMenu();
  EXPECT_EQ(internal.nextResponder(), before);
  EXPECT_TRUE(internal.canPerformAction("copy:"));

  // A growing text view over a plain text view has nothing to hand over.
  auto plain = platform::ui::GrowingTextView::create();
  // The inner view here is a plain one, so the call must pass without effect and copying stays
  // available.
  KWOverrideNextResponder none(plain);
  none.willShowMenu(cell);
  EXPECT_TRUE(plain->internalTextView().canPerformAction("copy:"));
}

TEST_F(KWActionlessTextViewTest, GrowingTextViewGrowsBetweenItsBounds) {
  auto growing = platform::ui::GrowingTextView::create();
  growing->setFrame({0, 0, 200, 10});
  // The frame starts at 10 and the text needs 31, so the minimum decides and the height becomes
  // 40.
  growing->setMinHeight(40);  // one line needs 31
  EXPECT_DOUBLE_EQ(growing->frame().height(), 40);
  growing->setMaxHeight(60);
  growing->setText("1\n2\n3\n4\n5\n6\n7\n8");
  // Eight lines need more than 60, so the height stops at the maximum and scrolling takes over.
  EXPECT_DOUBLE_EQ(growing->frame().height(), 60);
  EXPECT_TRUE(growing->internalTextView().isScrollEnabled());
  growing->setText("1");
  // Back to one line, the height returns to the minimum and scrolling is switched off again.
  EXPECT_DOUBLE_EQ(growing->frame().height(), 40);
  EXPECT_FALSE(growing->internalTextView().isScrollEnabled());
}

TEST_F(KWActionlessTextViewTest, InsetRichLabelIsOneLineThreePointsInOnEachSide) {
  KWInsetRichLabel label({0, 0, 100, 20});
  EXPECT_EQ(label.numberOfLines(), 1u);
  EXPECT_EQ(label.textContainerInset(), (platform::ui::EdgeInsets{0, 3, 0, 3}));
  label.setText("gift x3");
  platform::ui::Label plain;
  // Both labels must use the same font, or the widths would differ by more than the insets.
  plain.setFont(label.font());
  plain.setText("gift x3");
  const auto fits = label.sizeThatFits({0, 0});
  // The 6 is 3 points on the left plus 3 on the right; the height has no inset and stays equal.
  EXPECT_DOUBLE_EQ(fits.width, plain.sizeThatFits({0, 0}).width + 6);
  EXPECT_DOUBLE_EQ(fits.height, plain.sizeThatFits({0, 0}).height);
  // From a width of 100 the insets leave 100 - 6 = 94, starting at 3.
  EXPECT_EQ(label.insetTextRect(), (platform::ui::Rect{3, 0, 94, 20}));
}

}  // namespace
}  // namespace tolvan
