#pragma once
// The chats tab's and the chat option screens' ports (chat/screens/chats),
// provided on the hub, each a small class holding the hub weakly and asking
// the managers doing the work at each call (nothing once the hub has gone):
// `KWChatListChats` (the chat manager's lists and operations: hide, mark all
// read, mute, getting or creating a chat with a discussion made through the
// discussion manager; the chats red dot), `KWChatListUsers` (the user
// manager), `KWChatListDiscussions` (the discussion manager),
// `KWChatListStoreChanges` (the store's change signals), `KWChatListLimits`
// (the messenger's limits) and `KWChatListNavigation` (the UI manager's
// navigation: the contact picker, the QR code scanner, a discussion's member
// list and the contacts tab). The clans' feature provides the clans
// (`KWChatListClans`). Also the conversation's settings button: a buddy
// chat's or a discussion's options. The chat feature installs them.

#include <memory>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWChatVM;
class KWClientStream;

void installChatListPorts(KWClientStream& hub);

// The options screen of a chat of the hub, given the chat: a buddy chat's or
// a discussion's; null for the other types.
std::shared_ptr<platform::ui::ViewController> kwChatSettingsScreenForChat(
    const std::weak_ptr<KWClientStream>& hub, const std::shared_ptr<KWChatVM>& chat);

}  // namespace tolvan
