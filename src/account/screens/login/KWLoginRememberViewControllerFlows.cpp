// The login screen's roads: the account and mobile logins, what follows a
// value or an error, the captcha exchange after a code 105, entering as a
// guest, the sign-up and forgotten-password pages, the calling-code picker,
// leaving the authorisation mode and the three-touch long press.
#include <algorithm>

#include "account/facebook/KWFBLogin.h"

#include "account/screens/facebook/KWFBLoginChooseAccountViewController.h"
#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "account/screens/signup/KWCallingCodeViewController.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWModuleRouter.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleWireframe.h"
#include "config/KWLandingViewManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "net/KWLoginErrors.h"
#include "net/KWLoginManager.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "rx/SignalError.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWLog.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {

namespace {

constexpr std::uint32_t kResultCaptchaNeeded = 105;

void logLoginError(const platform::Error& error) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWLoginRememberViewController"),
                       "handleLoginError:retrySelector:", 1, "LoginError:%@", error);
}

}  // namespace

// --- The login button and the return key -------------------------------------------------

void KWLoginRememberViewController::didTapLogin() {
  // One login at a time: a second tap while one runs would start a second
  // flow that cancels the first under its own HUD.
  if (loggingIn_) return;
  if (mobileView_->isHidden()) {
    loginWithAccount();
  } else {
    loginWithMobile();
  }
}

bool KWLoginRememberViewController::passwordViewShouldReturn(KWLoginPasswordView&) {
  passwordView_->resignFirstResponder();
  const std::string identity = mobileView_->isHidden() ? usernameView_->text() : mobileView_->mobileNumber();
  if (!password().empty() && !identity.empty()) didTapLogin();
  return true;
}

bool KWLoginRememberViewController::fieldsFilled(LoginKind kind) const {
  if (password().empty()) return false;
  if (kind == LoginKind::Account) return !usernameView_->text().empty();
  return !mobileView_->mobileNumber().empty() && !mobileView_->mobileCountryCode().empty();
}

void KWLoginRememberViewController::loginWithAccount() {
  usernameView_->resignFirstResponder();
  passwordView_->resignFirstResponder();
  runLogin(LoginKind::Account, false);
}

void KWLoginRememberViewController::loginWithMobile() {
  mobileView_->resignFirstResponder();
  passwordView_->resignFirstResponder();
  runLogin(LoginKind::Mobile, false);
}

void KWLoginRememberViewController::loginWithAccountAndCaptcha() {
  runLogin(LoginKind::Account, true);
}

void KWLoginRememberViewController::loginWithMobileAndCaptcha() {
  runLogin(LoginKind::Mobile, true);
}

void KWLoginRememberViewController::runLogin(LoginKind kind, bool withCaptcha) {
  if (loggingIn_) return;
  if (!fieldsFilled(kind)) {
    showEmptyFieldsAlert();
    return;
  }
  auto hub = stream();
  auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
  if (!login) return;
  std::optional<std::string> captchaKey, captchaText;
  if (withCaptcha && captchaVC_) {
    captchaKey = captchaVC_->captchaKey();
    captchaText = captchaVC_->captchaText();
  }
  rx::Signal<rx::Unit> signal =
      kind == LoginKind::Account
          ? login->loginWithAccount(usernameView_->text(), password(), captchaKey, captchaText)
          : login->loginWithMobileNumber(mobileView_->mobileNumber(), mobileView_->mobileCountryCode(),
                                         mobileView_->mobileCountry(), password(), captchaKey, captchaText);
  loggingIn_ = true;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  const Retry retry = kind == LoginKind::Account ? &KWLoginRememberViewController::loginWithAccountAndCaptcha
                                                 : &KWLoginRememberViewController::loginWithMobileAndCaptcha;
  loginSubscription_ = signal.take(1).subscribe(
      [weak](const rx::Unit&) {
        if (auto me = weak.lock()) me->loginDidSucceed();
      },
      [weak, withCaptcha, retry](const platform::Error& error) {
        auto me = weak.lock();
        if (!me) return;
        me->loggingIn_ = false;
        if (withCaptcha) {
          me->handleCaptchaLoginError(error);
        } else {
          me->handleLoginError(error, retry);
        }
      });
}

void KWLoginRememberViewController::showEmptyFieldsAlert() {
  presentErrorAlert("ky_alert_login_empty", true);
}

void KWLoginRememberViewController::loginDidSucceed() {
  loggingIn_ = false;
  hudHideInView(*view());
  // The root is rebuilt for the user; this screen leaves with the old root.
  launchKW();
}

void KWLoginRememberViewController::launchKW() {
  if (const auto services = kwHubProvider<KWLoginScreenServices>(stream())) services->launchKW();
}

void KWLoginRememberViewController::presentErrorAlert(const std::string& phraseKey, bool focusPassword) {
  auto alert = KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, phraseKey));
  auto weak = platform::weakSelf(this);
  alert->addOkButtonOnTap([weak, focusPassword] {
    auto me = weak.lock();
    if (me && focusPassword) me->passwordView_->becomeFirstResponder();
  });
  presentViewController(alert, true);
}

// --- Errors -------------------------------------------------------------------------------

void KWLoginRememberViewController::handleLoginError(const platform::Error& error, Retry retry) {
  hudHideInView(*view());
  // A login the login manager cancelled (a newer login, a logout) failed
  // nothing the user did: the screen is simply ready again.
  if (rx::isInterruptedError(error)) return;
  if (isTCPErrorOfErrorCode(error, kResultCaptchaNeeded)) {
    startCaptchaExchange(retry);
    return;
  }
  logLoginError(error);
  auto hub = stream();
  auto login = hub ? hub->manager<KWLoginManager>() : nullptr;
  if (login && login->showUIForSpecialLoginError(error)) return;
  presentErrorAlert(loginErrorMessageKey(error), true);
}

