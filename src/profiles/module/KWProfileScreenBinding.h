#pragma once
// What the profile screens and the Me tab ask of the layers above them
// (profiles/screens' port KWProfileScreenServices), bound to the hub: the UI
// manager's profile, settings, Facebook, guest login, game, chat and QR code
// navigations, the avatar change (media/module's port
// KWAvatarChangeFlow::Media), the theme switch, the lucky draw's decision,
// the games with a portal, the QR code manager's switch, the forum profile
// and the comment notifications of the forum bar.

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWProfileScreenServices;

std::shared_ptr<KWProfileScreenServices> makeProfileScreenServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
