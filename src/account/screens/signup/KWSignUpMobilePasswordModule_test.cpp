// The password and new-account steps: the stack that loses the number and
// code steps a second after the password step opens, what creating the
// account ends in, the footer's bold pieces, the password field's states,
// the nickname's byte limit, and the launch of the new account.
#include <gtest/gtest.h>

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/login/KWLoginScreenServicesTestSupport.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWModuleRouter.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleInteractor.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModulePresenter.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleViewController.h"
#include "account/screens/signup/KWSignUpMobilePasswordModulePresenter.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleViewController.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleWireframe.h"
#include "account/screens/signup/KWSignupPasswordTextField.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// Records each submission as the password, plus a space and the captcha text when there is one:
// "pw" with captcha "x" becomes "pw x". It ignores the third argument and never reports a result,
// so a test that needs an outcome calls the presenter's didUpdatePassword itself.
struct PasswordRecordingInteractor : KWSignUpMobilePasswordModuleInteractorInputProtocol {
  std::vector<std::string> calls;
  std::shared_ptr<KWMobileLoginItem> item = std::make_shared<KWMobileLoginItem>();
  void updatePassword(const std::string& password, const std::optional<std::string>& captchaText,
                      const std::optional<std::string>&) override {
    calls.push_back(password + (captchaText ? " " + *captchaText : ""));
  }
  std::shared_ptr<KWMobileLoginItem> loginItem() const override { return item; }
};

// Gives each test a window whose navigation stack starts at root, and an input driver for taps and
// typing. The helpers push a step onto that stack and return its screen once it is laid out,
// because taps need real frames.
class KWSignUpStepsTest : public testing::UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    testing::KWNavigatedTestWindow::showNavigationRoot(*window, root, nav);
    runUntilIdle();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    // The driver works on the window, so it is released before the base class tears down.
    input.reset();
    UIWindowTest::TearDown();
  }
  // The password step shown from a code step on the stack, with a recording interactor.
  std::shared_ptr<KWSignUpMobilePasswordModuleViewController> showPasswordStep() {
    auto codeStep = KWViewController::make<KWViewController>();
    // The stack is now root and the code step; the password step becomes the third screen.
    nav->pushViewController(codeStep, false);
    KWModuleUserInfo info;
    info.loginItem = interactor->item;
    // The factory returns the protocol type. The static cast relies on this factory making exactly
    // this wireframe class.
    wireframe = std::static_pointer_cast<KWSignUpMobilePasswordModuleWireframe>(
        KWModuleRouter::factoryWithClass<KWSignUpMobilePasswordModuleFactory>(info)->wireframe());
    auto presenter = std::make_shared<KWSignUpMobilePasswordModulePresenter>();
    // Replaces the presenter the factory joined, so that submissions reach the recording
    // interactor. This has to come before showFromViewController, which hands the wireframe's
    // current presenter to the screen.
    wireframe->setPresenter(presenter);
    presenter->setInteractor(interactor);
    wireframe->showFromViewController(codeStep);
    runUntilIdle();
    window->layoutIfNeeded();
    // Locks the wireframe's weak reference, which is null when no screen was shown. The tests
    // therefore assert the result before using it.
    return wireframe->viewController();
  }
  // The new-account step's screen over `presenter`, pushed and laid out.
  std::shared_ptr<KWSignUpMobileNewAccountModuleViewController> pushNewAccountStep(
      const std::shared_ptr<KWSignUpMobileNewAccountModulePresenter>& presenter) {
    auto screen = KWViewController::make<KWSignUpMobileNewAccountModuleViewController>();
    screen->setPresenter(presenter);
    // The screen and the presenter each need a link to the other: taps go one way, results the
    // other.
    presenter->setUserInterface(screen);
    nav->pushViewController(screen, false);
    runUntilIdle();
    window->layoutIfNeeded();
    return screen;
  }
  // Returns an empty string when nothing is presented, when the presented controller is not an
  // alert, or when it has no message label. A comparison with a phrase then fails instead of
  // crashing.
  std::string alertText(platform::ui::ViewController& on) {
    auto* alert = dynamic_cast<KWAlertViewController*>(on.presentedViewController().get());
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }

  std::shared_ptr<KWViewController> root;
  std::shared_ptr<KWNavigationViewController> nav;
  std::shared_ptr<PasswordRecordingInteractor> interactor = std::make_shared<PasswordRecordingInteractor>();
  std::shared_ptr<KWSignUpMobilePasswordModuleWireframe> wireframe;
  std::unique_ptr<platform::ui::InputDriver> input;
};

