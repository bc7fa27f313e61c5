#include "app/KWInternalSettingsHooks.h"

#include <memory>

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWModuleRouter.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleWireframe.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleWireframe.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleViewController.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"
#include "settings/screens/KWInternalSettingsViewController.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWInternalSettings.h"
#include "util/RZForbiddenService.h"

namespace tolvan {

void installInternalSettingsGesture(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
  KWInternalSettings::setInternalSettingPresenter([weak]() -> std::shared_ptr<void> {
    auto self = weak.lock();
    auto* front = self && self->managerUI() ? self->managerUI()->frontMostPresentedViewController() : nullptr;
    if (!front) return nullptr;
    // In a stack of its own: it pushes the region and sign-up screens.
    auto screen = KWViewController::make<KWInternalSettingsViewController>(weak);
    auto nav = KWNavigationViewController::create(screen);
    front->presentViewController(nav, true);
    return screen;
  });
  (void)RZForbiddenService::sharedInstance();
}

bool pushSignupStepScreen(platform::ui::NavigationController* nav, const KWScreenContext& context,
                          const std::string& step) {
  if (!nav) return false;
  KWModuleUserInfo info;
  info.fromFacebook = false;
  info.context = context;
  if (step == "mobile") {
    KWModuleRouter::factoryWithClass<KWSignUpMobileNumberFactory>(info)->wireframe()->showFromViewController(
        nav->shared());
    return true;
  }
  if (step == "otp") {
    // The code step of an empty number, as the testers look at its layout.
    info.loginItem = std::make_shared<KWMobileLoginItem>();
    KWModuleRouter::factoryWithClass<KWSignUpMobileOTPModuleFactory>(info)
        ->wireframe()
        ->showFromViewController(nav->shared());
    return true;
  }
  if (step == "password") {
    nav->pushViewController(KWViewController::make<KWSignUpMobilePasswordModuleViewController>(context),
                            true);
    return true;
  }
  if (step == "newAccount") {
    nav->pushViewController(KWViewController::make<KWSignUpMobileNewAccountModuleViewController>(), true);
    return true;
  }
  if (step == "captcha") {
    nav->pushViewController(KWViewController::make<KWCaptchaViewController>(), true);
    return true;
  }
  return false;
}

}  // namespace tolvan
