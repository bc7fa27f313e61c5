// The login screen as a person meets it: the app launches against the
// devserver's demo world with no saved session and no configured account,
// so the real login screen shows. The demo account is typed through the
// input driver and the portal follows; after a logout the remembered account
// is offered and a wrong password shows its error. Beside that walk: the
// mobile login, each refusal the messenger gives, the captcha demand after
// repeated failures, the guest's way in and prompt, and a login that is
// still running when a second tap comes (a newer login's cancel of it is a
// hub test: hubs/KWLoginScreenCancelHub_test.cpp). Pictures go to the
// UI gallery (for eyes).
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/screens/login/KWGuestLoginRememberViewController.h"
#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "config/KWLandingViewManager.h"
#include "devserver/CaptchaImages.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWGuestPortalWalkthroughFixture.h"
#include "fixtures/KWLoginStackWalkthroughTestFixture.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWWalkthroughRoads.h"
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
#include "rx/SignalTesting.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIScreenStack.h"
#include "ui/GalleryTestSupport.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using devserver::kDemoUID;

class KWLoginWalkthroughTest : public testing::KWLoginStackWalkthroughTest {
 protected:
  void SetUp() override {
    KWLoginStackWalkthroughTest::SetUp();
    messenger().addAccount("demo", "demo-password", kDemoUID);
    messenger().addMobileNumber(devserver::kDemoCallingCode, devserver::kDemoMobileNumber, "demo");
    messenger().addAccount("locked", "locked-password", 10099);
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    launchAtTheLoginScreen();
  }
  // The portal on screen with the demo account's session up at the messenger.
  bool inPortal() {
    return messenger().connectionsOf(kDemoUID) > 0 &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get()) != nullptr;
  }
  KWAlertViewController* shownAlert() {
    return dynamic_cast<KWAlertViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  std::string alertText() {
    auto* alert = shownAlert();
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }
  void waitForAlert(const std::string& text) {
    ASSERT_TRUE(runUntil([&] { return alertText() == text; })) << "shown: " << alertText();
    settle();
  }
  void closeAlert() {
    ASSERT_TRUE(driver_->tapText("OK"));
    ASSERT_TRUE(runUntil([&] { return shownAlert() == nullptr; }));
    settle();
  }
  // Types into a field as a person does: a tap, the backspace key over what
  // it holds, then the keys.
  void typeInto(platform::ui::TextField& field, const std::string& text) {
    ASSERT_TRUE(driver_->tap(field));
    for (size_t i = field.text().size(); i > 0; --i) ASSERT_TRUE(driver_->deleteBackward());
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  // A tap on the blank strip between the picture and the fields puts the
  // keyboard away.
  void tapBlank() {
    driver_->tap({187, 190});
    settle();
  }
  void typeAccount(const std::string& account, const std::string& password) {
    auto* login = loginScreen();
    ASSERT_TRUE(login);
    typeInto(*login->usernameView()->textField(), account);
    typeInto(*login->passwordView()->textField(), password);
    tapBlank();
  }
  // Waits for the captcha picture, then types the answer and taps Submit.
  void answerCaptcha(KWCaptchaViewController& captcha, const std::string& text) {
    ASSERT_TRUE(runUntil([&] { return captcha.captchaKey().has_value(); }));
    settle();
    typeInto(*captcha.field(), text);
    ASSERT_TRUE(captcha.submitButton()->isEnabled());
    ASSERT_TRUE(driver_->tapAccessibilityId(KWCaptchaViewController::kSubmitID));
  }
  // What the captcha service drew for the screen's picture.
  std::string drawnAnswer(KWCaptchaViewController& captcha) {
    EXPECT_TRUE(runUntil([&] { return captcha.captchaKey().has_value(); }));
    auto images = devserver::CaptchaImages::of(server());
    auto answer = images && captcha.captchaKey() ? images->answerFor(*captcha.captchaKey()) : std::nullopt;
    return answer.value_or("");
  }
  void tapLogin() { ASSERT_TRUE(driver_->tapAccessibilityId(KWLoginRememberViewController::kLoginButtonID)); }
  // Settings, Log Out, as a person leaves; the login screen comes in a new root.
  void logOutThroughSettings() {
    ASSERT_TRUE(testing::KWWalkthroughRoads(hub_, [this] { return window(); }).logOut());
    driver_ = std::make_unique<platform::ui::InputDriver>(window());
  }

  devserver::UserDirectory directory_;
};

TEST_F(KWLoginWalkthroughTest, TheDemoAccountSignsInToThePortalAndAWrongPasswordShowsItsError) {
  // With no saved session the app launches as a guest, with no session at
  // the messenger, whose login screen offers no second guest entry.
  EXPECT_EQ(messenger().loggedInConnections(), 0u);
  EXPECT_TRUE(driver_->findByText("Log In"));
  EXPECT_TRUE(loginScreen()->loginAsGuestButton()->isHidden());
  picture("walkthrough_login");

  KWLogCapture log;
  typeAccount("demo", "demo-password");
  picture("walkthrough_login_typed");
  tapLogin();
  ASSERT_TRUE(runUntil([&] { return inPortal(); }));
  picture("walkthrough_login_portal");

  // The account was remembered after the messenger login, as a name entry:
  // next time the login screen offers it on the account page.
  logOutThroughSettings();
  // The session ended on the server too.
  EXPECT_TRUE(runUntil([&] { return messenger().connectionsOf(kDemoUID) == 0; }));
  auto* login = loginScreen();
  EXPECT_EQ(login->type(), KWLoginRememberViewController::TypeAccount);
  EXPECT_EQ(login->state(), 2);
  EXPECT_EQ(login->username(), "demo");
  EXPECT_FALSE(login->avatarView()->isHidden());
  typeInto(*login->passwordView()->textField(), "not-the-password");
  tapBlank();
  tapLogin();
  waitForAlert("Wrong user name or password.");
  picture("walkthrough_login_wrong_password");
  closeAlert();
  EXPECT_TRUE(login->passwordView()->textField()->isFirstResponder());
  EXPECT_EQ(login->username(), "demo");  // what was typed stays
  EXPECT_EQ(messenger().connectionsOf(kDemoUID), 0u);
  // The password reached no log line.
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("demo-password"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("not-the-password"), std::string::npos) << line.text;
  }
}

