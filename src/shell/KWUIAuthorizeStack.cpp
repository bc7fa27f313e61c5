/*
 * Builds the authorisation screen from the request's parameters and makes it the root of a
 * navigation controller, all in the constructor's initialisers.
 */
#include "shell/KWUIAuthorizeStack.h"

#include "account/screens/authorize/KWAuthorizationViewController.h"
#include "hub/KWClientStream.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

// The member order matters: the screen reads authorizeParams_, already moved into place, and the
// navigation controller needs the screen.
KWUIAuthorizeStack::KWUIAuthorizeStack(KWClientStream& stream,
                                       std::shared_ptr<const KWAuthorizeParams> authorizeParams)
    : KWUIStack(stream),
      authorizeParams_(std::move(authorizeParams)),
      authorizeVC_(
          KWViewController::make<KWAuthorizationViewController>(stream.screenContext(), authorizeParams_)),
      navController_(KWNavigationViewController::create(authorizeVC_)) {}

std::shared_ptr<platform::ui::ViewController> KWUIAuthorizeStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
