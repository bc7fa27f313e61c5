#include "account/screens/signup/KWSignUpMobileOTPModuleWireframe.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleInteractor.h"
#include "account/screens/signup/KWSignUpMobileOTPModulePresenter.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleViewController.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleWireframe.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "util/KWLog.h"

namespace tolvan {

void KWSignUpMobileOTPModuleWireframe::showFromViewController(
    const std::shared_ptr<platform::ui::ViewController>& from) {
  auto* nav = from ? from->navigationController() : nullptr;
  if (!nav) return;
  auto screen = KWViewController::make<KWSignUpMobileOTPModuleViewController>();
  viewController_ = screen;
  screen->setPresenter(presenter_);
  presenter_->setUserInterface(screen);
  presenter_->setWireframe(shared_from_this());
  nav->pushViewController(screen, true);
}

void KWSignUpMobileOTPModuleWireframe::navigateToPasswordPage(
    const std::shared_ptr<KWMobileLoginItem>& item) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWSignUpMobileOTPModuleWireframe"), "navigateToPasswordPage:", 4,
                       "");
  auto screen = viewController_.lock();
  if (!screen) return;
  KWModuleRouter::showStepWithClass<KWSignUpMobilePasswordModuleFactory>(
      screen, {fromFacebookSignup_, item, context_});
}

std::shared_ptr<KWModuleWireframeProtocol> KWSignUpMobileOTPModuleFactory::wireframe() {
  auto wireframe = std::make_shared<KWSignUpMobileOTPModuleWireframe>(stepContext());
  auto presenter = std::make_shared<KWSignUpMobileOTPModulePresenter>();
  auto interactor = std::make_shared<KWSignUpMobileOTPModuleInteractor>();
  joinStep(wireframe, presenter, interactor);
  interactor->setLoginItem(userInfo() ? userInfo()->loginItem : nullptr);
  if (auto hub = wireframe->context().lockHub()) {
    interactor->setManagerLogin(hub->manager<KWLoginManager>());
    interactor->setManagerSignup(hub->manager<KWSignupManager>());
  }
  return wireframe;
}

}  // namespace tolvan
