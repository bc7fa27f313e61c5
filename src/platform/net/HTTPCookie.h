#pragma once
// One cookie as the phone's cookie store keeps it. A domain with a leading
// dot applies to that domain and its subdomains; one without applies to that
// host alone. No expiry date: a session cookie.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform::net {

struct URLParts;

struct HTTPCookie {
  std::string name{};
  std::string value{};
  std::string domain{};
  std::string path = "/";
  bool secure = false;
  bool httpOnly = false;
  std::optional<WallTime> expiresDate{};

  bool isSessionOnly() const { return !expiresDate.has_value(); }
  bool isExpired(WallTime now) const { return expiresDate && *expiresDate <= now; }
  // Whether this cookie goes with a request to `url` (domain, path, secure).
  bool matches(const URLParts& url) const;
  // Same identity in the store: name, domain and path.
  bool sameIdentity(const HTTPCookie& other) const;

  // Reads one Set-Cookie field received from `url`. Rejects a field without a
  // name, or whose Domain attribute does not cover the sending host (a server
  // may not set cookies for other sites). An expiry in the past is kept so the
  // store can delete the cookie it replaces.
  static std::optional<HTTPCookie> parseSetCookie(std::string_view field, const URLParts& url, WallTime now);
  // "name=value; name2=value2", as the Cookie header carries them.
  static std::string requestHeaderValue(const std::vector<HTTPCookie>& cookies);
};

bool domainMatches(std::string_view host, std::string_view cookieDomain);
bool pathMatches(std::string_view requestPath, std::string_view cookiePath);

}  // namespace platform::net
