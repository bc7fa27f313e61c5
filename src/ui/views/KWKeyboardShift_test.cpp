// Keeping content above the keyboard on the 375 × 667 phone: the view shift,
// the scroll view's bottom inset, and keyboard frames that make no sense.
#include "ui/views/KWKeyboardShift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiNotifications.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::ui::EdgeInsets;
using platform::ui::Rect;

// Stands in for the keyboard by posting its notifications by hand, with frames for a screen 667
// points high.
class KWKeyboardShiftTest : public testing::UITest {
 protected:
  // Begin and end carry the same rectangle, since the handlers work from the end frame, the
  // duration and the curve.
  void post(std::string_view name, const Rect& end) {
    nlohmann::json info = {{platform::ui::kKeyboardFrameBeginUserInfoKey, platform::ui::rectToJson(end)},
                           {platform::ui::kKeyboardFrameEndUserInfoKey, platform::ui::rectToJson(end)},
                           {platform::ui::kKeyboardAnimationDurationUserInfoKey, 0.25},
                           {platform::ui::kKeyboardAnimationCurveUserInfoKey, 7}};
    platform::NotificationCenter::defaultCenter().postNotification(
        platform::Notification(std::string(name), nullptr, info));
    // Lets pending work finish, so the tests can check offsets and insets right after a post.
    runUntilIdle();
  }
  // Puts the keyboard against the bottom edge: a height of 216 starts at y = 451.
  void show(double height) {
    post(platform::ui::kKeyboardWillShowNotification, {0, 667 - height, 375, height});
  }
  // The frame lies below the screen but keeps its height, because the shift's hide handler
  // compares that height with the room under the field.
  void hide(double height) { post(platform::ui::kKeyboardWillHideNotification, {0, 667, 375, height}); }
};

TEST_F(KWKeyboardShiftTest, ShiftsJustEnoughAndBack) {
  auto view = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
  auto field = std::make_shared<platform::ui::View>(Rect{20, 500, 335, 40});
  view->addSubview(field);
  auto shift = KWKeyboardShift::make(view, field);
  show(216);
  // free = 667 − (11 + 540) = 116; overlap = 216 − 116 = 100.
  EXPECT_EQ(view->bounds().y(), 100);
  EXPECT_TRUE(shift->hasShiftedViewForKeyboard());
  hide(216);
  EXPECT_EQ(view->bounds().y(), 0);

  shift->setLastViewBottomPadding(0);
  field->setFrame({20, 400, 335, 40});
  show(216);  // 667 − 440 = 227 of room: clear already
  EXPECT_EQ(view->bounds().y(), 0);
  shift->unregister();
  // The bottom is now 640, which with a padding of 0 leaves 27 of room. A live subscription would
  // shift by 216 − 27 = 189, so an offset of 0 shows that the observer is gone.
  field->setFrame({20, 600, 335, 40});
  show(216);
  EXPECT_EQ(view->bounds().y(), 0) << "unregistered";
}

TEST_F(KWKeyboardShiftTest, UnusableKeyboardFramesNeverGiveBadOffsets) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto view = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 667});
  auto field = std::make_shared<platform::ui::View>(Rect{20, 500, 335, 40});
  view->addSubview(field);
  auto shift = KWKeyboardShift::make(view, field);
  // Shorter than the view on purpose, so that the two height limits, 667 and 300, can be told
  // apart.
  auto scroll = std::make_shared<platform::ui::ScrollView>(Rect{0, 0, 375, 300});
  auto resize = KWKeyboardResize::make(scroll);
  // 5000 is the value that reaches the limits. The view counts it as 667 and shifts by 667 − 116 =
  // 551, while the scroll view's inset stops at 300.
  for (double h : {0.0, -50.0, nan, 5000.0}) {
    SCOPED_TRACE(h);
    post(platform::ui::kKeyboardWillShowNotification, {0, 0, 375, h});
    EXPECT_TRUE(std::isfinite(view->bounds().y()));
    EXPECT_GE(view->bounds().y(), 0);
    EXPECT_LE(view->bounds().y(), 667);
    const double bottom = scroll->contentInset().bottom;
    EXPECT_TRUE(std::isfinite(bottom));
    EXPECT_GE(bottom, 0);
    EXPECT_LE(bottom, 300);
    // A hide with an ordinary height undoes each round, so the next value starts from an unshifted
    // view and a freshly saved inset.
    hide(216);
  }
}

TEST_F(KWKeyboardShiftTest, ResizeKeepsTheInsetSavedAtTheFirstShow) {
  auto scroll = std::make_shared<platform::ui::ScrollView>(Rect{0, 0, 375, 667});
  // The bottom inset is not zero, so replacing it (216) and adding to it (265) would give
  // different results.
  scroll->setContentInset({64, 0, 49, 0});
  auto resize = KWKeyboardResize::make(scroll);
  show(216);
  EXPECT_EQ(scroll->contentInset(), (EdgeInsets{64, 0, 216, 0}));
  EXPECT_EQ(scroll->scrollIndicatorInsets(), (EdgeInsets{64, 0, 216, 0}));
  EXPECT_TRUE(resize->keyboardShown());
  // No hide comes in between, so the saved bottom must still be 49 and not the 216 set by the
  // first show.
  show(291);  // a keyboard change
  EXPECT_EQ(scroll->contentInset(), (EdgeInsets{64, 0, 291, 0}));
  EXPECT_EQ(resize->originalInset(), (EdgeInsets{64, 0, 49, 0}));
  // The restored 49 comes from before both shows, and the cleared flag makes the object ready for
  // a new save.
  hide(291);
  EXPECT_EQ(scroll->contentInset(), (EdgeInsets{64, 0, 49, 0}));
  EXPECT_FALSE(resize->keyboardShown());
}

}  // namespace
}  // namespace tolvan
