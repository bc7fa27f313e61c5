/*
 * Assembles the new-account step and puts its screen on display. The factory joins wireframe,
 * presenter and interactor and fills the interactor from the user info and the hub;
 * showFromViewController later makes the screen and ties it to the presenter.
 */
#include "account/screens/signup/KWSignUpMobileNewAccountModuleWireframe.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleInteractor.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModulePresenter.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/ui/NavigationController.h"

namespace tolvan {

void KWSignUpMobileNewAccountModuleWireframe::showFromViewController(
    const std::shared_ptr<platform::ui::ViewController>& from) {
  auto* nav = from ? from->navigationController() : nullptr;
  if (!nav) return;
  auto screen = KWViewController::make<KWSignUpMobileNewAccountModuleViewController>();
  viewController_ = screen;
  screen->setPresenter(presenter_);
  presenter_->setUserInterface(screen);
  // Set again because an earlier screen of this module releases the wireframe when it is
  // destroyed.
  presenter_->setWireframe(shared_from_this());
  // Replaces the whole stack, so no earlier sign-up step is left to go back to.
  nav->setViewControllers({screen}, true);
}

std::shared_ptr<KWModuleWireframeProtocol> KWSignUpMobileNewAccountModuleFactory::wireframe() {
  auto wireframe = std::make_shared<KWSignUpMobileNewAccountModuleWireframe>(stepContext());
  auto presenter = std::make_shared<KWSignUpMobileNewAccountModulePresenter>();
  auto interactor = std::make_shared<KWSignUpMobileNewAccountModuleInteractor>();
  wireframe->setPresenter(presenter);
  presenter->setInteractor(interactor);
  interactor->setLoginItem(userInfo() ? userInfo()->loginItem : nullptr);
  interactor->setFromFacebookLogin(userInfo() && userInfo()->isFromFacebook());
  interactor->setPresenter(presenter);
  // With the hub gone the interactor keeps empty managers and no services, and Next then launches
  // nothing.
  if (auto hub = wireframe->context().lockHub()) {
    interactor->setManagerUser(hub->manager<KWUserManager>());
    interactor->setManagerLogin(hub->manager<KWLoginManager>());
    interactor->setManagerFBLogin(hub->manager<KWFBLoginManager>());
    interactor->setLoginServices(kwHubProvider<KWLoginScreenServices>(hub));
  }
  // Keeps the wireframe alive once the caller drops its pointer, as showStepWithClass does right
  // after showing.
  presenter->setWireframe(wireframe);
  return wireframe;
}

}  // namespace tolvan
