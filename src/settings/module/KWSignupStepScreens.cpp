/*
 * Opens one sign-up step by its name, without the steps that come before it. The number and code
 * steps are built by the module router from a user info, and their wireframes show them from the
 * navigation controller. The other three are plain screens pushed directly.
 */
#include "settings/module/KWSignupStepScreens.h"

#include <memory>

#include "account/login/KWMobileLoginItem.h"
#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWModuleRouter.h"
#include "account/screens/signup/KWSignUpMobileNewAccountModuleViewController.h"
#include "account/screens/signup/KWSignUpMobileNumberModuleWireframe.h"
#include "account/screens/signup/KWSignUpMobileOTPModuleWireframe.h"
#include "account/screens/signup/KWSignUpMobilePasswordModuleViewController.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/NavigationController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

bool pushSignupStepScreen(platform::ui::NavigationController* nav, const KWScreenContext& context,
                          const std::string& step) {
  // Checked before the name, so false can also mean that there was nothing to push on.
  if (!nav) return false;
  // Used by the "mobile" and "otp" steps; the pushed screens do not see it.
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
    // Made without the context, as is the captcha screen below, unlike the password step.
    nav->pushViewController(KWViewController::make<KWSignUpMobileNewAccountModuleViewController>(), true);
    return true;
  }
  if (step == "captcha") {
    nav->pushViewController(KWViewController::make<KWCaptchaViewController>(), true);
    return true;
  }
  // An unknown name leaves the stack as it was.
  return false;
}

}  // namespace tolvan
