/*
 * Delivers the stored refresh token while it has enough time left, and otherwise trades a session
 * key for a new one and saves it. All state is read at subscription, so a signal kept for later
 * works with the user signed in at that moment.
 */
#include "live/broadcast/KWLoginManagerBroadcast.h"

#include "hub/KWClientStream.h"
#include "live/broadcast/KWBroadcastLoginManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {

rx::Signal<KWTVRefreshToken> requestAndSaveBroadcastRefreshTokenIfNeeded(
    const std::weak_ptr<KWLoginManager>& weakLogin, const KWBroadcastHTTPService& service) {
  using TokenSignal = rx::Signal<KWTVRefreshToken>;
  return TokenSignal::defer([weakLogin, service]() -> TokenSignal {
    auto login = weakLogin.lock();
    if (!login) return TokenSignal::error(KWErrorUtility::wrongSessionError());
    const uint64_t user = login->stream().currentUserID();
    auto fm = login->stream().managerFile();
    if (user == 0 || !fm) return TokenSignal::error(KWErrorUtility::wrongSessionError());
    // The path is fixed before the request, so a token that arrives after an account switch still
    // goes to the file of the user it was requested for.
    const auto path = KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(user, imServerUseTest());
    auto stored = KWTVRefreshToken::tokenWithEncryptedArchiveData(fm->loadFromFullPath(path));
    // With 8 days left the stored token is delivered; with 6 days, or with no readable file, the
    // request below runs.
    if (stored && !stored->shouldRefresh()) return TokenSignal::just(*stored);
    std::weak_ptr<KWFileManager> weakFM = fm;
    return login->requestSessionKeyForAppID(KWBroadcastLoginManager::kLiveAppID)
        .flattenMap(
            [service](const std::string& key) { return service.requestRefreshTokenWithSessionKey(key); })
        .map([weakFM, path](const KWTVRefreshToken& token) {
          auto data = token.encryptedData();
          auto files = weakFM.lock();
          // If the file manager is gone or encryption gave nothing, the write is skipped and the
          // token is still delivered.
          if (files && data) files->writeToFullPath(path, std::move(*data));
          return token;
        });
  });
}

}  // namespace tolvan
