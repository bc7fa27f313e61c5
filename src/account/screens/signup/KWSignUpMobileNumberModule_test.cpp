// The mobile-number step: its assembly through the router, the presenter's
// decisions against a recording screen and interactor (when to check, which
// phrase an error shows, what follows a code request), and the screen on a
// navigation stack.
#include <gtest/gtest.h>

#include "account/screens/login/KWLoginScreenServicesTestSupport.h"
#include "account/screens/signup/KWModuleRouter.h"
#include "account/screens/signup/KWSignUpMobileNumberModulePresenter.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleWireframe.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebEngineDouble.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWErrorUtility.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/screens/KWEmailSignupWebViewController.h"

namespace tolvan {
namespace {

// Notes the presenter's calls as short words, in order, so a test can compare the whole list and
// catch a missing, extra or misplaced call. Error and alert entries carry their text.
// mobileNumberText returns whatever the test has put into text.
struct RecordingScreen : KWSignUpMobileNumberModuleUserInterfaceProtocol {
  std::vector<std::string> calls;
  std::string text;
  void enableNextButton() override { calls.push_back("next on"); }
  void disableNextButton() override { calls.push_back("next off"); }
  void setCallingCodeItem(const KWCountryPhoneCodeItem&) override { calls.push_back("item"); }
  void setMobileNumberFieldIsLoading() override { calls.push_back("checking"); }
  void setMobileNumberFieldIsValid() override { calls.push_back("valid"); }
  void setMobileNumberFieldIsIdle() override { calls.push_back("idle"); }
  void setMobileNumberFieldError(const std::string& t) override { calls.push_back("error " + t); }
  void viewHudShowLoadingInView() override { calls.push_back("hud"); }
  void viewHudHideInView() override { calls.push_back("hud off"); }
  void handleManualCaptcha() override { calls.push_back("captcha"); }
  void showAlertViewWithErrorMessage(const std::string& t) override { calls.push_back("alert " + t); }
  std::string mobileNumberText() const override { return text; }
};

// Notes checks and code requests without answering them. A test plays the answer by calling the
// presenter itself, which lets it choose when the answer comes.
struct RecordingInteractor : KWSignUpMobileNumberModuleInteractorInputProtocol {
  std::vector<std::string> checks;
  std::vector<std::string> requests;
  void requestOTPForMobileNumber(const std::string& number, const std::string& code,
                                 const std::string& country, const std::optional<std::string>& key,
                                 const std::optional<std::string>&) override {
    // The code comes first, then number and country: 81234567 with 65 and SG becomes "65 81234567
    // SG". Of the captcha only the presence of a key is noted.
    requests.push_back(code + " " + number + " " + country + (key ? " with captcha" : ""));
  }
  void checkMobileNumberIsValid(const std::string& text) override { checks.push_back(text); }
  // The length rule is the sign-up manager's own and not a copy, so the pause cases below follow
  // the real limit.
  bool shouldCheckMobileNumberIsValid(const std::string& text) const override {
    return KWSignupManager::shouldStartCheckingForText(text, 1);
  }
};

// Joins a fresh presenter to the two recorders for each test. No wireframe is set, so this
// presenter has no hub to take its language from.
class KWSignUpMobileNumberTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    screen = std::make_shared<RecordingScreen>();
    interactor = std::make_shared<RecordingInteractor>();
    presenter = std::make_shared<KWSignUpMobileNumberModulePresenter>();
    presenter->setInteractor(interactor);
    presenter->setUserInterface(screen);
  }
  std::shared_ptr<RecordingScreen> screen;
  std::shared_ptr<RecordingInteractor> interactor;
  std::shared_ptr<KWSignUpMobileNumberModulePresenter> presenter;
};

// Expected texts are looked up by key, so rewording a phrase does not break the tests.
std::string phrase(const char* key) {
  return localizedPhraseForKey(key);
}

