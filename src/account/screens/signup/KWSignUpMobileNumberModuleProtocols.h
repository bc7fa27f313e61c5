/*
 * The presenter and the interactor know each other, and the presenter knows the screen, only
 * through these interfaces. A check or request leaves through the input interface and is answered
 * through the output interface, after which the presenter tells the screen what to show.
 */
#pragma once
// The roles of the mobile-number step: what its screen shows on the
// presenter's word, what the interactor does for the presenter, and what it
// answers.

#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace tolvan {

// A declaration is enough here, since the item is only passed by reference.
class KWCountryPhoneCodeItem;

class KWSignUpMobileNumberModuleUserInterfaceProtocol {
 public:
  virtual ~KWSignUpMobileNumberModuleUserInterfaceProtocol() = default;
  virtual void enableNextButton() = 0;
  virtual void disableNextButton() = 0;
  virtual void setCallingCodeItem(const KWCountryPhoneCodeItem& item) = 0;
  virtual void setMobileNumberFieldIsLoading() = 0;
  virtual void setMobileNumberFieldIsValid() = 0;
  virtual void setMobileNumberFieldIsIdle() = 0;
  virtual void setMobileNumberFieldError(const std::string& text) = 0;
  virtual void viewHudShowLoadingInView() = 0;
  virtual void viewHudHideInView() = 0;
  virtual void handleManualCaptcha() = 0;
  virtual void showAlertViewWithErrorMessage(const std::string& text) = 0;
  // The calling code followed by the typed number.
  virtual std::string mobileNumberText() const = 0;
};

class KWSignUpMobileNumberModuleInteractorInputProtocol {
 public:
  virtual ~KWSignUpMobileNumberModuleInteractorInputProtocol() = default;
  // The captcha pair is empty after a plain tap on Next and filled when the request is repeated
  // from the captcha screen.
  virtual void requestOTPForMobileNumber(const std::string& number, const std::string& countryCode,
                                         const std::string& country,
                                         const std::optional<std::string>& captchaKey,
                                         const std::optional<std::string>& captchaText) = 0;
  virtual void checkMobileNumberIsValid(const std::string& text) = 0;
  // Decides only whether a check is worth starting; it gives no verdict on the number.
  virtual bool shouldCheckMobileNumberIsValid(const std::string& text) const = 0;
};

class KWSignUpMobileNumberModuleInteractorOutputProtocol {
 public:
  virtual ~KWSignUpMobileNumberModuleInteractorOutputProtocol() = default;
  // The presenter accepts the number only when valid is true and error is empty.
  virtual void mobileNumberIsValid(bool valid, const std::optional<platform::Error>& error) = 0;
  // Number, calling code and country are those of the request, not what the field holds by now.
  virtual void responseOTPForMobileNumber(const std::string& number, const std::string& countryCode,
                                          const std::string& country,
                                          const std::optional<platform::Error>& error) = 0;
};

}  // namespace tolvan
