#pragma once
// The mobile-number step's decisions: when the number is checked while the
// user types, which phrase an error shows, and what follows the code
// request (the code step, a captcha, or an alert).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account/screens/signup/KWSignUpMobileNumberModuleProtocols.h"

namespace tolvan {

class KWSignUpMobileNumberModuleWireframe;

class KWSignUpMobileNumberModulePresenter : public KWSignUpMobileNumberModuleInteractorOutputProtocol {
 public:
  void setInteractor(std::shared_ptr<KWSignUpMobileNumberModuleInteractorInputProtocol> i) {
    interactor_ = std::move(i);
  }
  const std::shared_ptr<KWSignUpMobileNumberModuleInteractorInputProtocol>& interactor() const {
    return interactor_;
  }
  void setUserInterface(std::weak_ptr<KWSignUpMobileNumberModuleUserInterfaceProtocol> ui) {
    userInterface_ = std::move(ui);
  }
  void setWireframe(std::shared_ptr<KWSignUpMobileNumberModuleWireframe> w) { wireframe_ = std::move(w); }
  const std::shared_ptr<KWSignUpMobileNumberModuleWireframe>& wireframe() const { return wireframe_; }

  // --- From the screen ---------------------------------------------------------------
  void didTapCallingCode();
  void didChooseCallingCode();
  void didTapNextButtonWithMobileNumber(const std::string& number, const std::string& countryCode,
                                        const std::string& country,
                                        const std::optional<std::string>& captchaKey,
                                        const std::optional<std::string>& captchaText);
  void textFieldDidChangeText(const std::string& text);
  void textFieldDidPauseEditing(const std::string& text);
  void textFieldDidEndEditing(const std::string& text);
  // The phrase the field shows for a failed check.
  std::string errorTextFromError(const platform::Error& error) const;

  // --- From the interactor -------------------------------------------------------------
  void mobileNumberIsValid(bool valid, const std::optional<platform::Error>& error) override;
  void responseOTPForMobileNumber(const std::string& number, const std::string& countryCode,
                                  const std::string& country,
                                  const std::optional<platform::Error>& error) override;

  // The wireframe's release ends the cycle screen → presenter → wireframe.
  void releaseWireframe() { wireframe_.reset(); }

 private:
  // The phrase of the key in the language of the step's hub (through its
  // wireframe; the app's once the wireframe is released).
  std::string phraseOf(std::string_view key) const;
  void check(const std::string& text, bool lengthTest);

  std::shared_ptr<KWSignUpMobileNumberModuleInteractorInputProtocol> interactor_;
  std::weak_ptr<KWSignUpMobileNumberModuleUserInterfaceProtocol> userInterface_;
  std::shared_ptr<KWSignUpMobileNumberModuleWireframe> wireframe_;
  // The text of the check in flight; its answer is dropped once the field
  // holds other text (a newer check follows the newer text).
  std::optional<std::string> checkingText_;
  bool checkIsStale_ = false;
};

}  // namespace tolvan