// A change of text only turns Next off. A pause is checked only when the text passes the length
// rule, while the end of editing checks whatever is not empty: "65" is checked at the end, though
// the longer "6581" is not on a pause. Text that is not checked puts the field back to idle with
// Next off.
TEST_F(KWSignUpMobileNumberTest, TypingChecksOnlyPausesLongerThanFourUnitsButEveryNonEmptyEnd) {
  presenter->textFieldDidChangeText("6");
  EXPECT_EQ(screen->calls, std::vector<std::string>{"next off"});
  screen->calls.clear();

  struct Case {
    bool pause;
    const char* text;
    std::vector<std::string> calls;
    bool checked;
  };
  const Case cases[] = {
      {true, "6581", {"idle", "next off"}, false},  // calling code included: 4 units
      {true, "65812", {"checking"}, true},         {true, "", {"idle", "next off"}, false},
      {false, "65", {"checking"}, true},  // the calling code alone is checked at the end
      {false, "", {"idle", "next off"}, false},
  };
  for (const auto& c : cases) {
    // Both lists start empty in each case, so the count of 0 or 1 belongs to that case alone.
    screen->calls.clear();
    interactor->checks.clear();
    c.pause ? presenter->textFieldDidPauseEditing(c.text) : presenter->textFieldDidEndEditing(c.text);
    EXPECT_EQ(screen->calls, c.calls) << c.text;
    EXPECT_EQ(interactor->checks.size(), c.checked ? 1u : 0u) << c.text;
  }

  // A chosen calling code re-checks what the field now holds.
  screen->calls.clear();
  // The last table case starts no check, so checks is empty here and its last entry can only come
  // from the chosen code. The text has to be read from the screen, since didChooseCallingCode
  // takes none.
  screen->text = "6081234567";
  presenter->didChooseCallingCode();
  EXPECT_EQ(interactor->checks.back(), "6081234567");
}

// The table pins the domain as much as the number: 10 from the server means a bad phone number,
// while 10 from NSURLErrorDomain gives the unknown phrase. Server code 14 also counts as unknown
// here, though a failed code request words it as the send limit.
TEST_F(KWSignUpMobileNumberTest, CheckResultsSetTheFieldAndNext) {
  presenter->mobileNumberIsValid(true, std::nullopt);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"valid", "next on"}));
  screen->calls.clear();
  presenter->mobileNumberIsValid(false, platform::Error(kKWServerErrorDomain, 10));
  EXPECT_EQ(screen->calls,
            (std::vector<std::string>{"error " + phrase("ky_signup_enter_valid_phone"), "next off"}));

  struct Case {
    const char* domain;
    int code;
    const char* key;
  };
  const Case cases[] = {
      {KWSignupManager::kErrorDomain, 4, "ky_signup_enter_valid_phone"},
      {KWSignupManager::kErrorDomain, 3, "ky_signup_enter_valid_password"},
      {KWSignupManager::kErrorDomain, 9, "ky_signup_unknown_error"},
      {kKWServerErrorDomain, 10, "ky_signup_enter_valid_phone"},
      {kKWServerErrorDomain, 13, "ky_signup_error_mobile_exists"},
      {kKWServerErrorDomain, 204, "ky_signup_error_mobile_exists"},
      {kKWServerErrorDomain, 14, "ky_signup_unknown_error"},
      {"NSURLErrorDomain", 10, "ky_signup_unknown_error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(presenter->errorTextFromError(platform::Error(c.domain, c.code)), phrase(c.key))
        << c.domain << " " << c.code;
  }
}

