#include "account/screens/signup/KWSignUpMobilePasswordModuleInteractor.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/signup/KWSignupManager.h"
#include "net/KWLoginToken.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

void KWSignUpMobilePasswordModuleInteractor::updatePassword(const std::string& password,
                                                            const std::optional<std::string>& captchaText,
                                                            const std::optional<std::string>& captchaKey) {
  std::weak_ptr<KWSignUpMobilePasswordModuleInteractor> weak = platform::weakSelf(this);
  auto answer = [weak, password](const std::optional<platform::Error>& e) {
    auto self = weak.lock();
    auto p = self ? self->presenter_.lock() : nullptr;
    if (p) p->didUpdatePassword(password, e);
  };
  auto signup = managerSignup_.lock();
  if (!signup || !loginItem_) {
    answer(platform::Error(KWSignupManager::kErrorDomain, 0));
    return;
  }
  // The login that follows the sign-up sends the digest, as every password login does.
  loginItem_->password = platform::md5Hex(password);
  signup_ = signup
                ->signupOTPWithMobileNumberOtpPassword(
                    loginItem_->mobileNumber, loginItem_->mobileCountryCode, loginItem_->mobileCountry,
                    loginItem_->otpCode, password, captchaKey, captchaText)
                .take(1)
                .subscribe([answer](const std::shared_ptr<KWLoginToken>&) { answer(std::nullopt); },
                           [answer](const platform::Error& e) { answer(e); });
}

}  // namespace tolvan
