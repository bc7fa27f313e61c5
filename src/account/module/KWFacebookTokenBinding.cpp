/*
 * Turns the token details kept by the server into the device's Facebook token and lets the
 * versions manager ask whether that token still holds. Both sets of hooks find the session's
 * Facebook manager at each call, and without one they answer at once, so no login step waits on
 * them.
 */
#include "account/module/KWFacebookTokenBinding.h"

#include "account/facebook/KWFBLoginManager.h"
#include "hub/KWClientStream.h"
#include "protocol/MoxDataFbUserInfo.h"

namespace tolvan {

namespace {

std::shared_ptr<KWFBLoginManager> facebookLogin(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  return h ? h->manager<KWFBLoginManager>() : nullptr;
}

}  // namespace

void addFacebookTokenHooks(KWUserManager::Hooks& hooks, std::weak_ptr<KWClientStream> hub) {
  hooks.setUpFacebookToken = [hub](std::shared_ptr<MoxDataFbUserInfo> info) -> rx::Signal<bool> {
    auto facebook = facebookLogin(hub);
    if (!facebook || !info) return rx::Signal<bool>::just(false);
    KWFBAccessToken token;
    const auto& bytes = info->accessToken();
    // Without token bytes the string stays empty. Missing ids become "0", and a missing expiry
    // becomes 0 seconds, the very start of the clock's time.
    if (bytes) token.tokenString.assign(bytes->begin(), bytes->end());
    token.appID = std::to_string(info->fbAppId().value_or(0));
    token.userID = std::to_string(info->fbUid().value_or(0));
    token.expirationDate = platform::WallTime(std::chrono::seconds(info->expireTime().value_or(0)));
    (void)facebook->setUpWithToken(token, true);
    // The check takes no token, so it must follow the set-up that put the new one in place.
    return facebook->checkAccessTokenIsValidAddingRedDot(true);
  };
}

void addFacebookTokenRefreshers(KWVersionsManager::Refreshers& refreshers,
                                std::weak_ptr<KWClientStream> hub) {
  refreshers.facebookTokenStillValid = [hub] {
    auto facebook = facebookLogin(hub);
    return facebook && facebook->isTokenStillValid();
  };
  refreshers.facebookTokenCheck = [hub]() -> rx::Signal<rx::Unit> {
    auto facebook = facebookLogin(hub);
    if (!facebook) return rx::Signal<rx::Unit>::just(rx::Unit());
    return facebook->checkAccessTokenIsValidAddingRedDot(true).mapToUnit();
  };
}

}  // namespace tolvan
