// The message pop-up: box size and place, the caps in small views, hiding by
// a tap and twice, the fade-in.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/views/KWPopup.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

class KWPopupTest : public testing::PopupTest {};

TEST_F(KWPopupTest, OneWordBoxIsTheTextPlusFortyInTheMiddle) {
  auto popup = KWPopup::showPopupWithMessage("Hello", *root->view(), false);
  // The label is offered 220 by 160, which is the largest box the next test allows, 260 by 200,
  // less the 40 points the box adds each way.
  const auto fit = popup->textLabel()->sizeThatFits({220, 160});
  EXPECT_DOUBLE_EQ(popup->frame().width(), fit.width + 40);
  EXPECT_DOUBLE_EQ(popup->frame().height(), fit.height + 40);
  EXPECT_DOUBLE_EQ(popup->frame().midX(), 375 / 2.0);
  EXPECT_DOUBLE_EQ(popup->frame().midY(), 667 / 2.0);

  ASSERT_TRUE(driver->tapText("Hello"));  // a tap on the box hides it too
  // Hiding takes time to finish, so the superview and the mask are looked at only after everything
  // has settled.
  settle();
  EXPECT_EQ(popup->superview(), nullptr);
  EXPECT_EQ(popup->mask(), nullptr);
  popup->hide();  // nothing left to hide
  settle();
}

TEST_F(KWPopupTest, LongTextStaysWithinTheCaps) {
  std::string text;
  // 1500 characters are far more than the box can show, so the caps decide its size and not the
  // text.
  for (int i = 0; i < 300; ++i) text += "word ";
  auto popup = KWPopup::showPopupWithMessage(text, *root->view(), false);
  EXPECT_LE(popup->frame().width(), 260);
  EXPECT_LE(popup->frame().height(), 200);

  // This host is narrower than the 260 point cap, so its own width of 200 has to become the limit.
  auto narrow = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 200, 300});
  root->view()->addSubview(narrow);
  auto small = KWPopup::showPopupWithMessage(text, *narrow, false);
  EXPECT_LE(small->frame().width(), 200);
}

TEST_F(KWPopupTest, FadesInFromHalfSize) {
  auto popup = KWPopup::showPopupWithMessage("Hi", *root->view(), true);
  // Read before the animation has run and compared again at the end, so a scale left over from the
  // fade-in would show.
  const auto full = popup->frame();
  advance(std::chrono::milliseconds(100));
  runUntilIdle();
  // The presentation value is the one on screen during an animation; strictly between 0 and 1
  // means that the fade is still under way after 100 ms.
  EXPECT_GT(popup->mask()->layer()->presentationOpacity(), 0);
  EXPECT_LT(popup->mask()->layer()->presentationOpacity(), 1);
  settle();
  EXPECT_EQ(popup->frame(), full);
  EXPECT_DOUBLE_EQ(popup->mask()->alpha(), 1);
}

TEST_F(KWPopupTest, WindowFormShowsAboveAndHides) {
  auto popup = KWPopup::showPopupInWindowWithMessage("Over all", false);
  ASSERT_TRUE(popup->popupWindow());
  EXPECT_DOUBLE_EQ(popup->frame().midX(), 375 / 2.0);
  popup->hide();
  settle();
  EXPECT_EQ(popup->popupWindow(), nullptr);
}

}  // namespace
}  // namespace tolvan
