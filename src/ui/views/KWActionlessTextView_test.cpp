// A long press shows the edit menu on a plain text view but none on the
// actionless one, which still takes typing.
#include <gtest/gtest.h>

#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "ui/views/KWActionlessTextView.h"
#include "ui/views/KWInputTextView.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

class KWActionlessTextViewTest : public testing::PopupTest {
 protected:
  void TearDown() override {
    platform::ui::MenuController::shared().hideMenu();
    PopupTest::TearDown();
  }
};

TEST_F(KWActionlessTextViewTest, LongPressShowsNoMenuButTypingWorks) {
  platform::ui::Pasteboard::general().setString("pasted");
  auto plain = std::make_shared<platform::ui::TextView>(platform::ui::Rect{10, 100, 300, 80});
  auto actionless = std::make_shared<KWActionlessTextView>(platform::ui::Rect{10, 300, 300, 80});
  for (const auto& v : {plain, std::static_pointer_cast<platform::ui::TextView>(actionless)}) {
    v->setText("hello");
    root->view()->addSubview(v);
  }
  auto& menu = platform::ui::MenuController::shared();
  ASSERT_TRUE(driver->longPress(*plain));
  runUntilIdle();
  EXPECT_TRUE(menu.isMenuVisible());
  menu.hideMenu();

  ASSERT_TRUE(driver->longPress(*actionless));
  runUntilIdle();
  EXPECT_FALSE(menu.isMenuVisible());

  ASSERT_TRUE(driver->tap(*actionless));
  runUntilIdle();
  ASSERT_TRUE(actionless->isFirstResponder());
  EXPECT_TRUE(driver->typeText("!"));
  runUntilIdle();
  EXPECT_NE(actionless->text().find('!'), std::string::npos);
}

TEST_F(KWActionlessTextViewTest, InputHandsChainAndMenuToTheCellWhileItsMenuShows) {
  auto input = std::make_shared<KWInputTextView>(platform::ui::Rect{10, 100, 300, 80});
  input->setText("hello");
  root->view()->addSubview(input);
  auto cell = std::make_shared<platform::ui::View>();
  platform::ui::Responder* before = input->nextResponder();
  ASSERT_TRUE(input->canPerformAction("copy:"));

  input->willShowMenu(cell);
  EXPECT_EQ(input->nextResponder(), cell.get());
  EXPECT_FALSE(input->canPerformAction("copy:"));
  ASSERT_TRUE(driver->longPress(*input));
  runUntilIdle();
  EXPECT_FALSE(platform::ui::MenuController::shared().isMenuVisible());

  input->willHideMenu();
  EXPECT_EQ(input->nextResponder(), before);
  EXPECT_TRUE(input->canPerformAction("paste:"));
  input->willShowMenu(cell);
  cell.reset();  // a cell that goes away ends the override
  EXPECT_EQ(input->nextResponder(), before);
}

}  // namespace
}  // namespace tolvan
