/*
 * Adds the session key to a game request's parameters, and joins and checks the address such a
 * request goes to.
 */
#include "games/KWGameWebParams.h"

#include <nlohmann/json.hpp>

#include "webapi/KWWebServiceCore.h"

namespace tolvan {

KWWebGameRequestParams::KWWebGameRequestParams(std::optional<std::string> sessionKey)
    : KWRequestParams(KWWebServiceCore::appId(), std::move(sessionKey)) {}

nlohmann::json KWWebGameRequestParams::params() const {
  nlohmann::json out = KWRequestParams::params();
  // An empty key counts as none, so the field is left out rather than sent blank.
  if (sessionKey() && !sessionKey()->empty()) out["session_key"] = *sessionKey();
  return out;
}

std::optional<platform::URL> kwSecureURL(const std::string& base, std::string_view path) {
  auto url = platform::URL::parse(base + std::string(path));
  if (!url || url->scheme() != "https") return std::nullopt;
  return url;
}

}  // namespace tolvan
