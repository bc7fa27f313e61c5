#pragma once
// The system chat's and the chat picker's services over the hub: the chat
// manager (active chat, read marks, request answers, sending), the chat
// lists and clan chats, the store's chat, user and discussion changes and
// the in-app web page.

namespace tolvan {

class KWClientStream;

void installChatScreenServices(KWClientStream& hub);

}  // namespace tolvan
