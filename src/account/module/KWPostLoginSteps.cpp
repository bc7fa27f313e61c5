#include "account/module/KWPostLoginSteps.h"

#include "chat/KWChatManager.h"
#include "hub/KWClientStream.h"
#include "live/broadcast/KWLoginManagerBroadcast.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"

namespace tolvan {

void addChatPostLoginRefreshers(KWVersionsManager::Refreshers& refreshers,
                                std::weak_ptr<KWClientStream> hub) {
  // The session's chat manager, looked up when the refresh runs.
  refreshers.allSessionInfo = [hub]() -> rx::Signal<rx::Unit> {
    auto h = hub.lock();
    if (!h || !h->manager<KWChatManager>()) return rx::Signal<rx::Unit>::empty();
    return h->manager<KWChatManager>()->updateAllSessionInfo();
  };
}

void finishPostLoginChatSteps(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  if (h && h->manager<KWChatManager>()) h->manager<KWChatManager>()->updateUnreadIfNeeded();
}

void provisionBroadcastRefreshToken(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  auto login = h ? h->manager<KWLoginManager>() : nullptr;
  if (!login) return;
  // One client kept for the life of the login manager.
  static const KWBroadcastHTTPService service([] { return imServerUseTest(); });
  // Runs to its end (the request has its time-out) even if the hub goes first.
  requestAndSaveBroadcastRefreshTokenIfNeeded(login, service)
      .subscribe([](const KWTVRefreshToken&) {}, [](const platform::Error&) {})
      .detach();
}

}  // namespace tolvan
