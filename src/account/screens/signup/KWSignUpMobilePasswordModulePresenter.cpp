#include "account/screens/signup/KWSignUpMobilePasswordModulePresenter.h"

#include "account/screens/signup/KWSignUpMobilePasswordModuleWireframe.h"
#include "ui/KWScreenLooks.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {
bool signUpMobilePasswordModulePresenterServerCode(const std::optional<platform::Error>& e,
                                                   std::initializer_list<int> codes) {
  if (!e || e->domain() != kKWServerErrorDomain) return false;
  for (int c : codes)
    if (e->code() == c) return true;
  return false;
}
}  // namespace

void KWSignUpMobilePasswordModulePresenter::didTapNextButtonWithPassword(
    const std::string& password, const std::optional<std::string>& captchaText,
    const std::optional<std::string>& captchaKey) {
  if (auto ui = userInterface_.lock()) ui->viewHudShowLoadingInView();
  if (interactor_) interactor_->updatePassword(password, captchaText, captchaKey);
}

void KWSignUpMobilePasswordModulePresenter::didUpdatePassword(const std::string&,
                                                              const std::optional<platform::Error>& error) {
  auto ui = userInterface_.lock();
  if (!ui) return;
  ui->viewHudHideInView();
  if (!error) {
    if (wireframe_ && interactor_)
      wireframe_->navigateToNewAccountPageWithLoginItem(interactor_->loginItem());
  } else if (signUpMobilePasswordModulePresenterServerCode(error, {11, 12})) {
    ui->handleManualCaptcha();
  } else if (signUpMobilePasswordModulePresenterServerCode(error, {203})) {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_error_expired_otp"));
  } else if (signUpMobilePasswordModulePresenterServerCode(error, {202})) {
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_error_invalid_password"));
  } else {
    // Left silent by the step's design; a failure must not look like nothing happened.
    ui->showAlertViewWithErrorMessage(phraseOf("ky_signup_unknown_error"));
  }
}

std::string KWSignUpMobilePasswordModulePresenter::phraseOf(std::string_view key) const {
  return wireframe_ ? kwPhraseOf(wireframe_->context(), key) : kwPhraseOf(KWScreenContext(), key);
}

}  // namespace tolvan
