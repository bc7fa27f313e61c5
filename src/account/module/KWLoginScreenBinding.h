#pragma once
// What the login screens ask of the layers above them (account/screens'
// port KWLoginScreenServices), bound to the hub: the launch after a sign-in
// (the hub's launchWithUser, as the app delegate's launchKW) and the guest's
// launch, the UI manager's cancel of a pending authorisation, the
// single-sign-on site's sign-up and forgotten-password pages (the sign-up
// service's), the Facebook and set-password steps, and the sign-up step's
// avatar (media/module's port KWAvatarChangeFlow::Media, then the upload).

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWLoginScreenServices;

std::shared_ptr<KWLoginScreenServices> makeLoginScreenServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