TEST_F(KWSignUpStepsTest, ASecondAfterThePasswordStepOpensBackLeadsToTheFirstScreen) {
  auto screen = showPasswordStep();
  ASSERT_TRUE(screen);
  // Root, the code step and the password step are all still there.
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  // One millisecond short of kStackTrimDelaySeconds, which is 1.0; the next millisecond makes the
  // trim run.
  advance(999ms);
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  advance(1ms);
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(nav->viewControllers()[0], root);
  EXPECT_EQ(nav->viewControllers()[1], screen);
}

TEST_F(KWSignUpStepsTest, CreatingTheAccountEndsInItsAlertACaptchaOrTheNextStep) {
  auto screen = showPasswordStep();
  ASSERT_TRUE(screen);
  // A second presenter drives the outcomes directly. The screen still holds the one from
  // showPasswordStep, but results given to this one reach the same screen.
  auto presenter = std::make_shared<KWSignUpMobilePasswordModulePresenter>();
  presenter->setInteractor(interactor);
  presenter->setUserInterface(screen);
  const std::pair<int, const char*> refusals[] = {{202, "ky_signup_error_invalid_password"},
                                                  {203, "ky_signup_error_expired_otp"},
                                                  {99, "ky_signup_unknown_error"}};
  // Each pass feeds one server error code through the presenter and expects its phrase in the
  // alert on the step, for example 203 and the expired code phrase.
  for (const auto& [code, key] : refusals) {
    presenter->didUpdatePassword("pw", platform::Error(kKWServerErrorDomain, code));
    runUntilIdle();
    EXPECT_EQ(alertText(*screen), localizedPhraseForKey(key)) << code;
    // Closed before the next pass, since alertText reads whatever the screen presents and would
    // find the old alert.
    screen->dismissViewController(false);
    runUntilIdle();
  }
  // A captcha demand pushes the captcha screen; its answer goes with the password.
  presenter->didUpdatePassword("pw", platform::Error(kKWServerErrorDomain, 11));
  runUntilIdle();
  // Held in a local variable for the rest of the test, so the captcha screen stays alive even
  // after it leaves the stack.
  auto captcha = screen->captchaVC();
  ASSERT_TRUE(captcha);
  EXPECT_EQ(nav->topViewController(), captcha.get());
  // A wrong answer says so over the captcha screen, which stays.
  presenter->didUpdatePassword("pw", platform::Error(kKWServerErrorDomain, 12));
  runUntilIdle();
  EXPECT_EQ(alertText(*captcha), localizedPhraseForKey("ky_signup_enter_valid_captcha"));
  EXPECT_EQ(nav->topViewController(), captcha.get());
  // An error alert takes the captcha screen away.
  captcha->dismissViewController(false);
  runUntilIdle();
  presenter->didUpdatePassword("pw", platform::Error(kKWServerErrorDomain, 203));
  runUntilIdle();
  EXPECT_EQ(nav->topViewController(), screen.get());
  // The local variable still owns the captcha screen, so an empty result shows that the step let
  // go of its reference, not that the reference expired.
  EXPECT_FALSE(screen->captchaVC());
}

TEST_F(KWSignUpStepsTest, TheFooterIsBoldAndPrimaryBetweenHashesOnly) {
  auto fontAt = [](const platform::ui::AttributedString& text, uint32_t at) {
    return text.attributesAt(at).font;
  };
  // footerText needs neither a stack nor a hub, so a screen with an empty context that is never
  // pushed will do.
  auto screen = KWViewController::make<KWSignUpMobilePasswordModuleViewController>(KWScreenContext());
  auto plain = screen->footerText("No marks here");
  EXPECT_EQ(plain.string(), "No marks here");
  EXPECT_EQ(fontAt(plain, 0), KWTheme::fontOfSize(12));
  // Index 12 is the last of the 13 characters, so the regular font is checked at both ends.
  EXPECT_EQ(fontAt(plain, 12), KWTheme::fontOfSize(12));
  // The cuts give "Use ", "strong" and " words". Without the marks, "strong" covers indexes 4 to
  // 9, and index 10 is the space after it, regular again.
  auto marked = screen->footerText("Use #strong# words");
  EXPECT_EQ(marked.string(), "Use strong words");
  EXPECT_EQ(fontAt(marked, 0), KWTheme::fontOfSize(12));
  EXPECT_EQ(fontAt(marked, 4), KWTheme::boldFontOfSize(12));
  EXPECT_EQ(fontAt(marked, 9), KWTheme::boldFontOfSize(12));
  EXPECT_EQ(fontAt(marked, 10), KWTheme::fontOfSize(12));
}

