#pragma once
// The session's badge manager's environment from the managers above the
// notifications folder: new messages and deleted chats of the chat manager,
// chats read to their last message (the store's chat changes), the clan chat
// manager's new clan messages, the chats' red dot, the user setting for
// strangers, buddies and the user's own status, the chat on screen, the
// message texts in the user's language, the sender's basic-info refresh and
// the push sound setting. Each entry reads the hub when called; the manager
// subscribes once the session's managers have all loaded.

#include <memory>

#include "notifications/KWBadgePushManager.h"

namespace tolvan {

class KWClientStream;

KWBadgePushManager::Environment makeBadgePushEnvironment(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
