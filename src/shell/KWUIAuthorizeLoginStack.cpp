/*
 * Sets up the login screen for an authorisation request and wraps it in a navigation controller.
 * The request's parameters are only kept for callers to read; the login screen is told just that
 * it serves an authorisation.
 */
#include "shell/KWUIAuthorizeLoginStack.h"

#include "account/screens/login/KWLoginRememberViewController.h"
#include "hub/KWClientStream.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWUIAuthorizeLoginStack::KWUIAuthorizeLoginStack(KWClientStream& stream,
                                                 std::shared_ptr<const KWAuthorizeParams> authorizeParams)
    : KWUIStack(stream), authorizeParams_(std::move(authorizeParams)) {
  auto login = KWViewController::make<KWLoginRememberViewController>(stream.weak_from_this());
  // Both flags are set before the screen becomes a root.
  login->setShowLoginAsGuest(false);
  login->setFromAuthorization(true);
  navController_ = KWNavigationViewController::create(login);
}

std::shared_ptr<platform::ui::ViewController> KWUIAuthorizeLoginStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
