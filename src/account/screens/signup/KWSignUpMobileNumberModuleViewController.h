/*
 * Declares the screen that stands between the widgets and the presenter: events go to the
 * presenter, and its decisions come back through the user-interface protocol. The screen owns the
 * presenter, which refers back to it weakly, so the screen's end also ends the module. The widgets
 * are created in viewDidLoad, and the calls that change them rely on that having run.
 */
#pragma once
// The first sign-up step's screen: the mobile number behind the calling-code
// button, checked while the user types; Next asks for a one-time code, with
// the captcha screen in between when the service demands one; below, the
// terms and (unless the sign-up began from Facebook) the e-mail sign-up.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignUpMobileNumberModuleProtocols.h"
#include "account/screens/signup/KWSignupCaptchaHandoff.h"
#include "account/screens/signup/KWSignupPhoneTextField.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWCaptchaViewController;
class KWSignUpMobileNumberModulePresenter;

class KWSignUpMobileNumberModuleViewController : public KWViewController,
                                                 public KWSignUpMobileNumberModuleUserInterfaceProtocol,
                                                 public KWSignupTextFieldDelegate,
                                                 public KWSignupPhoneTextFieldDelegate {
 public:
  // Set in viewDidLoad as the accessibility identifiers of the field and the two buttons; anything
  // that looks the widgets up by identifier depends on these values.
  static constexpr const char* kFieldID = "signup.mobile.field";
  static constexpr const char* kNextID = "signup.mobile.next";
  static constexpr const char* kEmailID = "signup.mobile.email";

  // The hub of the sign-up: its sign-up service and its pages.
  explicit KWSignUpMobileNumberModuleViewController(KWScreenContext context) : context_(std::move(context)) {}
  // Defined in the source file because it calls the presenter, whose type is only declared here.
  ~KWSignUpMobileNumberModuleViewController() override;
  std::string className() const override { return "KWSignUpMobileNumberModuleViewController"; }

  // This is the strong side of the pair; the presenter's weak reference back is set separately,
  // through its setUserInterface.
  void setPresenter(std::shared_ptr<KWSignUpMobileNumberModulePresenter> p) { presenter_ = std::move(p); }
  // May be called before or after the view is loaded: an early value is stored and applied at the
  // end of viewDidLoad.
  void setEnableEmailSignup(bool enable);
  bool enableEmailSignup() const { return enableEmailSignup_; }

  // This pointer and the four view getters after it are null until viewDidLoad has run.
  const std::shared_ptr<KWSignupPhoneTextField>& textField() const { return textField_; }
  const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
  const std::shared_ptr<platform::ui::Label>& privacyLabel() const { return privacyLabel_; }
  const std::shared_ptr<platform::ui::View>& dividerView() const { return dividerView_; }
  const std::shared_ptr<platform::ui::Button>& emailButton() const { return emailButton_; }
  std::shared_ptr<KWCaptchaViewController> captchaVC() const { return captcha_.screen(); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // --- What the presenter asks ---------------------------------------------------------
  void enableNextButton() override;
  // Like the field-state calls below, it uses its widget without a null test, so the view must be
  // loaded first.
  void disableNextButton() override;
  void setCallingCodeItem(const KWCountryPhoneCodeItem& item) override;
  void setMobileNumberFieldIsLoading() override;
  void setMobileNumberFieldIsValid() override;
  void setMobileNumberFieldIsIdle() override;
  void setMobileNumberFieldError(const std::string& text) override;
  void viewHudShowLoadingInView() override;
  void viewHudHideInView() override;
  void handleManualCaptcha() override;
  void showAlertViewWithErrorMessage(const std::string& text) override;
  std::string mobileNumberText() const override;

  // --- The field's events -----------------------------------------------------------------
  void textFieldDidChangeText(KWSignupTextField&, const std::string& text) override;
  void textFieldDidPauseEditing(KWSignupTextField&) override;
  void textFieldDidEndEditing(KWSignupTextField&) override;
  // Lays the view out immediately instead of waiting for the next pass.
  void refreshLayoutDuringAnimation() override;
  void textFieldDidTapCallingCode(KWSignupPhoneTextField&) override;

 private:
  // Gives phrases, theme and services; the hub behind it has to be locked before use and may be
  // gone.
  KWScreenContext context_;
  void configureTOSLabel();
  void didTapNextButton();
  void didTapEmailRegister();

  // Null until setPresenter is called; the event handlers and the destructor test for that.
  std::shared_ptr<KWSignUpMobileNumberModulePresenter> presenter_;
  std::shared_ptr<KWSignupPhoneTextField> textField_;
  std::shared_ptr<platform::ui::Button> nextButton_;
  std::shared_ptr<platform::ui::Label> privacyLabel_;
  std::shared_ptr<platform::ui::View> dividerView_;
  std::shared_ptr<platform::ui::Button> emailButton_;
  // Handles the captcha round: it demands the screen, hides that screen's HUD and takes the error
  // alerts.
  KWSignupCaptchaHandoff captcha_;
  // Shown by default; the divider's visibility follows from this flag too.
  bool enableEmailSignup_ = true;
};

}  // namespace tolvan
