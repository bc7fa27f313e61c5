#pragma once
// The mobile-number step's work: the number check and the code request,
// both through the sign-up service. Answers reach the presenter only while
// both are alive.

#include <memory>

#include "account/screens/signup/KWSignUpMobileNumberModuleProtocols.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLoginManager;
class KWSignupManager;

class KWSignUpMobileNumberModuleInteractor
    : public KWSignUpMobileNumberModuleInteractorInputProtocol,
      public std::enable_shared_from_this<KWSignUpMobileNumberModuleInteractor> {
 public:
  void setManagerSignup(std::weak_ptr<KWSignupManager> m) { managerSignup_ = std::move(m); }
  void setManagerLogin(std::weak_ptr<KWLoginManager> m) { managerLogin_ = std::move(m); }
  void setPresenter(std::weak_ptr<KWSignUpMobileNumberModuleInteractorOutputProtocol> p) {
    presenter_ = std::move(p);
  }

  void requestOTPForMobileNumber(const std::string& number, const std::string& countryCode,
                                 const std::string& country, const std::optional<std::string>& captchaKey,
                                 const std::optional<std::string>& captchaText) override;
  void checkMobileNumberIsValid(const std::string& text) override;
  bool shouldCheckMobileNumberIsValid(const std::string& text) const override;

 private:
  std::weak_ptr<KWSignupManager> managerSignup_;
  std::weak_ptr<KWLoginManager> managerLogin_;  // not used by this step
  std::weak_ptr<KWSignUpMobileNumberModuleInteractorOutputProtocol> presenter_;
  rx::Subscription check_;
  rx::Subscription request_;
};

}  // namespace tolvan
