/*
 * Splits an absolute URL into normalised parts and resolves references against a base; both return
 * nothing when the text cannot be used.
 */
#include "platform/net/URLParts.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/URL.h"

namespace platform::net {

std::optional<URLParts> URLParts::parse(const std::string& text) {
  auto url = URL::parse(text);
  // Opaque URLs and those without a host are refused, so a parsed result has a non-empty host.
  if (!url || url->isOpaque() || url->host().empty()) return std::nullopt;
  URLParts p;
  p.scheme = url->scheme();
  p.host = url->host();
  std::transform(p.host.begin(), p.host.end(), p.host.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // An IPv6 literal loses its brackets: "[::1]" becomes "::1".
  if (p.host.size() > 2 && p.host.front() == '[' && p.host.back() == ']')
    p.host = p.host.substr(1, p.host.size() - 2);
  if (auto port = url->port()) {
    // An explicit port outside 1 to 65535 gives 0, not the scheme's default.
    p.port = *port > 0 && *port <= 65535 ? static_cast<uint16_t>(*port) : 0;
  } else if (p.scheme == "https" || p.scheme == "wss") {
    p.port = 443;
  } else if (p.scheme == "http" || p.scheme == "ws") {
    p.port = 80;
  }
  const std::string& path = url->percentEncodedPath();
  p.path = path.empty() ? std::string(1, '/') : path;
  p.query = url->query().value_or("");
  return p;
}

std::optional<std::string> URLParts::resolve(const std::string& base, const std::string& reference) {
  auto baseURL = URL::parse(base);
  if (!baseURL) return std::nullopt;
  auto resolved = URL::parse(reference, *baseURL);
  if (!resolved) return std::nullopt;
  return resolved->absoluteString();
}

}  // namespace platform::net
