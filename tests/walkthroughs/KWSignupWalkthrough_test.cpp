// Sign-up as a person meets it: from the login screen's sign-up entry the
// mobile-number step opens; the number typed is checked against the
// devserver while typing, and Next has the devserver send a one-time code
// (read back through its test read-out); the code step takes it, the
// password step checks the password against the rules and creates the
// account, and the new-account step takes a nickname and launches the
// messenger as the new user. Pictures go to the UI gallery (for eyes).
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleViewController.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleViewController.h"
#include "account/screens/signup/KWSignupPasswordTextField.h"
#include "account/screens/signup/KWSignupPhoneTextField.h"
#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/SignupService.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWLoginStackWalkthroughTestFixture.h"
#include "hub/KWClientStream.h"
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
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIScreenStack.h"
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
    directory_.install(messenger());
    launchAtTheLoginScreen();
  }
  platform::ui::ViewController* top() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
  // The backspace key once per character of what was typed last.
  void eraseTyped(const std::string& typed) {
    for (size_t i = 0; i < typed.size(); ++i) ASSERT_TRUE(driver_->deleteBackward());
  }

  std::shared_ptr<devserver::SignupService> signup_;
  devserver::UserDirectory directory_;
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

  // The calling code starts at the region's, Singapore's.
  auto field = screen->textField();
  EXPECT_EQ(field->item().countryCode(), "SG");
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
  eraseTyped("612");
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
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileOTPModuleViewController::kFieldID));
  eraseTyped(*code);
  ASSERT_TRUE(driver_->typeText(*code));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileOTPModuleViewController::kConfirmID));
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWSignUpMobilePasswordModuleViewController*>(top()) != nullptr; }));
  auto* passwordScreen = dynamic_cast<KWSignUpMobilePasswordModuleViewController*>(top());
  // A second later Back leads to the login screen, not to the code step.
  advance(1s);
  settle();
  ASSERT_EQ(passwordScreen->navigationController()->viewControllers().size(), 2u);
  EXPECT_EQ(passwordScreen->navigationController()->viewControllers().front().get(), loginScreen());

  // A password against the rules is refused in the field; a good one enables Confirm.
  auto passwordField = passwordScreen->passwordField();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobilePasswordModuleViewController::kFieldID));
  ASSERT_TRUE(driver_->typeText("short"));
  EXPECT_FALSE(passwordScreen->confirmButton()->isEnabled());
  advance(500ms);
  ASSERT_TRUE(runUntil([&] { return passwordField->fieldState() == KWSignupTextField::FieldStateInvalid; }));
  settle();
  EXPECT_EQ(passwordField->errorText(), std::optional<std::string>("Please enter a valid password."));
  picture("walkthrough_signup_password_invalid");
  const std::string password = "Tolvan2026!";
  eraseTyped("short");
  ASSERT_TRUE(driver_->typeText(password));
  advance(500ms);
  ASSERT_TRUE(runUntil([&] { return passwordScreen->confirmButton()->isEnabled(); }));
  settle();
  picture("walkthrough_signup_password_valid");

  // Confirm creates the account and signs it in; the new-account step is the whole stack.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobilePasswordModuleViewController::kConfirmID));
  ASSERT_TRUE(runUntil(
      [&] { return dynamic_cast<KWSignUpMobileNewAccountModuleViewController*>(top()) != nullptr; }));
  settle();
  auto* newAccount = dynamic_cast<KWSignUpMobileNewAccountModuleViewController*>(top());
  EXPECT_EQ(newAccount->navigationController()->viewControllers().size(), 1u);
  picture("walkthrough_signup_new_account");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileNewAccountModuleViewController::kNicknameID));
  ASSERT_TRUE(driver_->typeText("Newcomer"));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSignUpMobileNewAccountModuleViewController::kNextID));
  // The messenger launches as the new account, the one the sign-up service
  // made for the number: the portal replaces the login stack.
  const auto created = signup_->accountOf("6581234567");
  ASSERT_TRUE(created);
  const uint64_t newUID = *created;
  EXPECT_NE(newUID, devserver::kDemoUID);
  ASSERT_TRUE(runUntil([&] {
    return dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get()) != nullptr &&
           messenger().connectionsOf(newUID) > 0;
  }));
  settle();
  EXPECT_EQ(messenger().connectionsOf(devserver::kDemoUID), 0u);
  // The nickname went once the new account was logged in: the server has it.
  ASSERT_TRUE(runUntil([&] {
    auto user = directory_.user(newUID);
    return user && user->nickname == "Newcomer";
  }));
  picture("walkthrough_signup_portal");

  // Neither the code nor the password reaches a log line of the app (the code
  // as a whole word: a longer number that merely holds its digits is something else).
  const std::regex word("(^|[^0-9])" + *code + "([^0-9]|$)");
  for (const auto& line : log.lines()) {
    EXPECT_FALSE(std::regex_search(line.text, word)) << line.text;
    EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace tolvan