TEST_F(KWSignUpStepsTest, ConfirmFollowsTheRulesAndAnEmptiedFieldKeepsItsMessage) {
  auto screen = showPasswordStep();
  ASSERT_TRUE(screen);
  auto field = screen->passwordField();
  ASSERT_TRUE(input->tap(*field->field()));
  ASSERT_TRUE(input->typeText("weak"));
  // Lets the typing pause elapse, which is when the field is checked against the rules.
  advance(500ms);
  EXPECT_EQ(field->fieldState(), KWSignupTextField::FieldStateInvalid);
  EXPECT_EQ(field->errorText(),
            std::optional<std::string>(localizedPhraseForKey("ky_signup_enter_valid_password")));
  EXPECT_FALSE(screen->confirmButton()->isEnabled());
  // One deletion for each character of "weak", which leaves the field empty.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(input->deleteBackward());
  advance(500ms);
  EXPECT_EQ(field->fieldState(), KWSignupTextField::FieldStateNone);
  // The state has gone back to none but the text remains, so errorText alone does not tell that a
  // field is invalid.
  EXPECT_TRUE(field->errorText());
  ASSERT_TRUE(input->typeText("Better2026"));
  EXPECT_FALSE(screen->confirmButton()->isEnabled());  // not before the pause
  advance(500ms);
  EXPECT_EQ(field->fieldState(), KWSignupTextField::FieldStateValid);
  EXPECT_TRUE(screen->confirmButton()->isEnabled());
  ASSERT_TRUE(input->tap(*screen->confirmButton()));
  // No captcha was asked for, so the entry is the bare password, and the single entry shows that
  // one tap sends once.
  EXPECT_EQ(interactor->calls, (std::vector<std::string>{"Better2026"}));
}

TEST_F(KWSignUpStepsTest, TheNicknameStopsBelowThirtyTwoBytesAndACommittedOverflowIsCut) {
  auto screen = KWViewController::make<KWSignUpMobileNewAccountModuleViewController>();
  nav->pushViewController(screen, false);
  runUntilIdle();
  window->layoutIfNeeded();
  auto field = screen->textField();
  struct Case {
    std::string text;
    std::string typed;
    bool allowed;
  };
  // The limit counts the bytes of the old text plus the typed text, and the sum must stay below
  // 32: 29 + 3 = 32 is refused, 28 + 3 = 31 is allowed.
  const Case cases[] = {
      {std::string(30, 'a'), "b", true},        // 31 bytes
      {std::string(31, 'a'), "b", false},       // 32 is not below 32
      {std::string(29, 'a'), "\u4e2d", false},  // a 3-byte character at 29
      {std::string(28, 'a'), "\u4e2d", true},
  };
  for (const auto& c : cases) {
    field->setText(c.text);
    // The texts are plain ASCII, so the byte count is also the cursor position at the end. The
    // zero length in the range makes the change a pure insertion.
    const uint32_t end = static_cast<uint32_t>(c.text.size());
    EXPECT_EQ(screen->textFieldShouldChangeCharactersInRange(*field, {end, 0}, c.typed), c.allowed)
        << c.text.size();
  }
  // Text an input method commits is cut back at a character boundary.
  const std::string committed = std::string(30, 'a') + "\u4e2d\u6587";  // 36 bytes
  field->setText(committed);
  // Puts the cursor inside the part that survives the cut, to check that replacing the text does
  // not move it.
  field->field()->setSelectedRange({3, 0});
  screen->textFieldDidChangeText(*field, committed);
  // Keeping the first 3-byte character would make 33 bytes, so it goes whole along with the
  // second, and the 30 letters remain.
  EXPECT_EQ(field->text(), std::string(30, 'a'));
  EXPECT_EQ(field->field()->selectedRange().location, 3u);
}

