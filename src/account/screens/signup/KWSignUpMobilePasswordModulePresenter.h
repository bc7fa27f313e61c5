#pragma once
// The password step's decisions: what creating the account ends in (the
// new-account step, a captcha, an alert or nothing).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/screens/signup/KWSignUpMobilePasswordModuleProtocols.h"

namespace tolvan {

class KWSignUpMobilePasswordModuleWireframe;

class KWSignUpMobilePasswordModulePresenter : public KWSignUpMobilePasswordModuleInteractorOutputProtocol {
 public:
  void setInteractor(std::shared_ptr<KWSignUpMobilePasswordModuleInteractorInputProtocol> i) {
    interactor_ = std::move(i);
  }
  void setUserInterface(std::weak_ptr<KWSignUpMobilePasswordModuleUserInterfaceProtocol> ui) {
    userInterface_ = std::move(ui);
  }
  void setWireframe(std::shared_ptr<KWSignUpMobilePasswordModuleWireframe> w) { wireframe_ = std::move(w); }
  void releaseWireframe() { wireframe_.reset(); }

  void didTapNextButtonWithPassword(const std::string& password,
                                    const std::optional<std::string>& captchaText = std::nullopt,
                                    const std::optional<std::string>& captchaKey = std::nullopt);
  void didUpdatePassword(const std::string& password, const std::optional<platform::Error>& error) override;

 private:
  // The phrase of the key in the language of the step's hub (through its
  // wireframe; the app's once the wireframe is released).
  std::string phraseOf(std::string_view key) const;
  std::shared_ptr<KWSignUpMobilePasswordModuleInteractorInputProtocol> interactor_;
  std::weak_ptr<KWSignUpMobilePasswordModuleUserInterfaceProtocol> userInterface_;
  std::shared_ptr<KWSignUpMobilePasswordModuleWireframe> wireframe_;
};

}  // namespace tolvan
