#include "account/module/KWLoginBinding.h"

#include "account/module/KWPostLoginSteps.h"
#include "account/module/KWSessionBinding.h"
#include "hub/KWClientStream.h"
#include "net/KWAppManager.h"
#include "notifications/KWAPNManager.h"
#include "ports/KWUserSettingsStore.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "store/KWUserManager.h"
#include "web/KWWebViewProvider.h"
#include "webapi/KWWebService.h"

namespace tolvan {

KWLoginManager::Hooks makeLoginHooks(std::weak_ptr<KWClientStream> hub) {
  KWLoginManager::Hooks hooks;
  hooks.deviceID = [hub]() -> platform::Bytes {
    auto h = hub.lock();
    return h && h->manager<KWAppManager>() ? h->manager<KWAppManager>()->uniqueDeviceTokenInBytes()
                                           : platform::Bytes(16, 0);
  };
  hooks.deviceIDText = [hub]() -> std::string {
    auto h = hub.lock();
    return h && h->manager<KWAppManager>() ? h->manager<KWAppManager>()->uniqueDeviceToken() : std::string();
  };
  hooks.launchAsGuest = [hub] {
    if (auto h = hub.lock()) h->launchAsGuest();
  };
  hooks.launchWithNoSession = [hub] {
    if (auto h = hub.lock()) h->launchWithNoSession();
  };
  // At the step of a logout or kick that the login manager chooses; the
  // web service also hears the later didLogout on the bus (a second clear
  // that finds nothing).
  hooks.webServiceDidLogout = [hub] {
    auto h = hub.lock();
    if (h && h->webService()) h->webService()->didLogout();
  };
  // The web views' cookies go with the login cache (the shared HTTP cookies
  // the login manager clears itself).
  hooks.clearAuthCookies = [] { KWWebViewProvider::clearAllCookies(); };
  hooks.invalidatePushToken = [hub] {
    auto h = hub.lock();
    if (h && h->manager<KWAPNManager>()) h->manager<KWAPNManager>()->requestInvalidateAPNSToken();
  };
  hooks.removeTabbarIndex = [hub] {
    auto h = hub.lock();
    auto settings = h ? h->ports().find<KWUserSettingsStore>() : nullptr;
    if (!settings) return;
    settings->removeObjectForKey(kKWDefaultTabbarIndexKeyV5);
    settings->save();
  };
  // The user's other sessions as the login info names them, and the
  // refreshes its versions call for.
  hooks.postLogin = [hub](const MoxDataLoginInfoGetReply& info) {
    auto h = hub.lock();
    if (!h) return;
    auto copy = std::static_pointer_cast<MoxDataLoginInfoGetReply>(info.copy());
    if (h->manager<KWUserManager>() && h->manager<KWVersionsManager>())
      h->manager<KWUserManager>()
          ->digestMoxDataClientSessionInfoArr(copy->otherSessions())
          .subscribe(
              h->manager<KWVersionsManager>()->lifetime(), [](const rx::Unit&) {},
              [](const platform::Error&) {});
    sendPostLoginRequests(hub, copy);
    provisionBroadcastRefreshToken(hub);
  };
  return hooks;
}

}  // namespace tolvan
