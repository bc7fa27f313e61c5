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
    if (!h || !h->managerChatNew()) return rx::Signal<rx::Unit>::empty();
    return h->managerChatNew()->updateAllSessionInfo();
  };
}

void finishPostLoginChatSteps(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  if (h && h->managerChatNew()) h->managerChatNew()->updateUnreadIfNeeded();
}

void provisionBroadcastRefreshToken(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  auto login = h ? h->managerLogin() : nullptr;
  if (!login) return;
  // One client kept for the life of the login manager.
  static const KWBroadcastHTTPService service([] { return imServerUseTest(); });
  // Runs to its end (the request has its time-out) even if the hub goes first.
  requestAndSaveBroadcastRefreshTokenIfNeeded(login, service)
      .subscribe([](const KWTVRefreshToken&) {}, [](const platform::Error&) {})
      .detach();
}

}  // namespace tolvan
