#pragma once
// The clan screens' services over the hub: an open clan chat's list over the
// session's clan chat manager and the store's user changes (what the
// conversation screen makes for a clan chat), the clan chat's options screen
// behind the conversation's settings button, and what the clan screens read
// of the clan list and the users. The clans' feature provides the first
// (KWClanMessageLists) and adds the second to the chat feature's port
// (KWChatScreenServices).

#include <functional>
#include <memory>

#include "chat/screens/KWChatScreenServices.h"
#include "clans/screens/KWClanScreenServices.h"

namespace tolvan {

class KWClientStream;

// The clan chats' lists (KWClanMessageLists) and their options screen,
// added to the chat screens' port of the hub (which the chat feature
// provides).
void installClanScreenServices(KWClientStream& hub);

// The options screen of a clan chat (with `KWClanScreenServices` over the
// hub's session managers of the moment), and of the other chats what
// `others` makes.
decltype(KWChatScreenServices::chatSettingsScreen) kwWithClanChatSettings(
    std::weak_ptr<KWClientStream> hub, decltype(KWChatScreenServices::chatSettingsScreen) others);

// The clan options screen's services over one hub.
KWClanScreenServices kwClanScreenServices(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
