// The one-time-code step: the resend countdown on the manual clock, Confirm
// following the field, and what a code check or a resend ends in, with the
// screen on a navigation stack and a recording interactor.
#include <gtest/gtest.h>

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWModuleRouter.h"
#include "account/screens/signup/KWSignUpMobileOTPModulePresenter.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleWireframe.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

struct RecordingOTPInteractor : KWSignUpMobileOTPModuleInteractorInputProtocol {
  std::vector<std::string> calls;
  std::shared_ptr<KWMobileLoginItem> item = std::make_shared<KWMobileLoginItem>();
  void submitOTP(const std::string& code, const std::optional<std::string>&,
                 const std::optional<std::string>&) override {
    item->otpCode = code;
    calls.push_back("submit " + code);
  }
  void retryOTPCaptchaKey(const std::optional<std::string>&, const std::optional<std::string>&) override {
    calls.push_back("retry");
  }
  std::shared_ptr<KWMobileLoginItem> loginItem() const override { return item; }
};

class KWSignUpMobileOTPTest : public testing::UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    testing::KWNavigatedTestWindow::showNavigationRoot(*window, root, nav);
    runUntilIdle();
    interactor = std::make_shared<RecordingOTPInteractor>();
    interactor->item->mobileCountryCode = "65";
    interactor->item->mobileNumber = "81234567";
    KWModuleUserInfo info;
    info.loginItem = interactor->item;
    wireframe = std::static_pointer_cast<KWSignUpMobileOTPModuleWireframe>(
        KWModuleRouter::factoryWithClass<KWSignUpMobileOTPModuleFactory>(info)->wireframe());
    wireframe->presenter()->setInteractor(interactor);
    wireframe->showFromViewController(root);
    runUntilIdle();
    window->layoutIfNeeded();
    screen = wireframe->viewController();
    presenter = wireframe->presenter();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    input.reset();
    screen.reset();
    presenter.reset();
    wireframe.reset();
    UIWindowTest::TearDown();
  }
  std::string disabledTitle() {
    return screen->retryButton()->title(platform::ui::ControlStateDisabled).value_or("");
  }
  std::string alertText() {
    auto* alert = dynamic_cast<KWAlertViewController*>(screen->presentedViewController().get());
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }

  std::shared_ptr<KWViewController> root;
  std::shared_ptr<KWNavigationViewController> nav;
  std::shared_ptr<RecordingOTPInteractor> interactor;
  std::shared_ptr<KWSignUpMobileOTPModuleWireframe> wireframe;
  std::shared_ptr<KWSignUpMobileOTPModuleViewController> screen;
  std::shared_ptr<KWSignUpMobileOTPModulePresenter> presenter;
  std::unique_ptr<platform::ui::InputDriver> input;
};

TEST_F(KWSignUpMobileOTPTest, TheResendButtonCountsDownSixtySecondsAndRestartsWithoutASecondTick) {
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->textLabel()->text(), localizedPhraseForKey("ky_label_enter_otp") + ": +65 81234567");
  EXPECT_FALSE(screen->retryButton()->isEnabled());
  EXPECT_EQ(disabledTitle(), "Resend (59)");
  advance(1s);
  EXPECT_EQ(disabledTitle(), "Resend (58)");
  advance(58s);
  EXPECT_EQ(disabledTitle(), "Resend (0)");
  EXPECT_FALSE(screen->retryButton()->isEnabled());
  advance(1s);
  EXPECT_TRUE(screen->retryButton()->isEnabled());

  // Once ended, the resend button follows the field like Confirm.
  EXPECT_FALSE(screen->nextButton()->isEnabled());
  ASSERT_TRUE(input->tap(*screen->textField()->field()));
  ASSERT_TRUE(input->typeText("1"));
  EXPECT_TRUE(screen->nextButton()->isEnabled());
  ASSERT_TRUE(input->deleteBackward());
  EXPECT_FALSE(screen->nextButton()->isEnabled());
  EXPECT_FALSE(screen->retryButton()->isEnabled());
  ASSERT_TRUE(input->typeText("4"));
  EXPECT_TRUE(screen->retryButton()->isEnabled());

  // Resend: the field empties, the countdown restarts before the answer.
  ASSERT_TRUE(input->tap(*screen->retryButton()));
  EXPECT_EQ(interactor->calls.back(), "retry");
  EXPECT_EQ(screen->textField()->text(), "");
  EXPECT_EQ(disabledTitle(), "Resend (59)");
  advance(500ms);
  presenter->didFinishRetryWithError(std::nullopt);  // a success restarts it again
  EXPECT_EQ(disabledTitle(), "Resend (59)");
  advance(500ms);
  EXPECT_EQ(disabledTitle(), "Resend (58)");
  advance(1s);
  EXPECT_EQ(disabledTitle(), "Resend (57)");  // still one tick per second
}

TEST_F(KWSignUpMobileOTPTest, CodeCheckAndResendResultsShowTheirAlerts) {
  struct Case {
    bool retry;
    int code;
    const char* key;
  };
  const Case cases[] = {
      {false, 14, "ky_signup_error_otp_send_limit"}, {false, 15, "ky_signup_error_invalid_otp"},
      {false, 203, "ky_signup_error_expired_otp"},   {false, 99, "ky_signup_unknown_error"},
      {true, 14, "ky_signup_error_otp_send_limit"},  {true, 99, "ky_signup_unknown_error"},
  };
  for (const auto& c : cases) {
    platform::Error error(kKWServerErrorDomain, c.code);
    c.retry ? presenter->didFinishRetryWithError(error) : presenter->didFinishOTPWithError(error);
    runUntilIdle();
    EXPECT_EQ(alertText(), localizedPhraseForKey(c.key)) << c.code;
    screen->dismissViewController(false);
    runUntilIdle();
  }
}

TEST_F(KWSignUpMobileOTPTest, ACorrectCodeOpensThePasswordStepWithTheCodeKept) {
  ASSERT_TRUE(input->tap(*screen->textField()->field()));
  ASSERT_TRUE(input->typeText("123456"));
  ASSERT_TRUE(input->tap(*screen->nextButton()));
  EXPECT_EQ(interactor->calls.back(), "submit 123456");
  presenter->didFinishOTPWithError(std::nullopt);
  runUntilIdle();
  ASSERT_TRUE(nav->topViewController());
  EXPECT_EQ(nav->topViewController()->className(), "KWSignUpMobilePasswordModuleViewController");
  EXPECT_EQ(interactor->item->otpCode, "123456");
}

}  // namespace
}  // namespace tolvan
