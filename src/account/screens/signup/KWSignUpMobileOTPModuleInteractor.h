#pragma once
// The one-time-code step's work: the code check and a resend, through the
// sign-up service, with the shared login item. The code is kept in the item
// for the password step and never logged.

#include <memory>

#include "account/screens/signup/KWSignUpMobileOTPModuleProtocols.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLoginManager;
class KWSignupManager;

class KWSignUpMobileOTPModuleInteractor
    : public KWSignUpMobileOTPModuleInteractorInputProtocol,
      public std::enable_shared_from_this<KWSignUpMobileOTPModuleInteractor> {
 public:
  void setManagerSignup(std::weak_ptr<KWSignupManager> m) { managerSignup_ = std::move(m); }
  void setManagerLogin(std::weak_ptr<KWLoginManager> m) { managerLogin_ = std::move(m); }
  void setPresenter(std::weak_ptr<KWSignUpMobileOTPModuleInteractorOutputProtocol> p) {
    presenter_ = std::move(p);
  }
  void setLoginItem(std::shared_ptr<KWMobileLoginItem> item) { loginItem_ = std::move(item); }

  void submitOTP(const std::string& code, const std::optional<std::string>& captchaKey,
                 const std::optional<std::string>& captchaText) override;
  void retryOTPCaptchaKey(const std::optional<std::string>& captchaKey,
                          const std::optional<std::string>& captchaText) override;
  std::shared_ptr<KWMobileLoginItem> loginItem() const override { return loginItem_; }

 private:
  std::weak_ptr<KWSignupManager> managerSignup_;
  std::weak_ptr<KWLoginManager> managerLogin_;
  std::weak_ptr<KWSignUpMobileOTPModuleInteractorOutputProtocol> presenter_;
  std::shared_ptr<KWMobileLoginItem> loginItem_;
  rx::Subscription submit_;
  rx::Subscription retry_;
};

}  // namespace tolvan