TEST_F(KWSignUpStepsTest, NothingToSaveLaunchesAtOnceAndAFacebookSignUpOffersTheConnectScreen) {
  auto services = std::make_shared<testing::KWTestLoginScreenServices>();
  auto interactor = std::make_shared<KWSignUpMobileNewAccountModuleInteractor>();
  interactor->setLoginServices(services);
  // An empty name and no picture leave nothing to save, so launch is the only call.
  interactor->updateName("", nullptr);
  EXPECT_EQ(services->calls, (std::vector<std::string>{"launch"}));
  // The step saves and launches once, however often it is asked.
  interactor->updateName("", nullptr);
  EXPECT_EQ(services->calls, (std::vector<std::string>{"launch"}));
  // Both interactors record into the same services object, so the first one's launch has to be
  // cleared away.
  services->calls.clear();
  // A new interactor is needed because the first has already launched and ignores further
  // requests.
  auto fromFacebook = std::make_shared<KWSignUpMobileNewAccountModuleInteractor>();
  fromFacebook->setLoginServices(services);
  fromFacebook->setFromFacebookLogin(true);
  fromFacebook->updateName("", nullptr);
  // The comparison covers order too: the connect screen is offered after the launch, not before
  // it.
  EXPECT_EQ(services->calls, (std::vector<std::string>{"launch", "connect"}));
}

// The avatar: the button opens the chooser the assembly gives; the chosen
// picture shows on the button and is uploaded with Next before the launch;
// a failed upload still launches.
TEST_F(KWSignUpStepsTest, TheChosenAvatarShowsAndIsUploadedWithNext) {
  auto chosen = platform::ui::Image::solid(platform::ui::Color::green(), {175, 175});
  auto services = std::make_shared<testing::KWTestLoginScreenServices>();
  services->avatar = chosen;
  // Both passes expect the same calls, which shows that a failed upload neither stops the launch
  // nor is tried again.
  for (bool fails : {false, true}) {
    services->calls.clear();
    services->uploadFails = fails;
    auto interactor = std::make_shared<KWSignUpMobileNewAccountModuleInteractor>();
    interactor->setLoginServices(services);
    auto presenter = std::make_shared<KWSignUpMobileNewAccountModulePresenter>();
    presenter->setInteractor(interactor);
    // The interactor needs its presenter as well here, unlike in the tests that only record what
    // it is asked.
    interactor->setPresenter(presenter);
    auto screen = pushNewAccountStep(presenter);
    ASSERT_TRUE(input->tap(*screen->avatarButton()));
    runUntilIdle();
    EXPECT_EQ(screen->image(), chosen);
    EXPECT_EQ(screen->avatarButton()->currentImage(), chosen);
    ASSERT_TRUE(input->tap(*screen->nextButton()));
    runUntilIdle();
    // The name was left empty, so the picture is the only thing saved before the launch.
    EXPECT_EQ(services->calls, (std::vector<std::string>{"choose", "upload", "launch"})) << fails;
    // Takes the stack back to root, so that the second pass pushes its own screen from the same
    // start.
    nav->popViewController(false);
    runUntilIdle();
  }
}

TEST_F(KWSignUpStepsTest, NextIsDisabledFromTheTapSoADoubleTapSavesOnce) {
  // Records the names and never answers, so the step stays just as the tap left it and nothing can
  // move it on between the two taps.
  struct RecordingSave : KWSignUpMobileNewAccountModuleInteractorInputProtocol {
    std::vector<std::string> names;
    void updateName(const std::string& name, const std::shared_ptr<platform::ui::Image>&) override {
      names.push_back(name);
    }
    void chooseAvatar(platform::ui::ViewController&,
                      std::function<void(std::shared_ptr<platform::ui::Image>)>) override {}
  };
  auto save = std::make_shared<RecordingSave>();
  auto presenter = std::make_shared<KWSignUpMobileNewAccountModulePresenter>();
  presenter->setInteractor(save);
  auto screen = pushNewAccountStep(presenter);
  screen->textField()->setText("Robin");
  // Checked before the tap, so that the disabled state at the end can only come from the tap.
  ASSERT_TRUE(screen->nextButton()->isEnabled());
  EXPECT_TRUE(input->tap(*screen->nextButton()));
  // The result is left unchecked because a tap on a disabled button may count as a miss; what
  // matters is that no second name is recorded.
  input->tap(*screen->nextButton());
  runUntilIdle();
  EXPECT_EQ(save->names, (std::vector<std::string>{"Robin"}));
  EXPECT_FALSE(screen->nextButton()->isEnabled());
}

}  // namespace
}  // namespace tolvan
