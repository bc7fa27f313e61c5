#include "platform/net/URLParts.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

namespace platform::net {
namespace {

std::optional<std::string> part(CURLU* u, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(u, which, &value, flags) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

}  // namespace

std::optional<URLParts> URLParts::parse(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  // Non-HTTP schemes (ws, wss) are fine; their default ports are filled in below.
  std::optional<URLParts> result;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    URLParts p;
    p.scheme = part(u, CURLUPART_SCHEME).value_or("");
    p.host = part(u, CURLUPART_HOST).value_or("");
    std::transform(p.scheme.begin(), p.scheme.end(), p.scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::transform(p.host.begin(), p.host.end(), p.host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (p.host.size() > 2 && p.host.front() == '[' && p.host.back() == ']') p.host = p.host.substr(1, p.host.size() - 2);
    auto port = part(u, CURLUPART_PORT);
    if (port) {
      unsigned long v = std::strtoul(port->c_str(), nullptr, 10);
      p.port = v <= 65535 ? static_cast<uint16_t>(v) : 0;
    } else if (p.scheme == "https" || p.scheme == "wss") {
      p.port = 443;
    } else if (p.scheme == "http" || p.scheme == "ws") {
      p.port = 80;
    }
    p.path = part(u, CURLUPART_PATH).value_or("/");
    if (p.path.empty()) p.path = "/";
    p.query = part(u, CURLUPART_QUERY).value_or("");
    if (!p.host.empty()) result = std::move(p);
  }
  curl_url_cleanup(u);
  return result;
}

std::optional<std::string> URLParts::resolve(const std::string& base, const std::string& reference) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<std::string> out;
  if (curl_url_set(u, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_set(u, CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    out = part(u, CURLUPART_URL);
  }
  curl_url_cleanup(u);
  return out;
}

}  // namespace platform::net
