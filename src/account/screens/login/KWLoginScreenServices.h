#pragma once
// What the login screens ask of the layers above them, a port of their hub
// that the account module implements (account/module/KWLoginScreenBinding):
// the application delegate's launch after a sign-in, the UI manager's cancel
// of a pending authorisation, the hub's guest launch, the addresses of the
// sign-up and forgotten-password pages, the account set-up steps and the
// sign-up's avatar. Screens read it through their hub (kwHubProvider); a
// debug build stops when none is provided.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWLoginScreenServices {
 public:
  virtual ~KWLoginScreenServices() = default;
  // The hub launches with the signed-in user (the app delegate's launchKW).
  virtual void launchKW() = 0;
  virtual void clearAuthorizationUserCancel() = 0;
  virtual void launchAsGuest() = 0;
  virtual std::string emailSignupURL() = 0;
  virtual std::string forgotPasswordURL() = 0;
  // The Facebook connect screen on the front-most stack of the signed-in UI.
  virtual void navigateToFBConnect() = 0;
  // The UI stack's step that sets a missing password or user name (the
  // Facebook screens offer it).
  virtual void navigateToSetUsernamePassword() = 0;
  // The sign-up's avatar: the camera-or-album sheet over `from`, ending in
  // the 175 × 175 picture (no value: nothing chosen); then its upload as the
  // new user's avatar.
  virtual rx::Signal<std::shared_ptr<platform::ui::Image>> chooseAvatar(
      platform::ui::ViewController& from) = 0;
  virtual rx::Signal<rx::Unit> uploadAvatar(std::shared_ptr<platform::ui::Image> image) = 0;
};

}  // namespace tolvan
