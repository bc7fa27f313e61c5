#pragma once
// Shows the new-account step as the only screen of the sign-up stack: the
// earlier steps are gone and there is no way back to them. The screen owns
// its module; the wireframe knows the screen weakly.

#include <memory>
#include <utility>

#include "account/screens/signup/KWModuleRouter.h"

namespace tolvan {

class KWSignUpMobileNewAccountModulePresenter;
class KWSignUpMobileNewAccountModuleViewController;

class KWSignUpMobileNewAccountModuleWireframe
    : public KWModuleWireframeProtocol,
      public std::enable_shared_from_this<KWSignUpMobileNewAccountModuleWireframe> {
 public:
  explicit KWSignUpMobileNewAccountModuleWireframe(KWScreenContext context) : context_(std::move(context)) {}
  void setPresenter(std::shared_ptr<KWSignUpMobileNewAccountModulePresenter> p) { presenter_ = std::move(p); }
  std::shared_ptr<KWSignUpMobileNewAccountModuleViewController> viewController() const {
    return viewController_.lock();
  }
  void showFromViewController(const std::shared_ptr<platform::ui::ViewController>& from) override;

  // The hub the step's screen and the next steps work with.
  const KWScreenContext& context() const { return context_; }

 private:
  KWScreenContext context_;
  std::shared_ptr<KWSignUpMobileNewAccountModulePresenter> presenter_;
  std::weak_ptr<KWSignUpMobileNewAccountModuleViewController> viewController_;
};

class KWSignUpMobileNewAccountModuleFactory : public KWModuleWireframeFactoryProtocol {
 public:
  static constexpr const char* kClassName = "KWSignUpMobileNewAccountModuleFactory";
  std::shared_ptr<KWModuleWireframeProtocol> wireframe() override;
};

}  // namespace tolvan