TEST_F(KWLoginWalkthroughTest, AMobileNumberSignsInAndIsRememberedAsAMobileEntry) {
  auto* login = loginScreen();
  // Digits in the name field lead to the mobile page.
  typeInto(*login->usernameView()->textField(), devserver::kDemoMobileNumber);
  tapBlank();
  ASSERT_EQ(login->type(), KWLoginRememberViewController::TypeMobile);
  EXPECT_EQ(login->mobileView()->mobileNumber(), devserver::kDemoMobileNumber);
  EXPECT_EQ(login->mobileView()->mobileCountryCode(), devserver::kDemoCallingCode);
  typeInto(*login->passwordView()->textField(), "demo-password");
  picture("walkthrough_login_mobile");
  // The return key logs in on the mobile page.
  ASSERT_TRUE(driver_->pressReturn());
  ASSERT_TRUE(runUntil([&] { return inPortal(); }));
  // The login was remembered as a mobile entry: back at the login screen
  // the mobile page opens with the number and Singapore's calling code.
  logOutThroughSettings();
  EXPECT_EQ(loginScreen()->type(), KWLoginRememberViewController::TypeMobile);
  EXPECT_EQ(loginScreen()->mobileView()->mobileNumber(), devserver::kDemoMobileNumber);
  EXPECT_EQ(loginScreen()->mobileView()->mobileCountryCode(), devserver::kDemoCallingCode);
}

TEST_F(KWLoginWalkthroughTest, EachRefusalOfTheMessengerShowsItsAlert) {
  struct Case {
    const char* account;
    const char* password;
    std::optional<uint32_t> lock;
    const char* text;
  };
  const Case cases[] = {
      {"demo", "wrong", std::nullopt, "Wrong user name or password."},
      {"nobody", "whatever", std::nullopt, "Wrong user name or password."},
      {"locked", "locked-password", 173u, "Your account has been suspended. Tap OK to contact support."},
      {"locked", "locked-password", 174u,
       "Your account has been locked for its security. Tap OK to unlock it on the account site."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " " + (c.lock ? std::to_string(*c.lock) : ""));
    messenger().setAccountLocked("locked", c.lock);
    typeAccount(c.account, c.password);
    tapLogin();
    waitForAlert(c.text);
    EXPECT_FALSE(loginScreen()->isLoggingIn());
    closeAlert();
    // A refused login leaves the launch's guest session as it was: no
    // session at the messenger, and still no second guest entry.
    EXPECT_EQ(messenger().loggedInConnections(), 0u);
    EXPECT_TRUE(loginScreen()->loginAsGuestButton()->isHidden());
  }
}

