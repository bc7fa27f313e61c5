#pragma once
// The clan screens' services over the hub, and the ports the chat screens
// read of the clans: an open clan chat's list over the session's clan chat
// manager and the store's user changes (`KWClanMessageLists`, what the
// conversation screen makes for a clan chat), a clan's name and the clan
// list's changes (`KWChatClanInfo`), the clan chat's options screen behind
// the conversation's settings button (`KWClanChatSettingsScreens`), and what
// the clan screens read of the clan list and the users.

#include <memory>

#include "clans/screens/KWClanScreenServices.h"

namespace tolvan {

class KWClientStream;

// The clan chats' lists, names and options screens, as ports of the hub.
void installClanScreenServices(KWClientStream& hub);

// The clan options screen's services over one hub.
KWClanScreenServices kwClanScreenServices(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
