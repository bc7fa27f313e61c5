#pragma once
// Fills the session's badge manager's environment from the managers above
// the notifications folder: new messages and deleted chats of the chat
// manager, chats read to their last message (the store's chat changes), the
// chats' red dot, the user setting for strangers, buddies and the user's own
// status, the chat on screen, the message texts in the user's language, the
// sender's basic-info refresh and the push sound setting. Clan chats join
// when the clan subsystem sends new clan messages.

#include <memory>

namespace tolvan {

class KWClientStream;

void bindBadgePush(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
