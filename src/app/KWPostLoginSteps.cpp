/*
 * Connects the chat manager to the work done after a login: one function registers the session
 * info refresh, the other updates the unread state. Both do nothing when the hub or its chat
 * manager is gone.
 */
#include "app/KWPostLoginSteps.h"

#include "app/core/KWClientStream.h"
#include "chat/KWChatManager.h"

namespace tolvan {

void addChatPostLoginRefreshers(KWVersionsManager::Refreshers& refreshers,
                                std::weak_ptr<KWClientStream> hub) {
  // The session's chat manager, looked up when the refresh runs.
  refreshers.allSessionInfo = [hub]() -> rx::Signal<rx::Unit> {
    auto h = hub.lock();
    // An empty signal completes without a value, so the refresh ends instead of waiting.
    if (!h || !h->managerChatNew()) return rx::Signal<rx::Unit>::empty();
    return h->managerChatNew()->updateAllSessionInfo();
  };
}

void finishPostLoginChatSteps(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  if (h && h->managerChatNew()) h->managerChatNew()->updateUnreadIfNeeded();
}

}  // namespace tolvan
