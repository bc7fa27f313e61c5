#pragma once
// The parts of an absolute URL the network layer needs (scheme, host, port,
// path), read with libcurl's URL parser. Lower-case scheme and host.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::net {

struct URLParts {
  std::string scheme;
  std::string host;
  uint16_t port = 0;  // the explicit port, else the scheme's default
  std::string path;   // "/" when empty
  std::string query;  // without "?"

  bool isSecure() const { return scheme == "https" || scheme == "wss"; }
  static std::optional<URLParts> parse(const std::string& url);
  // `reference` (absolute or relative, as in a Location field) read against `base`.
  static std::optional<std::string> resolve(const std::string& base, const std::string& reference);
};

}  // namespace platform::net
