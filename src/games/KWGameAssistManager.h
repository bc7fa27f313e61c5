#pragma once
// The manager of game-assistant pages (session): the query parameters that
// identify the user to an assistant page. "zubsn" (the user, under the
// deployment's prefix "games.assistUserPrefix") and "sk" (the web session
// key) name the user to whoever serves the page, so they only ever go into
// https addresses on the publisher's domains ("web.publisherDomains", the
// sites manager's session-key rule): `mergedURL` drops them for any other
// address, such as an "assist" link from outside. No state of its own: each
// call reads the hub and the login manager at that moment.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "platform/foundation/URL.h"

namespace tolvan {

class KWGameAssistManager : public KWManager {
 public:
  static constexpr const char* kUserKey = "zubsn";
  static constexpr const char* kSessionKeyKey = "sk";
  // Used when the deployment names no prefix.
  static constexpr const char* kDefaultUserPrefix = "TvAs1st9Kq";

  explicit KWGameAssistManager(KWClientStream& stream) : KWManager(stream, "KWGameAssistManager") {}

  // {"zubsn", "lang", "hb": "false", "sk" (only with a session key)}.
  nlohmann::json queryParams() const;
  // queryParams with "hb" = "true".
  nlohmann::json queryParamsForGameDetail() const;
  // Only "hb" = "true" and "lang".
  nlohmann::json queryParamsForGameDetailIgnoringSessionKey() const;

  // Base64 of the prefix followed by the user id in decimal.
  static std::string userToken(uint64_t userID);
  static std::string userPrefix();
  // Whether the address may carry "sk" and "zubsn".
  static bool maySendUserParams(const platform::URL& url);
  // The address with `params` merged in (its own keys keep their values),
  // without "sk" and "zubsn" unless the address may carry them.
  static platform::URL mergedURL(const platform::URL& url, const nlohmann::json& params);
};

}  // namespace tolvan
