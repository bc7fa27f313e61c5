#pragma once
// Shows the password step on the code step's stack (a second later the
// stack keeps only its first screen and this one, so Back skips the number
// and code steps) and hands the login item on to the new-account step. The
// screen owns its module; the wireframe knows the screen weakly.

#include <memory>
#include <utility>

#include "account/screens/signup/KWModuleRouter.h"

namespace tolvan {

struct KWMobileLoginItem;
class KWSignUpMobilePasswordModulePresenter;
class KWSignUpMobilePasswordModuleViewController;

class KWSignUpMobilePasswordModuleWireframe
    : public KWModuleWireframeProtocol,
      public std::enable_shared_from_this<KWSignUpMobilePasswordModuleWireframe> {
 public:
  explicit KWSignUpMobilePasswordModuleWireframe(KWScreenContext context) : context_(std::move(context)) {}
  static constexpr double kStackTrimDelaySeconds = 1.0;

  void setPresenter(std::shared_ptr<KWSignUpMobilePasswordModulePresenter> p) { presenter_ = std::move(p); }
  void setFromFacebookSignup(bool v) { fromFacebookSignup_ = v; }
  bool fromFacebookSignup() const { return fromFacebookSignup_; }
  std::shared_ptr<KWSignUpMobilePasswordModuleViewController> viewController() const {
    return viewController_.lock();
  }

  void showFromViewController(const std::shared_ptr<platform::ui::ViewController>& from) override;
  void navigateToNewAccountPageWithLoginItem(const std::shared_ptr<KWMobileLoginItem>& item);

  // The hub the step's screen and the next steps work with.
  const KWScreenContext& context() const { return context_; }

 private:
  KWScreenContext context_;
  std::shared_ptr<KWSignUpMobilePasswordModulePresenter> presenter_;
  std::weak_ptr<KWSignUpMobilePasswordModuleViewController> viewController_;
  bool fromFacebookSignup_ = false;
};

class KWSignUpMobilePasswordModuleFactory : public KWModuleWireframeFactoryProtocol {
 public:
  static constexpr const char* kClassName = "KWSignUpMobilePasswordModuleFactory";
  std::shared_ptr<KWModuleWireframeProtocol> wireframe() override;
};

}  // namespace tolvan
