#pragma once
// The message list's services (chat/screens/KWMessageListServices), provided
// as a port of the hub by the chat feature: users from the user manager,
// phrases and the current user, the store's message updates, the image
// manager's cache, and the engine side of a chat's list (the chat manager,
// the history pager, the store's user changes, the buddy list). The clans'
// feature adds the clan chats' list maker (`makeClanDatasource`) to the same
// port, and the assembly the game rows' names (`gameShare`).

namespace tolvan {

class KWClientStream;

void installMessageListServices(KWClientStream& hub);

}  // namespace tolvan