TEST_F(KWLoginWalkthroughTest, RepeatedWrongPasswordsLeadToTheCaptchaScreenAndItsRetries) {
  messenger().setCaptchaAfterFailures(2);
  for (int i = 0; i < 2; ++i) {
    typeAccount("demo", "wrong");
    tapLogin();
    waitForAlert("Wrong user name or password.");
    closeAlert();
  }
  auto* login = loginScreen();
  auto* nav = login->navigationController();
  tapLogin();
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWCaptchaViewController*>(nav->topViewController()) != nullptr; }));
  auto captcha = std::dynamic_pointer_cast<KWCaptchaViewController>(nav->viewControllers().back());
  EXPECT_EQ(login->captchaVC(), captcha);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  ASSERT_TRUE(runUntil([&] { return captcha->captchaKey().has_value(); }));
  picture("walkthrough_login_captcha");

  // A wrong captcha keeps the captcha screen, with a new captcha after OK.
  // The key answered wrongly is the one to see replaced: the new captcha may
  // arrive before the alert has gone.
  const auto wrongKey = captcha->captchaKey();
  answerCaptcha(*captcha, "99999");
  waitForAlert("Please enter the characters in the picture.");
  closeAlert();
  EXPECT_EQ(nav->topViewController(), captcha.get());
  EXPECT_EQ(captcha->refreshCount(), 1);
  EXPECT_EQ(captcha->captchaText(), "");
  EXPECT_FALSE(captcha->submitButton()->isEnabled());

  // A right captcha with a wrong password goes back with that error.
  ASSERT_TRUE(
      runUntil([&] { return captcha->captchaKey().has_value() && captcha->captchaKey() != wrongKey; }));
  answerCaptcha(*captcha, drawnAnswer(*captcha));
  waitForAlert("Wrong user name or password.");
  EXPECT_EQ(nav->topViewController(), login);
  closeAlert();
  EXPECT_FALSE(login->captchaVC());

  // Again with the right password: a new captcha screen, and one submission
  // is one retry, which signs in.
  typeInto(*login->passwordView()->textField(), "demo-password");
  tapBlank();
  tapLogin();
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWCaptchaViewController*>(nav->topViewController()) != nullptr; }));
  auto second = std::dynamic_pointer_cast<KWCaptchaViewController>(nav->viewControllers().back());
  EXPECT_NE(second, captcha);
  // The screen is held here: the sign-in may finish, and the stack give the
  // screen up, while the submission's tap still settles.
  auto* shown = kwScreenOfStack<KWLoginRememberViewController>(hub_->manager<KWUIManager>()->uiStack().get(),
                                                               "KWUILoginStack");
  ASSERT_TRUE(shown);
  const auto heldLogin = std::static_pointer_cast<KWLoginRememberViewController>(shown->shared());
  answerCaptcha(*second, drawnAnswer(*second));
  EXPECT_TRUE(heldLogin->isLoggingIn() || inPortal());
  // A second submission while the retry runs changes nothing.
  // (The loading HUD may take the tap before the button does.)
  driver_->tap(*second->submitButton());
  ASSERT_TRUE(runUntil([&] { return inPortal(); }));
  EXPECT_EQ(messenger().loginFailures("demo"), 0u);
}

