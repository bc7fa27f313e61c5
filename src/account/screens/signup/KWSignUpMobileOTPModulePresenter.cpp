/*
 * Turns taps into interactor requests and their answers into what the screen shows next. A request
 * puts the loading hud up and its answer takes it down; success leads on, and a failure ends in a
 * captcha or an alert. The screen is held weakly, and an answer that finds it gone is dropped,
 * navigation included.
 */
#include "account/screens/signup/KWSignUpMobileOTPModulePresenter.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleWireframe.h"
#include "ui/KWScreenLooks.h"
#include "util/KWErrorUtility.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

namespace {
// The domain is compared before the number, since other domains can use the same numbers: 14 is
// the send limit only when the server says so.
bool serverCode(const std::optional<platform::Error>& e, std::initializer_list<int> codes) {
  if (!e || e->domain() != kKWServerErrorDomain) return false;
  for (int c : codes)
    if (e->code() == c) return true;
  return false;
}
}  // namespace

void KWSignUpMobileOTPModulePresenter::viewDidLoad() {
  auto ui = userInterface_.lock();
  if (!ui) return;
  auto item = interactor_ ? interactor_->loginItem() : nullptr;
  if (item) {
    // With country code 65 and number 81234567 the text ends in ": +65 81234567".
    ui->setMobileNumberOTPInputText(formatPhrase(
        "%@: +%@ %@", {phraseOf("ky_label_enter_otp"), item->mobileCountryCode, item->mobileNumber}));
  }
  ui->enableConfirmButton(false);
}

void KWSignUpMobileOTPModulePresenter::didTapNextButtonWithCode(
    const std::string& code, const std::optional<std::string>& captchaKey,
    const std::optional<std::string>& captchaText) {
  // The hud goes up before the request, because the interactor answers at once when it has no
  // manager or item. In the other order that answer would hide the hud first and it would then
  // stay up.
  if (auto ui = userInterface_.lock()) ui->viewHudShowLoadingInView();
  if (interactor_) interactor_->submitOTP(code, captchaKey, captchaText);
}

void KWSignUpMobileOTPModulePresenter::didTapRetryButtonCaptchaKey(
    const std::optional<std::string>& captchaKey, const std::optional<std::string>& captchaText) {
  if (auto ui = userInterface_.lock()) ui->viewHudShowLoadingInView();
  if (interactor_) interactor_->retryOTPCaptchaKey(captchaKey, captchaText);
}

void KWSignUpMobileOTPModulePresenter::didFinishOTPWithError(const std::optional<platform::Error>& error) {
  auto ui = userInterface_.lock();
  if (!ui) return;
  ui->viewHudHideInView();
  if (!error) {
    if (wireframe_ && interactor_) wireframe_->navigateToPasswordPage(interactor_->loginItem());
  } else if (serverCode(error, {11, 12})) {
    ui->handleManualCaptchaForOTP();
  } else if (serverCode(error, {14})) {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_error_otp_send_limit"));
  } else if (serverCode(error, {15})) {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_error_invalid_otp"));
  } else if (serverCode(error, {203})) {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_error_expired_otp"));
  } else {
    // Left silent by the step's design; a failure must not look like nothing happened.
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_unknown_error"));
  }
}

void KWSignUpMobileOTPModulePresenter::didFinishRetryWithError(const std::optional<platform::Error>& error) {
  auto ui = userInterface_.lock();
  if (!ui) return;
  ui->viewHudHideInView();
  // A resend that worked closes the captcha and starts the full wait again, counted from this
  // answer and not from the tap.
  if (!error) {
    ui->hideCaptchaIfNeeded();
    ui->setUpResendTimer();
  } else if (serverCode(error, {11, 12})) {
    ui->handleManualCaptchaForRetry();
  } else if (serverCode(error, {14})) {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_error_otp_send_limit"));
  } else {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_unknown_error"));
  }
}

std::string KWSignUpMobileOTPModulePresenter::phraseOf(std::string_view key) const {
  return wireframe_ ? kwPhraseOf(wireframe_->context(), key) : kwPhraseOf(KWScreenContext(), key);
}

}  // namespace tolvan
