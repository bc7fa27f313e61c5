#pragma once
// The password step's work: the account created with the number, the code
// of the step before and the chosen password, then signed in, through the
// sign-up service. The login item keeps the password's digest for the
// login; the password itself is never logged.

#include <memory>

#include "account/screens/signup/KWSignUpMobilePasswordModuleProtocols.h"
#include "rx/Signal.h"

namespace tolvan {

class KWSignupManager;

class KWSignUpMobilePasswordModuleInteractor
    : public KWSignUpMobilePasswordModuleInteractorInputProtocol,
      public std::enable_shared_from_this<KWSignUpMobilePasswordModuleInteractor> {
 public:
  void setManagerSignup(std::weak_ptr<KWSignupManager> m) { managerSignup_ = std::move(m); }
  void setPresenter(std::weak_ptr<KWSignUpMobilePasswordModuleInteractorOutputProtocol> p) {
    presenter_ = std::move(p);
  }
  void setLoginItem(std::shared_ptr<KWMobileLoginItem> item) { loginItem_ = std::move(item); }

  void updatePassword(const std::string& password, const std::optional<std::string>& captchaText,
                      const std::optional<std::string>& captchaKey) override;
  std::shared_ptr<KWMobileLoginItem> loginItem() const override { return loginItem_; }

 private:
  std::weak_ptr<KWSignupManager> managerSignup_;
  std::weak_ptr<KWSignUpMobilePasswordModuleInteractorOutputProtocol> presenter_;
  std::shared_ptr<KWMobileLoginItem> loginItem_;
  rx::Subscription signup_;
};

}  // namespace tolvan