// The same error is worded twice: through a wireframe whose context comes from a Russian hub, and
// through the fixture's presenter, which has no wireframe. Two languages side by side show that
// the step asks its own hub and not one setting shared by the app.
TEST_F(KWSignUpMobileNumberTest, TheStepWordsItsErrorsInTheLanguageOfTheHubTheSignUpStartedFrom) {
  KWClientStream::Options options;
  options.language = KWLanguage::create([] { return std::string("ru-RU"); });
  auto hub = KWTestHub::create(std::move(options));
  KWModuleUserInfo fromHub;
  fromHub.context = hub->screenContext();
  auto wireframe = std::static_pointer_cast<KWSignUpMobileNumberModuleWireframe>(
      KWModuleRouter::factoryWithClass<KWSignUpMobileNumberFactory>(fromHub)->wireframe());
  ASSERT_TRUE(wireframe->presenter());
  const platform::Error exists(kKWServerErrorDomain, 13);
  EXPECT_EQ(wireframe->presenter()->errorTextFromError(exists), "Этот номер уже зарегистрирован.");
  // Without a hub to ask, the app's own table (the fixture's English).
  EXPECT_EQ(presenter->errorTextFromError(exists), phrase("ky_signup_error_mobile_exists"));
  // Makes sure the two languages differ for this key; if they did not, the first expectation could
  // pass without the hub being asked.
  EXPECT_NE(phrase("ky_signup_error_mobile_exists"), "Этот номер уже зарегистрирован.");
  // Shown, its screen would end the presenter's hold on the wireframe.
  wireframe->presenter()->releaseWireframe();
}

// The answer carries no text, so the presenter itself has to know that the field has changed since
// the check was sent. Were the old answer taken, Next would be on for 65812345678, which has not
// been checked yet.
TEST_F(KWSignUpMobileNumberTest, ALateAnswerForOlderTextLeavesNextOff) {
  presenter->textFieldDidEndEditing("6581234567");
  ASSERT_EQ(interactor->checks, std::vector<std::string>{"6581234567"});
  // The user types on before the answer comes.
  presenter->textFieldDidChangeText("65812345678");
  // Drops what the typing itself recorded, so an empty list means the late answer touched neither
  // the field nor Next.
  screen->calls.clear();
  presenter->mobileNumberIsValid(true, std::nullopt);
  EXPECT_TRUE(screen->calls.empty());
  // The newer text's own check answers as usual.
  presenter->textFieldDidEndEditing("65812345678");
  screen->calls.clear();
  presenter->mobileNumberIsValid(true, std::nullopt);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"valid", "next on"}));
}

TEST_F(KWSignUpMobileNumberTest, ACodeRequestEndsInTheNextStepACaptchaOrAnAlert) {
  presenter->didTapNextButtonWithMobileNumber("81234567", "65", "SG", std::nullopt, std::nullopt);
  EXPECT_EQ(screen->calls, std::vector<std::string>{"hud"});
  EXPECT_EQ(interactor->requests, std::vector<std::string>{"65 81234567 SG"});

  struct Case {
    const char* domain;
    int code;
    std::string shown;
  };
  // Each failure first takes the loading hud away and then shows one thing. The last two rows fall
  // back to the unknown phrase for different reasons: 99 is a server code without a phrase, and 14
  // comes from the manager's domain, where it does not mean the send limit.
  const Case cases[] = {
      {kKWServerErrorDomain, 11, "captcha"},
      {kKWServerErrorDomain, 12, "captcha"},
      {kKWServerErrorDomain, 13, "alert " + phrase("ky_signup_error_mobile_exists")},
      {kKWServerErrorDomain, 14, "alert " + phrase("ky_signup_error_otp_send_limit")},
      {kKWServerErrorDomain, 99, "alert " + phrase("ky_signup_unknown_error")},
      {KWSignupManager::kErrorDomain, 14, "alert " + phrase("ky_signup_unknown_error")},
  };
  for (const auto& c : cases) {
    screen->calls.clear();
    presenter->responseOTPForMobileNumber("81234567", "65", "SG", platform::Error(c.domain, c.code));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"hud off", c.shown})) << c.domain << " " << c.code;
  }
}

