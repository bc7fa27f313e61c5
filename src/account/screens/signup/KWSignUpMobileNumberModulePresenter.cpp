/*
 * Turns field events and service answers into what the screen shows. Typing disables Next at once;
 * a pause or the end of editing may start a check, whose answer either enables Next or puts an
 * error text under the number. A tap on Next sends the code request, and its answer leads to the
 * code page, the captcha or an alert. The screen is held weakly, so answers that come after it has
 * gone change nothing.
 */
#include "account/screens/signup/KWSignUpMobileNumberModulePresenter.h"

#include <utility>

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleWireframe.h"
#include "account/signup/KWSignupManager.h"
#include "ui/KWScreenLooks.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {
constexpr int kServerInvalidPhone = 10;
constexpr int kServerCaptchaRequired = 11;
constexpr int kServerCaptchaWrong = 12;
constexpr int kServerMobileExists = 13;
constexpr int kServerOTPSendLimit = 14;
constexpr int kServerMobileRegistered = 204;

bool isServer(const platform::Error& e) {
  return e.domain() == kKWServerErrorDomain;
}
}  // namespace

void KWSignUpMobileNumberModulePresenter::didTapCallingCode() {
  if (wireframe_) wireframe_->navigateToCallingCodePage();
}

// The checked text includes the calling code, so a new code makes a different number. It goes
// through the same path as a pause in typing, length test included.
void KWSignUpMobileNumberModulePresenter::didChooseCallingCode() {
  if (auto ui = userInterface_.lock()) textFieldDidPauseEditing(ui->mobileNumberText());
}

void KWSignUpMobileNumberModulePresenter::didTapNextButtonWithMobileNumber(
    const std::string& number, const std::string& countryCode, const std::string& country,
    const std::optional<std::string>& captchaKey, const std::optional<std::string>& captchaText) {
  // The HUD must go up before the request: with no service the interactor answers inside the call,
  // and that answer hides the HUD again.
  if (auto ui = userInterface_.lock()) ui->viewHudShowLoadingInView();
  if (interactor_)
    interactor_->requestOTPForMobileNumber(number, countryCode, country, captchaKey, captchaText);
}

void KWSignUpMobileNumberModulePresenter::textFieldDidChangeText(const std::string& text) {
  // The mark stays even if the user types back to the checked text; only the answer or a new check
  // clears it.
  if (checkingText_ && *checkingText_ != text) checkIsStale_ = true;
  if (auto ui = userInterface_.lock()) ui->disableNextButton();
}

void KWSignUpMobileNumberModulePresenter::textFieldDidPauseEditing(const std::string& text) {
  check(text, true);
}
void KWSignUpMobileNumberModulePresenter::textFieldDidEndEditing(const std::string& text) {
  check(text, false);
}

// With lengthTest the interactor first decides whether the text is worth checking, as after a
// pause. Without it, at the end of editing, any non-empty text is checked.
void KWSignUpMobileNumberModulePresenter::check(const std::string& text, bool lengthTest) {
  auto ui = userInterface_.lock();
  if (!ui || !interactor_) return;
  if (!text.empty() && (!lengthTest || interactor_->shouldCheckMobileNumberIsValid(text))) {
    ui->setMobileNumberFieldIsLoading();
    // Recorded before the call, because the answer clears both fields; set afterwards, an answer
    // given within the call would leave a finished check marked as running.
    checkingText_ = text;
    checkIsStale_ = false;
    interactor_->checkMobileNumberIsValid(text);
  } else {
    ui->setMobileNumberFieldIsIdle();
    ui->disableNextButton();
  }
}

// A code counts only together with its domain: server code 204 gives the mobile-exists phrase,
// while 204 from a domain not tested here keeps the unknown-error phrase.
std::string KWSignUpMobileNumberModulePresenter::errorTextFromError(const platform::Error& error) const {
  const char* key = "ky_signup_unknown_error";
  if (error.domain() == KWSignupManager::kErrorDomain) {
    if (error.code() == KWSignupManager::kErrorMalformedNumber) key = "ky_signup_enter_valid_phone";
    if (error.code() == KWSignupManager::kErrorPasswordRule) key = "ky_signup_enter_valid_password";
  } else if (isServer(error)) {
    if (error.code() == kServerInvalidPhone) key = "ky_signup_enter_valid_phone";
    if (error.code() == kServerMobileExists || error.code() == kServerMobileRegistered)
      key = "ky_signup_error_mobile_exists";
  }
  return phraseOf(key);
}

void KWSignUpMobileNumberModulePresenter::mobileNumberIsValid(bool valid,
                                                              const std::optional<platform::Error>& error) {
  // Both fields are reset before the early return, so a dropped answer leaves nothing behind for
  // the next check.
  const bool stale = std::exchange(checkIsStale_, false);
  checkingText_.reset();
  // The answer for text the user has changed since: it says nothing of what
  // the field holds now.
  if (stale) return;
  auto ui = userInterface_.lock();
  if (!ui) return;
  if (valid && !error) {
    ui->setMobileNumberFieldIsValid();
    ui->enableNextButton();
  } else {
    // An invalid answer may come without an error; code 0 of the sign-up domain then stands in, so
    // there is still something to choose a phrase by.
    ui->setMobileNumberFieldError(
        errorTextFromError(error.value_or(platform::Error(KWSignupManager::kErrorDomain, 0))));
    ui->disableNextButton();
  }
}

void KWSignUpMobileNumberModulePresenter::responseOTPForMobileNumber(
    const std::string& number, const std::string& countryCode, const std::string& country,
    const std::optional<platform::Error>& error) {
  auto ui = userInterface_.lock();
  if (!ui) return;
  // Hidden before the outcome is examined, so none of the branches below can leave it showing.
  ui->viewHudHideInView();
  auto item = std::make_shared<KWMobileLoginItem>();
  item->mobileNumber = number;
  item->mobileCountryCode = countryCode;
  item->mobileCountry = country;
  if (!error) {
    if (wireframe_) wireframe_->navigateToOTPPageWithLoginItem(item);
    return;
  }
  // A missing and a wrong captcha take the same path, so a failed attempt leads to another demand.
  if (isServer(*error) && (error->code() == kServerCaptchaRequired || error->code() == kServerCaptchaWrong)) {
    ui->handleManualCaptcha();
    return;
  }
  const char* key = "ky_signup_unknown_error";
  if (isServer(*error) && error->code() == kServerMobileExists) key = "ky_signup_error_mobile_exists";
  if (isServer(*error) && error->code() == kServerOTPSendLimit) key = "ky_signup_error_otp_send_limit";
  ui->showAlertViewWithErrorMessage(phraseOf(key));
}

std::string KWSignUpMobileNumberModulePresenter::phraseOf(std::string_view key) const {
  return wireframe_ ? kwPhraseOf(wireframe_->context(), key) : kwPhraseOf(KWScreenContext(), key);
}

}  // namespace tolvan
