/*
 * Saves one Facebook token as JSON in the keychain and judges its validity by comparing the stored
 * expiry with the platform clock, without a network call. The token functions are static, so all
 * instances share the stored token, while currentFBUserID_ belongs to one instance.
 */
#include "app/managers/KWFBLoginManager.h"

#include <nlohmann/json.hpp>

#include "app/core/KWClientStream.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Keychain.h"

namespace tolvan {

namespace {

constexpr const char* kTokenService = "com.tolvan.facebook.currentAccessToken";

// Drops fractions: an expiry of 1000.9 seconds is saved as 1000, so a reloaded token can expire up
// to a second early.
int64_t secondsOf(platform::WallTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

std::optional<KWFBAccessToken> KWFBLoginManager::currentAccessToken() {
  auto item = platform::Keychain::standard().find(platform::KeychainQuery(kTokenService));
  if (!item.ok()) return std::nullopt;
  auto json = platform::parseBoundedJSON(std::string(item->value.begin(), item->value.end()));
  if (!json || !json->is_object()) return std::nullopt;
  const auto& j = *json;
  // The token text and an integer expiry are required; an absent appID or userID becomes an empty
  // string.
  if (!j.contains("token") || !j["token"].is_string() || !j.contains("expires") ||
      !j["expires"].is_number_integer())
    return std::nullopt;
  KWFBAccessToken token;
  token.tokenString = j["token"].get<std::string>();
  token.appID = j.value("appID", std::string());
  token.userID = j.value("userID", std::string());
  token.expirationDate = platform::WallTime(std::chrono::seconds(j["expires"].get<int64_t>()));
  return token;
}

void KWFBLoginManager::setCurrentAccessToken(const std::optional<KWFBAccessToken>& token) {
  auto& keychain = platform::Keychain::standard();
  (void)keychain.remove(platform::KeychainQuery(kTokenService));
  // The old item has already been removed, so passing no token clears the stored one.
  if (!token) return;
  const nlohmann::json j = {{"token", token->tokenString},
                            {"appID", token->appID},
                            {"userID", token->userID},
                            {"expires", secondsOf(token->expirationDate)}};
  const std::string text = j.dump();
  platform::KeychainItem item;
  item.service = kTokenService;
  item.account = "current";
  item.value.assign(text.begin(), text.end());
  (void)keychain.add(item);
}

bool KWFBLoginManager::isTokenStillValid() const {
  auto token = currentAccessToken();
  return token && token->expirationDate > platform::clock().now();
}

void KWFBLoginManager::setUpWithToken(const KWFBAccessToken& token, bool) {
  setCurrentAccessToken(token);
  currentFBUserID_ = token.userID;
}

rx::Signal<bool> KWFBLoginManager::checkAccessTokenIsValidAddingRedDot(bool addRedDot) {
  auto weak = weakSelf(this);
  // Deferred, so each subscription reads the keychain and the clock afresh.
  return rx::Signal<bool>::defer([weak, addRedDot]() -> rx::Signal<bool> {
    auto me = weak.lock();
    // With the manager gone the signal completes without a value, so subscribers cannot count on
    // receiving a boolean.
    if (!me) return rx::Signal<bool>::empty();
    auto token = currentAccessToken();
    // The user ID is taken even from an expired token; without a token the earlier ID stays.
    if (token) me->currentFBUserID_ = token->userID;
    const bool valid = token && token->expirationDate >= platform::clock().now();
    if (!valid && addRedDot) {
      // Without a red dot manager the dot is skipped and the result is still sent.
      if (auto dots = me->stream().managerRedDot())
        dots->addRedDots({{fbTokenRefreshRedDotID(), platform::clock().now()}});
    }
    return rx::Signal<bool>::just(valid);
  });
}

}  // namespace tolvan
