#pragma once
// The chats tab's and the chat option screens' services
// (chat/screens/chats/KWChatListServices), provided as a port of the hub: the chat manager's
// lists and operations (hide, mark all read, mute, getting or creating a
// chat with a discussion made through the discussion manager), the clan
// chats and clans, the user and discussion managers, the store's change
// signals, the messenger's limits, the chats red dot and the UI manager's
// navigation: the contact picker, the QR code scanner, a discussion's member
// list and the contacts tab. Also the conversation's settings button: a buddy
// chat's or a discussion's options. The chat feature installs it.

#include <memory>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWChatVM;
class KWClientStream;

void installChatListServices(KWClientStream& hub);

// The options screen of a chat of the hub, given the chat: a buddy chat's or
// a discussion's; null for the other types.
std::shared_ptr<platform::ui::ViewController> kwChatSettingsScreenForChat(
    const std::weak_ptr<KWClientStream>& hub, const std::shared_ptr<KWChatVM>& chat);

}  // namespace tolvan
