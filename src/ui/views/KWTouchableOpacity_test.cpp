// Touch feedback: the veil over everything while pressed, touches passed on.
#include "ui/views/KWTouchableOpacity.h"

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::ui::Color;

// Stands as the control's parent, so a touch is counted here only when the control hands it up the
// responder chain.
struct TouchRecorder : platform::ui::View {
  int began = 0, ended = 0;
  void touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event&) override { ++began; }
  void touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&) override { ++ended; }
};

class KWTouchableOpacityTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    parent_ = std::make_shared<TouchRecorder>();
    control_ = std::make_shared<KWTouchableOpacity>(platform::ui::Rect{0, 0, 100, 40});
    parent_->addSubview(control_);
  }
  std::shared_ptr<TouchRecorder> parent_;
  std::shared_ptr<KWTouchableOpacity> control_;
  platform::ui::Event event_;
};

TEST_F(KWTouchableOpacityTest, VeilCoversLaterSubviewsWhilePressed) {
  // 147 is 0x93, the grey set in the constructor; no touch colour has been given yet.
  EXPECT_EQ(control_->blanketView().backgroundColor(), Color::rgb255(147, 147, 147, 0.1));
  EXPECT_EQ(control_->blanketView().alpha(), 0);
  // Added after the veil, this view would be the last subview and cover it if touchesBegan did not
  // raise the veil.
  auto late = std::make_shared<platform::ui::View>();
  control_->addSubview(late);
  control_->touchesBegan({}, event_);
  EXPECT_EQ(control_->subviews().back().get(), &control_->blanketView());
  // alpha() already gives the end value although the fade has only begun, so the duration is read
  // from the layer's running animation.
  EXPECT_EQ(control_->blanketView().alpha(), 1);
  auto fade = control_->blanketView().layer()->animationForKey("opacity");
  ASSERT_NE(fade, nullptr);
  EXPECT_DOUBLE_EQ(fade->duration(), 0.2);
  control_->touchesEnded({}, event_);
  EXPECT_EQ(control_->blanketView().alpha(), 0);
  EXPECT_EQ(parent_->began, 1);
  EXPECT_EQ(parent_->ended, 1);
}

TEST_F(KWTouchableOpacityTest, DisabledShowsNoVeilButPassesTouchesOn) {
  control_->setDisabled(true);
  control_->touchesBegan({}, event_);
  EXPECT_EQ(control_->blanketView().alpha(), 0);
  EXPECT_EQ(parent_->began, 1);
  // Enabled again but with forwarding stopped, the opposite pairing: the veil must show now, and
  // the parent's count must stay at the 1 left by the disabled press.
  control_->setDisabled(false);
  control_->setStopForwardEvent(true);
  control_->touchesBegan({}, event_);
  EXPECT_EQ(control_->blanketView().alpha(), 1);
  EXPECT_EQ(parent_->began, 1) << "kept when forwarding is stopped";
}

TEST_F(KWTouchableOpacityTest, NullTouchColourKeepsTheGrey) {
  control_->setOnTouchColor(std::nullopt);
  EXPECT_EQ(control_->blanketView().backgroundColor(), Color::rgb255(147, 147, 147, 0.1));
  // The veil takes a real colour at once, without waiting for a press.
  control_->setOnTouchColor(Color::blue());
  EXPECT_EQ(control_->blanketView().backgroundColor(), Color::blue());
}

}  // namespace
}  // namespace tolvan
