#pragma once
// The message list's services over the hub: users from the user manager,
// phrases and the current user, the store's message updates, the image
// manager's cache, and the engine side of a chat's list (the chat manager,
// the history pager, the store's user changes, the buddy list).

namespace tolvan {

class KWClientStream;

void installMessageListServices(KWClientStream& hub);

}  // namespace tolvan