// Takes one navigation stack through three sign-ups: without a hub, from a hub and from Facebook.
// Each part pops its page before the next begins, so the checks on the top controller and on the
// stack's size start from the root alone.
TEST_F(KWSignUpMobileNumberTest, TheRouterAssemblesTheStepAndOnlyANavigationStackShowsIt) {
  // The setting is static and would outlive the test, so the last line turns it off again.
  platform::ui::Animation::setFinishImmediately(true);
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto root = KWViewController::make<KWViewController>();
  auto nav = KWNavigationViewController::create(root);
  window->setRootViewController(nav);
  runUntilIdle();

  // No user info: assembled all the same, e-mail offered; without a hub the
  // e-mail button opens nothing.
  auto alone = std::static_pointer_cast<KWSignUpMobileNumberModuleWireframe>(
      KWModuleRouter::factoryWithClass<KWSignUpMobileNumberFactory>()->wireframe());
  ASSERT_TRUE(alone->presenter());
  EXPECT_FALSE(alone->fromFacebookSignup());
  // The root is a plain view controller, so the cast to a navigation controller fails and no
  // screen is made. The same wireframe can still be shown afterwards.
  alone->showFromViewController(root);  // not a navigation controller
  EXPECT_FALSE(alone->viewController());
  alone->showFromViewController(nav);
  runUntilIdle();
  auto first = alone->viewController();
  ASSERT_TRUE(first);
  EXPECT_EQ(nav->topViewController(), first.get());
  EXPECT_FALSE(first->emailButton()->isHidden());
  EXPECT_FALSE(first->nextButton()->isEnabled());
  window->layoutIfNeeded();
  ASSERT_TRUE(platform::ui::InputDriver(window).tapAccessibilityId(
      KWSignUpMobileNumberModuleViewController::kEmailID));
  runUntilIdle();
  EXPECT_EQ(nav->topViewController(), first.get());
  nav->popViewController(false);
  runUntilIdle();
  first.reset();
  alone.reset();

  // The e-mail page, once shown, takes the number step's place: the hub the
  // sign-up started from makes the web page with its sign-up address.
  auto hub = KWTestHub::create();
  hub->ports().provide<platform::webview::WebEngineFactory>(
      std::make_shared<platform::webview::WebEngineDoubleFactory>());
  hub->ports().provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
  auto login = std::make_shared<testing::KWTestLoginScreenServices>();
  login->emailSignup = "https://sso.tolvan.test/universal/register";
  hub->ports().provide<KWLoginScreenServices>(login);
  KWModuleUserInfo fromHub;
  fromHub.context = hub->screenContext();
  auto wireframe = std::static_pointer_cast<KWSignUpMobileNumberModuleWireframe>(
      KWModuleRouter::factoryWithClass<KWSignUpMobileNumberFactory>(fromHub)->wireframe());
  wireframe->showFromViewController(nav);
  runUntilIdle();
  window->layoutIfNeeded();
  ASSERT_TRUE(platform::ui::InputDriver(window).tapAccessibilityId(
      KWSignUpMobileNumberModuleViewController::kEmailID));
  runUntilIdle();
  // The root and the web page; with the number step still underneath there would be three.
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(nav->viewControllers().front().get(), root.get());
  auto* page = dynamic_cast<KWEmailSignupWebViewController*>(nav->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->loadURL(), "https://sso.tolvan.test/universal/register");
  nav->popViewController(false);
  runUntilIdle();
  wireframe.reset();

  // From a Facebook sign-up the e-mail button and its divider stay hidden.
  KWModuleUserInfo info;
  info.fromFacebook = true;
  auto fromFacebook = std::static_pointer_cast<KWSignUpMobileNumberModuleWireframe>(
      KWModuleRouter::factoryWithClass<KWSignUpMobileNumberFactory>(info)->wireframe());
  fromFacebook->showFromViewController(nav);
  runUntilIdle();
  auto second = fromFacebook->viewController();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->emailButton()->isHidden());
  EXPECT_TRUE(second->dividerView()->isHidden());

  // The module goes with its screen.
  std::weak_ptr<KWSignUpMobileNumberModuleWireframe> gone = fromFacebook;
  // The local pointers go before the pop, so that the test itself keeps neither screen nor
  // wireframe alive. The weak pointer then expires only if the end of the screen also breaks the
  // loop between presenter and wireframe.
  fromFacebook.reset();
  second.reset();
  nav->popViewController(false);
  runUntilIdle();
  EXPECT_TRUE(gone.expired());

  window->setRootViewController(nullptr);
  runUntilIdle();
  platform::ui::Animation::setFinishImmediately(false);
}

}  // namespace
}  // namespace tolvan
