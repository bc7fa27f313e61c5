/*
 * Builds the query parameters of an assistant page and merges them into its address. The builders
 * read user, locale and session key at the call, so their result should not be kept across a
 * session change. They do not look at the destination; only mergedURL does, so page addresses have
 * to go through it.
 */
#include "games/KWGameAssistManager.h"

#include <nlohmann/json.hpp>

#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Encoding.h"
#include "util/URLUtilities.h"

namespace tolvan {

std::string KWGameAssistManager::userPrefix() {
  auto configuration = platform::Configuration::current();
  const auto* value = configuration ? configuration->find("games.assistUserPrefix") : nullptr;
  // A value that is empty or not a string counts as no prefix.
  if (value && value->is_string() && !value->get<std::string>().empty()) return value->get<std::string>();
  return kDefaultUserPrefix;
}

std::string KWGameAssistManager::userToken(uint64_t userID) {
  // Base64 can be decoded by whoever receives it, so the token is treated as user data in
  // mergedURL.
  return platform::base64Encode(userPrefix() + std::to_string(userID));
}

nlohmann::json KWGameAssistManager::queryParams() const {
  auto& hub = stream();
  nlohmann::json params = nlohmann::json::object();
  params[kUserKey] = userToken(hub.currentUserID());
  params["lang"] = hub.locale().value_or("");
  params["hb"] = "false";
  if (auto login = hub.manager<KWLoginManager>();
      login && login->sessionKey() && !login->sessionKey()->empty())
    params[kSessionKeyKey] = *login->sessionKey();
  return params;
}

nlohmann::json KWGameAssistManager::queryParamsForGameDetail() const {
  auto params = queryParams();
  params["hb"] = "true";
  return params;
}

nlohmann::json KWGameAssistManager::queryParamsForGameDetailIgnoringSessionKey() const {
  // Built afresh, not cut down from queryParams, so neither user nor key can slip in.
  return nlohmann::json{{"hb", "true"}, {"lang", stream().locale().value_or("")}};
}

bool KWGameAssistManager::maySendUserParams(const platform::URL& url) {
  return url.scheme() == "https" && KWSitesManager::isPublisherHost(url.host());
}

platform::URL KWGameAssistManager::mergedURL(const platform::URL& url, const nlohmann::json& params) {
  // Anything but an object becomes an empty one, since erasing by key throws on other JSON types.
  nlohmann::json allowed = params.is_object() ? params : nlohmann::json::object();
  if (!maySendUserParams(url)) {
    allowed.erase(kUserKey);
    allowed.erase(kSessionKeyKey);
  }
  return kw_URLbyMergingParams(url, allowed);
}

}  // namespace tolvan
