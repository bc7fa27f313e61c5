// The captcha screen without a captcha service: the loading picture stays,
// there is no key, and Submit follows the answer and sends the screen once
// per tap. With the devserver's pictures it runs in the login walkthrough
// (app/KWLoginWalkthrough_test.cpp).
#include "account/screens/signup/KWCaptchaViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "rx/SignalTesting.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

class KWCaptchaScreenTest : public testing::UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    captcha = KWViewController::make<KWCaptchaViewController>();
    window->setRootViewController(KWNavigationViewController::create(captcha));
    settle();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    input.reset();
    captcha.reset();
    UIWindowTest::TearDown();
  }
  void settle() {
    runUntilIdle();
    window->layoutIfNeeded();
    runUntilIdle();
  }

  std::shared_ptr<KWCaptchaViewController> captcha;
  std::unique_ptr<platform::ui::InputDriver> input;
};

TEST_F(KWCaptchaScreenTest, SubmitFollowsTheAnswerAndSendsTheScreenOncePerTap) {
  rx::testing::Recorder<KWCaptchaViewController*> submitted(captcha->submittedCaptcha());
  // No picture came: the loading picture stays and there is no key.
  EXPECT_FALSE(captcha->captchaKey());
  EXPECT_TRUE(captcha->captchaImage()->image());
  EXPECT_EQ(captcha->captchaImage()->frame(), (platform::ui::Rect{127.5, 17, 120, 45}));
  EXPECT_FALSE(captcha->submitButton()->isEnabled());

  ASSERT_TRUE(input->tap(*captcha->field()));
  ASSERT_TRUE(input->typeText("4821"));
  settle();
  EXPECT_TRUE(captcha->submitButton()->isEnabled());
  EXPECT_EQ(captcha->captchaText(), "4821");
  // A tap beside the controls only hides the keyboard.
  input->tap(platform::ui::Point{187, 500});
  settle();
  EXPECT_FALSE(captcha->field()->isFirstResponder());
  EXPECT_TRUE(submitted->values.empty());

  ASSERT_TRUE(input->tapAccessibilityId(KWCaptchaViewController::kSubmitID));
  ASSERT_TRUE(input->tapAccessibilityId(KWCaptchaViewController::kSubmitID));
  settle();
  ASSERT_EQ(submitted->values.size(), 2u);
  EXPECT_EQ(submitted->values[0], captcha.get());

  // A refresh empties the answer and disables Submit.
  captcha->refreshCaptcha();
  EXPECT_EQ(captcha->captchaText(), "");
  EXPECT_FALSE(captcha->submitButton()->isEnabled());
  EXPECT_EQ(captcha->refreshCount(), 1);

  // The subscription ends with the screen.
  window->setRootViewController(nullptr);
  captcha.reset();
  runUntilIdle();
  EXPECT_TRUE(submitted->completed);
}

}  // namespace
}  // namespace tolvan
