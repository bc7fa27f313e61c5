/*
 * Builds the login screen, sets its options and only then wraps it in the navigation controller
 * that serves as the root.
 */
#include "shell/KWUILoginStack.h"

#include "account/screens/login/KWLoginRememberViewController.h"
#include "hub/KWClientStream.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWUILoginStack::KWUILoginStack(KWClientStream& stream, bool guestLogin, bool skipSplash)
    : KWUIStack(stream),
      loginVC_(KWViewController::make<KWLoginRememberViewController>(stream.weak_from_this())) {
  loginVC_->setShowLoginAsGuest(guestLogin);
  // Without skipSplash no step is set here, and the screen keeps its own default.
  if (skipSplash) loginVC_->setInitialStep(2);
  navController_ = KWNavigationViewController::create(loginVC_);
}

std::shared_ptr<platform::ui::ViewController> KWUILoginStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
