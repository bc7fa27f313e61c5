#pragma once
// What the avatar view (ui/screens' port KWAvatarViewServices) reaches
// through the hub, bound to it: avatar ids to picture URLs (the media
// manager, with the server configuration of the moment), the pictures
// through the session's image manager, the user manager's view models and
// basic-info refreshes, the store observer's user changes, and taps that
// open a profile, a discussion's chat or the system chat through the UI
// manager. Clan chats open nothing until the clan subsystem comes.

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWAvatarViewServices;

std::shared_ptr<KWAvatarViewServices> makeAvatarViewServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
