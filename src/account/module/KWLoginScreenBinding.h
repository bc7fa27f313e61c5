#pragma once
// What the login screens ask of the layers above them (account/screens'
// port KWLoginScreenServices) on a hub, held weakly: the launch after a
// sign-in (the hub's launchWithUser, as the app delegate's launchKW) and the
// guest's launch, the UI manager's cancel of a pending authorisation, the
// single-sign-on site's sign-up and forgotten-password pages (the sign-up
// service's), the Facebook and set-password steps, and the sign-up step's
// avatar (media/module's port KWAvatarChangeFlow::Media, then the upload).
// Once the hub is gone it opens nothing and answers no address and no
// picture.

#include <memory>
#include <string>

#include "account/screens/login/KWLoginScreenServices.h"

namespace tolvan {

class KWClientStream;

class KWLoginScreenBinding : public KWLoginScreenServices {
 public:
  explicit KWLoginScreenBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void launchKW() override;
  void clearAuthorizationUserCancel() override;
  void launchAsGuest() override;
  std::string emailSignupURL() override;
  std::string forgotPasswordURL() override;
  void navigateToFBConnect() override;
  void navigateToSetUsernamePassword() override;
  rx::Signal<std::shared_ptr<platform::ui::Image>> chooseAvatar(platform::ui::ViewController& from) override;
  rx::Signal<rx::Unit> uploadAvatar(std::shared_ptr<platform::ui::Image> image) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
