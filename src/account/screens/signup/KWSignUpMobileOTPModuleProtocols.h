/*
 * Abstract roles that let the step's presenter, screen and interactor work together without
 * knowing each other's classes. The presenter drives the first two interfaces and implements the
 * third, through which the interactor reports back.
 */
#pragma once
// The roles of the one-time-code step.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace tolvan {

struct KWMobileLoginItem;

class KWSignUpMobileOTPModuleUserInterfaceProtocol {
 public:
  virtual ~KWSignUpMobileOTPModuleUserInterfaceProtocol() = default;
  virtual void setMobileNumberOTPInputText(const std::string& text) = 0;
  virtual void enableConfirmButton(bool enable) = 0;
  virtual void enableRetryButton(bool enable) = 0;
  virtual void viewHudShowLoadingInView() = 0;
  virtual void viewHudHideInView() = 0;
  virtual void setUpResendTimer() = 0;
  virtual void hideCaptchaIfNeeded() = 0;
  virtual void showAlertViewWithErrorMessage(const std::string& text) = 0;
  virtual void handleManualCaptchaForOTP() = 0;
  virtual void handleManualCaptchaForRetry() = 0;
};

class KWSignUpMobileOTPModuleInteractorInputProtocol {
 public:
  virtual ~KWSignUpMobileOTPModuleInteractorInputProtocol() = default;
  virtual void submitOTP(const std::string& code, const std::optional<std::string>& captchaKey,
                         const std::optional<std::string>& captchaText) = 0;
  virtual void retryOTPCaptchaKey(const std::optional<std::string>& captchaKey,
                                  const std::optional<std::string>& captchaText) = 0;
  // The item itself, shared and not copied, so a code stored by submitOTP is seen by whoever holds
  // it. It can be null, and the presenter checks for that.
  virtual std::shared_ptr<KWMobileLoginItem> loginItem() const = 0;
};

class KWSignUpMobileOTPModuleInteractorOutputProtocol {
 public:
  virtual ~KWSignUpMobileOTPModuleInteractorOutputProtocol() = default;
  // No error means success, here and in didFinishOTPWithError. Each is the answer to one kind of
  // request, so the presenter knows which captcha to ask for.
  virtual void didFinishRetryWithError(const std::optional<platform::Error>& error) = 0;
  virtual void didFinishOTPWithError(const std::optional<platform::Error>& error) = 0;
};

}  // namespace tolvan