void KWLoginRememberViewController::handleCaptchaLoginError(const platform::Error& error) {
  hudHideInView(*view());
  if (rx::isInterruptedError(error)) return;
  if (isTCPErrorOfErrorCode(error, kResultCaptchaNeeded)) {
    // The captcha was wrong: a new one, on the captcha screen, which stays.
    auto alert =
        KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_signup_enter_valid_captcha"));
    std::weak_ptr<KWCaptchaViewController> captcha = captchaVC_;
    alert->addOkButtonOnTap([captcha] {
      if (auto c = captcha.lock()) c->refreshCaptcha();
    });
    if (captchaVC_) {
      captchaVC_->presentViewController(alert, true);
    } else {
      presentViewController(alert, true);
    }
    return;
  }
  if (auto* nav = navigationController()) nav->popToViewController(this, true);
  logLoginError(error);
  // Shown once the login screen is back in view.
  presentErrorAlert(loginErrorMessageKey(error), true);
}

void KWLoginRememberViewController::startCaptchaExchange(Retry retry) {
  captchaInvalidateSignal_.sendNext(rx::Unit());
  if (captchaVC_) {
    captchaVC_->refreshCaptcha();
  } else {
    captchaVC_ = KWViewController::make<KWCaptchaViewController>();
  }
  auto* nav = navigationController();
  if (!nav) {
    // Nowhere to show the captcha: say that the login failed rather than
    // leave the user with nothing.
    presentErrorAlert("ky_alert_login_failed", true);
    return;
  }
  auto weak = platform::weakSelf(this);
  captchaSubmissions_ = captchaVC_->submittedCaptcha()
                            .takeUntil(captchaInvalidateSignal_.signal())
                            .subscribe([weak, retry](KWCaptchaViewController* const&) {
                              if (auto me = weak.lock()) ((*me).*retry)();
                            });
  // Two plain logins answered with 105 at once must not stack the same
  // screen twice.
  const auto& stack = nav->viewControllers();
  if (std::find(stack.begin(), stack.end(), captchaVC_) == stack.end())
    nav->pushViewController(captchaVC_, true);
}

void KWLoginRememberViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  captchaVC_.reset();
}

// --- The other actions ------------------------------------------------------------------------

void KWLoginRememberViewController::didTapGuestLogin() {
  if (loggingIn_) return;
  if (const auto services = kwHubProvider<KWLoginScreenServices>(stream())) services->launchAsGuest();
}

void KWLoginRememberViewController::didTapSignup() {
  // Sign-up starts with the mobile number; its screen offers the e-mail
  // sign-up page as well.
  auto* nav = navigationController();
  if (!nav) return;
  KWModuleUserInfo info;
  info.fromFacebook = false;
  // The steps work with this screen's hub.
  if (auto hub = stream()) info.context = hub->screenContext();
  KWModuleRouter::factoryWithClass<KWSignUpMobileNumberFactory>(info)->wireframe()->showFromViewController(
      nav->shared());
}

void KWLoginRememberViewController::didTapForgotPassword() {
  auto hub = stream();
  if (!hub) return;
  auto page = KWViewController::make<KWWebViewController>(hub->screenContext());
  const auto services = kwHubProvider<KWLoginScreenServices>(hub);
  page->setLoadURL(services ? services->forgotPasswordURL() : std::string(), false);
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void KWLoginRememberViewController::didTapFBLogin() {
  if (loggingIn_) return;
  auto hub = stream();
  if (!hub) return;
  loggingIn_ = true;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  loginSubscription_ = loginWithFB(*hub).take(1).subscribe(
      [weak](const rx::Unit&) {
        auto me = weak.lock();
        if (!me) return;
        me->loggingIn_ = false;
        hudHideInView(*me->view());
        me->launchKW();
      },
      [weak](const platform::Error& error) {
        auto me = weak.lock();
        if (!me) return;
        me->loggingIn_ = false;
        hudHideInView(*me->view());
        if (isTCPErrorOfErrorCode(error, kLoginResultFacebookNotConnected)) {
          // No account has this identity yet: link one, make one, or go back.
          auto chooser = KWViewController::make<KWFBLoginChooseAccountViewController>(me->context_);
          chooser->setFromAuthorization(me->fromAuthorization_);
          if (auto* nav = me->navigationController()) nav->pushViewController(chooser, true);
          return;
        }
        // A cancelled Facebook sign-in included.
        me->presentErrorAlert("ky_alert_login_failed", false);
      });
}

void KWLoginRememberViewController::mobileViewDidTapCountryButton(KWLoginMobileView&) {
  auto picker = KWViewController::make<KWCallingCodeViewController>();
  picker->setDelegate(platform::sharedSelf(this));
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void KWLoginRememberViewController::callingCodeVCDidSelectCallingCode(KWCallingCodeViewController&,
                                                                      const KWCountryPhoneCodeItem& item) {
  // Only the next change of the number matches a remembered account.
  mobileView_->setItem(item);
}

void KWLoginRememberViewController::dismissAuthorization() {
  if (auto hub = stream()) {
    if (const auto& landing = hub->manager<KWLandingViewManager>()) landing->setCustomLandingBlock({});
  }
  if (const auto services = kwHubProvider<KWLoginScreenServices>(stream()))
    services->clearAuthorizationUserCancel();
}

void KWLoginRememberViewController::didLongPressView(platform::ui::GestureRecognizer& recognizer) {
  // The testers' screen is a stub in this configuration: nothing shows.
  (void)recognizer;
}

}  // namespace tolvan
