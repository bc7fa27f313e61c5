#pragma once
// Shows the mobile-number step and leaves it: the calling-code picker, and
// the one-time-code step with the login item built here. The screen owns
// the module (screen → presenter → wireframe); the wireframe knows the
// screen weakly, so the module goes with its screen.

#include <memory>
#include <utility>

#include "account/screens/signup/KWCallingCodeViewController.h"
#include "account/screens/signup/KWModuleRouter.h"

namespace tolvan {

struct KWMobileLoginItem;
class KWSignUpMobileNumberModulePresenter;
class KWSignUpMobileNumberModuleViewController;

class KWSignUpMobileNumberModuleWireframe
    : public KWModuleWireframeProtocol,
      public KWCallingCodeViewControllerDelegate,
      public std::enable_shared_from_this<KWSignUpMobileNumberModuleWireframe> {
 public:
  explicit KWSignUpMobileNumberModuleWireframe(KWScreenContext context) : context_(std::move(context)) {}
  ~KWSignUpMobileNumberModuleWireframe() override;
  void setPresenter(std::shared_ptr<KWSignUpMobileNumberModulePresenter> p) { presenter_ = std::move(p); }
  const std::shared_ptr<KWSignUpMobileNumberModulePresenter>& presenter() const { return presenter_; }
  void setFromFacebookSignup(bool v) { fromFacebookSignup_ = v; }
  bool fromFacebookSignup() const { return fromFacebookSignup_; }
  std::shared_ptr<KWSignUpMobileNumberModuleViewController> viewController() const {
    return viewController_.lock();
  }

  // Only a navigation view controller shows the step.
  void showFromViewController(const std::shared_ptr<platform::ui::ViewController>& from) override;
  void navigateToCallingCodePage();
  void navigateToOTPPageWithLoginItem(const std::shared_ptr<KWMobileLoginItem>& item);
  void callingCodeVCDidSelectCallingCode(KWCallingCodeViewController& vc,
                                         const KWCountryPhoneCodeItem& item) override;

  // The hub the step's screen and the next steps work with.
  const KWScreenContext& context() const { return context_; }

 private:
  KWScreenContext context_;
  std::shared_ptr<KWSignUpMobileNumberModulePresenter> presenter_;
  std::weak_ptr<KWSignUpMobileNumberModuleViewController> viewController_;
  bool fromFacebookSignup_ = false;
};

// Assembles the step from the hand-off user info.
class KWSignUpMobileNumberFactory : public KWModuleWireframeFactoryProtocol {
 public:
  static constexpr const char* kClassName = "KWSignUpMobileNumberFactory";
  std::shared_ptr<KWModuleWireframeProtocol> wireframe() override;
};

}  // namespace tolvan
