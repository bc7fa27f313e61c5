// Sign-up as a person meets it: from the login screen's sign-up entry the
// mobile-number step opens; the number typed is checked against the
// devserver while typing, and Next has the devserver send a one-time code
// (read back through its test read-out), after which the code step's screen
// is on top. Pictures go to the UI gallery (for eyes).
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleViewController.h"
#include "account/screens/signup/KWSignupPhoneTextField.h"
#include "app/KWAppDelegate.h"
#include "app/KWLoginStackWalkthroughTestFixture.h"
#include "app/KWPlatformApplicationHost.h"
#include "app/core/KWClientStream.h"
#include "app/ui/KWUILoginStack.h"
#include "app/ui/KWUIManager.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/SignupService.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class KWSignupWalkthroughTest : public testing::KWLoginStackWalkthroughTest {
 protected:
  void SetUp() override {
    KWLoginStackWalkthroughTest::SetUp();
    messenger().addAccount("demo", "demo-password", devserver::kDemoUID);
    messenger().addMobileNumber(devserver::kDemoCallingCode, devserver::kDemoMobileNumber, "demo");
    signup_ = devserver::SignupService::of(server());
    ASSERT_TRUE(signup_);
    launchAtTheLoginScreen();
  }
  platform::ui::ViewController* top() {
    auto* login = loginScreen();
    auto* nav = login ? login->navigationController() : nullptr;
    return nav ? nav->topViewController() : nullptr;
  }

  std::shared_ptr<devserver::SignupService> signup_;
};

TEST_F(KWSignupWalkthroughTest, ANewNumberIsCheckedWhileTypingAndGetsACode) {
  KWLogCapture log;
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLoginRememberViewController::kSignupButtonID));
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWSignUpMobileNumberModuleViewController*>(top()) != nullptr; }));
  settle();
  auto* screen = dynamic_cast<KWSignUpMobileNumberModuleViewController*>(top());
  EXPECT_FALSE(screen->nextButton()->isEnabled());
  EXPECT_FALSE(screen->emailButton()->isHidden());
  picture("walkthrough_signup_number");

  auto field = screen->textField();
  field->setItem(KWCountryPhoneCodeItem("SG"));
  // Too short: after the pause the service says no, under the field.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileNumberModuleViewController::kFieldID));
  ASSERT_TRUE(driver_->typeText("612"));
  advance(500ms);
  ASSERT_TRUE(runUntil([&] { return field->fieldState() == KWSignupTextField::FieldStateInvalid; }));
  settle();
  EXPECT_EQ(field->errorText(), std::optional<std::string>("Please enter a valid mobile number."));
  EXPECT_FALSE(screen->nextButton()->isEnabled());
  picture("walkthrough_signup_number_invalid");

  // A new number passes and Next has the code sent.
  field->setText("");
  ASSERT_TRUE(driver_->typeText("81234567"));
  advance(500ms);
  ASSERT_TRUE(runUntil([&] { return field->fieldState() == KWSignupTextField::FieldStateValid; }));
  settle();
  EXPECT_TRUE(screen->nextButton()->isEnabled());
  picture("walkthrough_signup_number_valid");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileNumberModuleViewController::kNextID));
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWSignUpMobileOTPModuleViewController*>(top()) != nullptr; }));
  settle();
  auto* codeScreen = dynamic_cast<KWSignUpMobileOTPModuleViewController*>(top());
  EXPECT_EQ(codeScreen->textLabel()->text(), "Enter the code sent to: +65 81234567");
  EXPECT_FALSE(codeScreen->retryButton()->isEnabled());
  picture("walkthrough_signup_code_sent");

  // A wrong code says so and stays; the code the devserver sent passes.
  const auto code = signup_->lastCode("6581234567");
  ASSERT_TRUE(code.has_value());
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileOTPModuleViewController::kFieldID));
  ASSERT_TRUE(driver_->typeText(*code == "000000" ? "111111" : "000000"));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileOTPModuleViewController::kConfirmID));
  ASSERT_TRUE(runUntil([&] { return codeScreen->presentedViewController() != nullptr; }));
  settle();
  picture("walkthrough_signup_code_wrong");
  ASSERT_TRUE(driver_->tapText("OK"));
  ASSERT_TRUE(runUntil([&] { return codeScreen->presentedViewController() == nullptr; }));
  codeScreen->textField()->setText("");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileOTPModuleViewController::kFieldID));
  ASSERT_TRUE(driver_->typeText(*code));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileOTPModuleViewController::kConfirmID));
  ASSERT_TRUE(
      runUntil([&] { return top() && top()->className() == "KWSignUpMobilePasswordModuleViewController"; }));
  picture("walkthrough_signup_password_next");
  // The code never reaches a log line of the app (as a whole word: a
  // longer number that merely holds its digits is something else).
  const std::regex word("(^|[^0-9])" + *code + "([^0-9]|$)");
  for (const auto& line : log.lines()) EXPECT_FALSE(std::regex_search(line.text, word)) << line.text;
}

}  // namespace
}  // namespace tolvan
