/*
 * Sends the typed code, or asks for a new one, for the number in the shared login item. Both
 * methods work alike: one sign-up call, cut to its first value, reaches the presenter as nullopt
 * for success or as the error. Manager and presenter are held weakly, so something else must keep
 * them alive.
 */
#include "account/screens/signup/KWSignUpMobileOTPModuleInteractor.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/signup/KWSignupManager.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

void KWSignUpMobileOTPModuleInteractor::submitOTP(const std::string& code,
                                                  const std::optional<std::string>& captchaKey,
                                                  const std::optional<std::string>& captchaText) {
  // The callbacks hold the interactor weakly too, so a request still running does not keep a
  // closed step alive; its answer is dropped.
  std::weak_ptr<KWSignUpMobileOTPModuleInteractor> weak = platform::weakSelf(this);
  auto answer = [weak](const std::optional<platform::Error>& e) {
    auto self = weak.lock();
    auto p = self ? self->presenter_.lock() : nullptr;
    if (p) p->didFinishOTPWithError(e);
  };
  auto signup = managerSignup_.lock();
  if (!signup || !loginItem_) {
    // Code 0 in the manager's own domain matches none of the presenter's server codes, so the user
    // gets the unknown-error alert. This answer arrives before submitOTP returns.
    answer(platform::Error(KWSignupManager::kErrorDomain, 0));
    return;
  }
  // Stored before the request, because on success the presenter hands this same item to the
  // password page. A refused code stays in it until the next submit overwrites it.
  loginItem_->otpCode = code;
  submit_ = signup
                ->signupOTPWithMobileNumberOtp(loginItem_->mobileNumber, loginItem_->mobileCountryCode,
                                               loginItem_->mobileCountry, loginItem_->otpCode, captchaKey,
                                               captchaText)
                .take(1)
                .subscribe([answer](const rx::Unit&) { answer(std::nullopt); },
                           [answer](const platform::Error& e) { answer(e); });
}

void KWSignUpMobileOTPModuleInteractor::retryOTPCaptchaKey(const std::optional<std::string>& captchaKey,
                                                           const std::optional<std::string>& captchaText) {
  std::weak_ptr<KWSignUpMobileOTPModuleInteractor> weak = platform::weakSelf(this);
  auto answer = [weak](const std::optional<platform::Error>& e) {
    auto self = weak.lock();
    auto p = self ? self->presenter_.lock() : nullptr;
    if (p) p->didFinishRetryWithError(e);
  };
  auto signup = managerSignup_.lock();
  if (!signup || !loginItem_) {
    answer(platform::Error(KWSignupManager::kErrorDomain, 0));
    return;
  }
  retry_ = signup
               ->signupOTPWithMobileNumber(loginItem_->mobileNumber, loginItem_->mobileCountryCode,
                                           loginItem_->mobileCountry, captchaKey, captchaText)
               .take(1)
               .subscribe([answer](const rx::Unit&) { answer(std::nullopt); },
                          [answer](const platform::Error& e) { answer(e); });
}

}  // namespace tolvan
