#pragma once
// Shows the one-time-code step on the number step's navigation stack and
// hands the login item on to the password step. The screen owns its module;
// the wireframe knows the screen weakly.

#include <memory>
#include <utility>

#include "account/screens/signup/KWModuleRouter.h"

namespace tolvan {

struct KWMobileLoginItem;
class KWSignUpMobileOTPModulePresenter;
class KWSignUpMobileOTPModuleViewController;

class KWSignUpMobileOTPModuleWireframe
    : public KWModuleWireframeProtocol,
      public std::enable_shared_from_this<KWSignUpMobileOTPModuleWireframe> {
 public:
  explicit KWSignUpMobileOTPModuleWireframe(KWScreenContext context) : context_(std::move(context)) {}
  void setPresenter(std::shared_ptr<KWSignUpMobileOTPModulePresenter> p) { presenter_ = std::move(p); }
  const std::shared_ptr<KWSignUpMobileOTPModulePresenter>& presenter() const { return presenter_; }
  void setFromFacebookSignup(bool v) { fromFacebookSignup_ = v; }
  bool fromFacebookSignup() const { return fromFacebookSignup_; }
  std::shared_ptr<KWSignUpMobileOTPModuleViewController> viewController() const {
    return viewController_.lock();
  }

  void showFromViewController(const std::shared_ptr<platform::ui::ViewController>& from) override;
  void navigateToPasswordPage(const std::shared_ptr<KWMobileLoginItem>& item);

  // The hub the step's screen and the next steps work with.
  const KWScreenContext& context() const { return context_; }

 private:
  KWScreenContext context_;
  std::shared_ptr<KWSignUpMobileOTPModulePresenter> presenter_;
  std::weak_ptr<KWSignUpMobileOTPModuleViewController> viewController_;
  bool fromFacebookSignup_ = false;
};

class KWSignUpMobileOTPModuleFactory : public KWModuleWireframeFactoryProtocol {
 public:
  static constexpr const char* kClassName = "KWSignUpMobileOTPModuleFactory";
  std::shared_ptr<KWModuleWireframeProtocol> wireframe() override;
};

}  // namespace tolvan