// A returning user whose last game shows content to guests: Star Racers'
// home is open without a login.
class KWGuestWalkthroughTest : public testing::KWGuestPortalWalkthroughTest {
 protected:
  // Taps the Me tab's row of this title, not a tab of the same name in the
  // page's tab bar (Star Racers' page has a Lucky Draw tab).
  ::testing::AssertionResult tapMeRow(const std::string& title) {
    auto outsideTabBar = [](platform::ui::View* v) {
      for (auto* p = v; p; p = p->superview())
        if (p->accessibilityIdentifier() == "portal.tabbar") return false;
      return true;
    };
    const bool tapped = runUntil([&] {
      settle();
      for (auto* v : driver_->findAllByText(title))
        if (outsideTabBar(v) && driver_->tap(*v)) return true;
      return false;
    });
    settle();
    return tapped ? ::testing::AssertionSuccess()
                  : ::testing::AssertionFailure() << "no row \"" << title << "\"";
  }
  // Another app opens the app with a link: it comes back from the background with it.
  void openFromAnotherApp(const std::string& url) {
    auto& app = platform::ui::Application::shared();
    app.enterBackground();
    settle();
    EXPECT_TRUE(app.handleIncomingURL(url));
    app.becomeActive();
    settle();
  }
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWGuestWalkthroughTest, AGuestEntersAndIsPromptedToSignInWhereGuestsCannotGo) {
  // With no saved session the app launches as a guest, straight into the
  // last game's portal.
  EXPECT_EQ(guestPortal()->gameID(), devserver::kDemoSecondGameID);
  picture("walkthrough_login_guest_app");

  // The Me tab shows a guest the guest row; each of its rows that needs an
  // account brings the prompt instead, and the prompt's close leaves the
  // guest where it was.
  ASSERT_TRUE(roads_.openMeTab());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_guest")));
  picture("walkthrough_login_guest_me");
  for (const char* row : {"ky_guest", "ky_cate_name_fb", "ky_title_settings"}) {
    SCOPED_TRACE(row);
    const std::string title = localizedPhraseForKey(row);
    ASSERT_TRUE(roads_.scrollToText(title));
    ASSERT_TRUE(tapMeRow(title));
    ASSERT_TRUE(runUntil([&] { return guestPrompt() != nullptr; })) << roads_.where();
    settle();
    EXPECT_TRUE(guestPrompt()->loginAsGuestButton()->isHidden());
    if (std::string(row) == "ky_title_settings") picture("walkthrough_login_guest_prompt");
    ASSERT_TRUE(roads_.tapAccessibilityId(KWGuestLoginRememberViewController::kCloseButtonID));
    ASSERT_TRUE(runUntil([&] { return guestPrompt() == nullptr; }));
    EXPECT_EQ(messenger().loggedInConnections(), 0u);
    EXPECT_TRUE(kwPortalPageOf(portal())->meView());
  }

  // A chat link from another app needs an account: the prompt again, and
  // its close drops the chat that was to open after a sign-in.
  openFromAnotherApp("tolvan://chat/s/" + std::to_string(devserver::kDemo2UID));
  ASSERT_TRUE(runUntil([&] { return guestPrompt() != nullptr; }));
  settle();
  ASSERT_TRUE(roads_.tapAccessibilityId(KWGuestLoginRememberViewController::kCloseButtonID));
  ASSERT_TRUE(runUntil([&] { return guestPrompt() == nullptr; }));

  // Signed in through the Settings prompt: the portal, and no chat.
  ASSERT_TRUE(roads_.openSettings());
  ASSERT_TRUE(runUntil([&] { return guestPrompt() != nullptr; }));
  settle();
  auto* guest = guestPrompt();
  for (auto [field, text] : {std::pair{guest->usernameView()->textField(), "demo"},
                             std::pair{guest->passwordView()->textField(), "demo-password"}}) {
    ASSERT_TRUE(driver_->tap(*field));
    ASSERT_TRUE(driver_->typeText(text));
  }
  // The return key of the password logs in.
  ASSERT_TRUE(driver_->pressReturn());
  ASSERT_TRUE(runUntil([&] {
    // The messenger holds the session before the app has taken its reply:
    // the prompt goes once the app has.
    return messenger().connectionsOf(kDemoUID) > 0 && guestPrompt() == nullptr && portal() &&
           kwPortalPageOf(portal())->isPortalDrawn();
  }));
  settle();
  driver_ = std::make_unique<platform::ui::InputDriver>(window());
  EXPECT_FALSE(dynamic_cast<KWNonSystemMessageViewController*>(roads_.topScreen())) << roads_.where();

  // Out again through Settings: the login screen now offers the guest's way
  // back in, which leads to the same portal.
  ASSERT_TRUE(roads_.logOut());
  driver_ = std::make_unique<platform::ui::InputDriver>(window());
  EXPECT_TRUE(runUntil([&] { return messenger().connectionsOf(kDemoUID) == 0; }));
  EXPECT_FALSE(loginScreen()->loginAsGuestButton()->isHidden());
  picture("walkthrough_login_guest_offer");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLoginRememberViewController::kGuestButtonID));
  ASSERT_TRUE(runUntil([&] { return guestPortal() != nullptr; }));
  EXPECT_EQ(guestPortal()->gameID(), devserver::kDemoSecondGameID);
  // The guest's Me tab again, after the logout's new root.
  ASSERT_TRUE(roads_.openMeTab());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_guest")));
}

TEST_F(KWLoginWalkthroughTest, ASecondTapWhileALoginRunsIsIgnored) {
  messenger().setHeld(257, true);
  typeAccount("demo", "demo-password");
  tapLogin();
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  auto* login = loginScreen();
  EXPECT_TRUE(login->isLoggingIn());
  // The loading HUD may take the second tap before the button does; either
  // way no second login starts.
  driver_->tapAccessibilityId(KWLoginRememberViewController::kLoginButtonID);
  if (driver_->tap(*login->passwordView()->textField())) driver_->pressReturn();
  settle();
  EXPECT_EQ(messenger().heldReplies(), 1u);
  // The held reply comes: the one login ends in the portal.
  messenger().setHeld(257, false);
  messenger().releaseHeld();
  ASSERT_TRUE(runUntil([&] { return inPortal(); }));
  const auto commands = messenger().receivedCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 257u), 1);
}

}  // namespace
}  // namespace tolvan
