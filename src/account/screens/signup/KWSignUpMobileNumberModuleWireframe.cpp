/*
 * Puts the mobile-number step on a navigation stack and moves on from it. The factory builds
 * wireframe, presenter and interactor and joins them; showFromViewController then makes the
 * screen, links it with the presenter and pushes it. Both ways out find the stack through the
 * weakly held screen, so they do nothing before the step is shown or after its screen is gone. The
 * context and the Facebook flag travel on to the code step.
 */
#include "account/screens/signup/KWSignUpMobileNumberModuleWireframe.h"

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleInteractor.h"
#include "account/screens/signup/KWSignUpMobileNumberModulePresenter.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleWireframe.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWLog.h"

namespace tolvan {

KWSignUpMobileNumberModuleWireframe::~KWSignUpMobileNumberModuleWireframe() {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWSignUpMobileNumberModuleWireframe"), "dealloc", 4, "");
}

void KWSignUpMobileNumberModuleWireframe::showFromViewController(
    const std::shared_ptr<platform::ui::ViewController>& from) {
  auto nav = std::dynamic_pointer_cast<KWNavigationViewController>(from);
  if (!nav) return;
  auto screen = KWViewController::make<KWSignUpMobileNumberModuleViewController>(context_);
  viewController_ = screen;
  screen->setPresenter(presenter_);
  presenter_->setUserInterface(screen);
  // From here the presenter and the wireframe own each other, so the module can be freed only once
  // the presenter's releaseWireframe drops one of the two links.
  presenter_->setWireframe(shared_from_this());
  screen->setEnableEmailSignup(!fromFacebookSignup_);
  nav->pushViewController(screen, true);
}

void KWSignUpMobileNumberModuleWireframe::navigateToCallingCodePage() {
  auto screen = viewController_.lock();
  auto* nav = screen ? screen->navigationController() : nullptr;
  if (!nav) return;
  auto picker = KWViewController::make<KWCallingCodeViewController>();
  picker->setDelegate(platform::weakSelf(this));
  nav->pushViewController(picker, true);
}

void KWSignUpMobileNumberModuleWireframe::callingCodeVCDidSelectCallingCode(
    KWCallingCodeViewController&, const KWCountryPhoneCodeItem& item) {
  // The new code goes into the screen first, because the presenter's re-check reads the number
  // text back from the screen.
  if (auto screen = viewController_.lock()) screen->setCallingCodeItem(item);
  if (presenter_) presenter_->didChooseCallingCode();
}

void KWSignUpMobileNumberModuleWireframe::navigateToOTPPageWithLoginItem(
    const std::shared_ptr<KWMobileLoginItem>& item) {
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWSignUpMobileNumberModuleWireframe"),
                       "navigateToOTPPageWithLoginItem:", 4, "");
  auto screen = viewController_.lock();
  auto* nav = screen ? screen->navigationController() : nullptr;
  if (!nav) return;
  KWModuleRouter::showStepWithClass<KWSignUpMobileOTPModuleFactory>(screen,
                                                                    {fromFacebookSignup_, item, context_});
}

std::shared_ptr<KWModuleWireframeProtocol> KWSignUpMobileNumberFactory::wireframe() {
  auto wireframe = std::make_shared<KWSignUpMobileNumberModuleWireframe>(stepContext());
  auto presenter = std::make_shared<KWSignUpMobileNumberModulePresenter>();
  auto interactor = std::make_shared<KWSignUpMobileNumberModuleInteractor>();
  joinStep(wireframe, presenter, interactor);
  // Without a live hub the step is still returned, only its interactor gets no managers.
  if (auto hub = wireframe->context().lockHub()) {
    interactor->setManagerSignup(hub->manager<KWSignupManager>());
    interactor->setManagerLogin(hub->manager<KWLoginManager>());
  }
  return wireframe;
}

}  // namespace tolvan
