#pragma once
// Binds the session's search manager to the managers around it: its chats
// are the chat manager's chat lists (names and previews in the hub's message
// texts), its navigation events go to the root UI manager's queue, and the
// chat manager re-indexes the chats of arriving and sent messages through
// it. The chat feature's maker of the search manager calls it for each
// session, once that session's chat manager (made before it) exists.
//
// The chat source is owned by the chat manager's hook: it reads that
// manager's caches and the session's store, so it lives exactly as long as
// the chat manager, and the search manager (which holds it weakly) can
// never reach the caches of a session that has ended.

#include <memory>

namespace tolvan {

class KWClientStream;
class KWSearchManager;

void bindSearchManager(const std::weak_ptr<KWClientStream>& hub,
                       const std::shared_ptr<KWSearchManager>& search);

}  // namespace tolvan
