#pragma once
// What the login screens ask of the layers above them, a port of their hub
// (the app's assembly provides it; screens read it through kwHubPort): the
// application delegate's launch after a sign-in, the UI manager's cancel of
// a pending authorisation, the hub's guest launch, the addresses of the
// sign-up and forgotten-password pages, the account set-up step. Unset
// entries do nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWLoginScreenServices {
  std::function<void()> launchKW;
  std::function<void()> clearAuthorizationUserCancel;
  std::function<void()> launchAsGuest;
  std::function<std::string()> emailSignupURL;
  std::function<std::string()> forgotPasswordURL;
  // The Facebook connect screen on the front-most stack of the signed-in UI.
  std::function<void()> navigateToFBConnect;
  // The UI stack's step that sets a missing password or user name (the
  // Facebook screens offer it).
  std::function<void()> navigateToSetUsernamePassword;
  // The sign-up's avatar: the camera-or-album sheet over `from`, ending in
  // the 175 × 175 picture (no value: nothing chosen); then its upload as the
  // new user's avatar.
  std::function<rx::Signal<std::shared_ptr<platform::ui::Image>>(platform::ui::ViewController& from)>
      chooseAvatar;
  std::function<rx::Signal<rx::Unit>(std::shared_ptr<platform::ui::Image>)> uploadAvatar;
};

}  // namespace tolvan
