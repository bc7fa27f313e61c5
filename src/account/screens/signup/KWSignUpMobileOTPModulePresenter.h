#pragma once
// The one-time-code step's decisions: the explanation, and what a code check
// or a resend ends in (the password step, a captcha, an alert or nothing).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/screens/signup/KWSignUpMobileOTPModuleProtocols.h"

namespace tolvan {

class KWSignUpMobileOTPModuleWireframe;

class KWSignUpMobileOTPModulePresenter : public KWSignUpMobileOTPModuleInteractorOutputProtocol {
 public:
  void setInteractor(std::shared_ptr<KWSignUpMobileOTPModuleInteractorInputProtocol> i) {
    interactor_ = std::move(i);
  }
  const std::shared_ptr<KWSignUpMobileOTPModuleInteractorInputProtocol>& interactor() const {
    return interactor_;
  }
  void setUserInterface(std::weak_ptr<KWSignUpMobileOTPModuleUserInterfaceProtocol> ui) {
    userInterface_ = std::move(ui);
  }
  void setWireframe(std::shared_ptr<KWSignUpMobileOTPModuleWireframe> w) { wireframe_ = std::move(w); }
  const std::shared_ptr<KWSignUpMobileOTPModuleWireframe>& wireframe() const { return wireframe_; }
  void releaseWireframe() { wireframe_.reset(); }

  void viewDidLoad();
  void didTapNextButtonWithCode(const std::string& code,
                                const std::optional<std::string>& captchaKey = std::nullopt,
                                const std::optional<std::string>& captchaText = std::nullopt);
  void didTapRetryButtonCaptchaKey(const std::optional<std::string>& captchaKey,
                                   const std::optional<std::string>& captchaText);

  void didFinishRetryWithError(const std::optional<platform::Error>& error) override;
  void didFinishOTPWithError(const std::optional<platform::Error>& error) override;

 private:
  // The phrase of the key in the language of the step's hub (through its
  // wireframe; the app's once the wireframe is released).
  std::string phraseOf(std::string_view key) const;
  std::shared_ptr<KWSignUpMobileOTPModuleInteractorInputProtocol> interactor_;
  std::weak_ptr<KWSignUpMobileOTPModuleUserInterfaceProtocol> userInterface_;
  std::shared_ptr<KWSignUpMobileOTPModuleWireframe> wireframe_;
};

}  // namespace tolvan
