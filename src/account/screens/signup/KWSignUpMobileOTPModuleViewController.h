#pragma once
// The one-time-code step's screen: where the code went, the code field,
// Confirm, and the resend line whose button waits out a 60-second countdown
// on the injectable clock.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignUpMobileOTPModuleProtocols.h"
#include "account/screens/signup/KWSignupCaptchaHandoff.h"
#include "account/screens/signup/KWSignupTextField.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWCaptchaViewController;
class KWSignUpMobileOTPModulePresenter;

class KWSignUpMobileOTPModuleViewController : public KWViewController,
                                              public KWSignUpMobileOTPModuleUserInterfaceProtocol,
                                              public KWSignupTextFieldDelegate {
 public:
  static constexpr const char* kFieldID = "signup.otp.field";
  static constexpr const char* kConfirmID = "signup.otp.confirm";
  static constexpr const char* kResendID = "signup.otp.resend";
  static constexpr double kResendSeconds = 60;

  ~KWSignUpMobileOTPModuleViewController() override;
  std::string className() const override { return "KWSignUpMobileOTPModuleViewController"; }
  void setPresenter(std::shared_ptr<KWSignUpMobileOTPModulePresenter> p) { presenter_ = std::move(p); }

  const std::shared_ptr<platform::ui::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<KWSignupTextField>& textField() const { return textField_; }
  const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
  const std::shared_ptr<platform::ui::Button>& retryButton() const { return retryButton_; }
  double resendDisabledTime() const { return resendDisabledTime_; }
  std::shared_ptr<KWCaptchaViewController> captchaVC() const { return captcha_.screen(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void setMobileNumberOTPInputText(const std::string& text) override;
  void enableConfirmButton(bool enable) override;
  void enableRetryButton(bool enable) override;
  void viewHudShowLoadingInView() override;
  void viewHudHideInView() override;
  void setUpResendTimer() override;
  void hideCaptchaIfNeeded() override;
  void showAlertViewWithErrorMessage(const std::string& text) override;
  void handleManualCaptchaForOTP() override;
  void handleManualCaptchaForRetry() override;

  void textFieldDidChangeText(KWSignupTextField&, const std::string& text) override;

 private:
  void updateResendButton();
  void didTapNext();
  void didTapRetry();
  void openCaptcha(bool forConfirm);

  std::shared_ptr<KWSignUpMobileOTPModulePresenter> presenter_;
  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<KWSignupTextField> textField_;
  std::shared_ptr<platform::ui::Button> nextButton_;
  std::shared_ptr<platform::ui::Label> retryLabel_;
  std::shared_ptr<platform::ui::Button> retryButton_;
  double resendDisabledTime_ = 0;
  bool tickScheduled_ = false;
  KWSignupCaptchaHandoff captcha_;
};

}  // namespace tolvan
