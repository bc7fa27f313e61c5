#pragma once
// The password step's screen: the password field, checked against the
// sign-up rules when typing pauses and when editing ends; Confirm, enabled
// only for a password that passed; the footer under it. Made alone (the
// testers' screen does), it checks but confirming sends nothing.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignUpMobilePasswordModuleProtocols.h"
#include "account/screens/signup/KWSignupCaptchaHandoff.h"
#include "account/screens/signup/KWSignupTextField.h"
#include "hub/KWScreenContext.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class AttributedString;
class Button;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWSignupPasswordTextField;
class KWSignUpMobilePasswordModulePresenter;

class KWSignUpMobilePasswordModuleViewController : public KWViewController,
                                                   public KWSignUpMobilePasswordModuleUserInterfaceProtocol,
                                                   public KWSignupTextFieldDelegate {
 public:
  static constexpr const char* kFieldID = "signup.password.field";
  static constexpr const char* kConfirmID = "signup.password.confirm";

  // The hub of the sign-up: its sign-up service and its pages.
  explicit KWSignUpMobilePasswordModuleViewController(KWScreenContext context)
      : context_(std::move(context)) {}
  ~KWSignUpMobilePasswordModuleViewController() override;
  std::string className() const override { return "KWSignUpMobilePasswordModuleViewController"; }
  void setPresenter(std::shared_ptr<KWSignUpMobilePasswordModulePresenter> p) { presenter_ = std::move(p); }

  const std::shared_ptr<KWSignupPasswordTextField>& passwordField() const { return passwordField_; }
  const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<platform::ui::Label>& termsLabel() const { return termsLabel_; }
  std::shared_ptr<class KWCaptchaViewController> captchaVC() const { return captcha_.screen(); }

  // The footer phrase cut at every "#": pieces alternate regular and lighter,
  // bold and primary, starting regular.
  platform::ui::AttributedString footerText(const std::string& phrase) const;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void viewHudShowLoadingInView() override;
  void viewHudHideInView() override;
  void showAlertViewWithErrorMessage(const std::string& text) override;
  void handleManualCaptcha() override;

  void textFieldDidChangeText(KWSignupTextField&, const std::string& text) override;
  void textFieldDidPauseEditing(KWSignupTextField& field) override { checkField(); }
  void textFieldDidEndEditing(KWSignupTextField& field) override { checkField(); }
  void refreshLayoutDuringAnimation() override;

 private:
  KWScreenContext context_;
  void checkField();
  void didTapConfirm();

  std::shared_ptr<KWSignUpMobilePasswordModulePresenter> presenter_;
  std::shared_ptr<KWSignupPasswordTextField> passwordField_;
  std::shared_ptr<platform::ui::Button> confirmButton_;
  std::shared_ptr<platform::ui::Label> termsLabel_;
  KWSignupCaptchaHandoff captcha_;
  rx::Subscription check_;
};

}  // namespace tolvan
