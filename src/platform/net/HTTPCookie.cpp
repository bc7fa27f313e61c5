#include "platform/net/HTTPCookie.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <curl/curl.h>

#include "platform/foundation/OutsideTime.h"
#include "platform/net/URLParts.h"

namespace platform::net {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string httpCookieLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool isIPAddress(std::string_view host) {
  return host.find(':') != std::string_view::npos || std::all_of(host.begin(), host.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
         });
}

std::string defaultPath(const std::string& requestPath) {
  if (requestPath.empty() || requestPath.front() != '/') return "/";
  auto slash = requestPath.rfind('/');
  if (slash == 0) return "/";
  return requestPath.substr(0, slash);
}

}  // namespace

bool domainMatches(std::string_view host, std::string_view cookieDomain) {
  if (cookieDomain.empty()) return false;
  if (cookieDomain.front() != '.') return host == cookieDomain;
  std::string_view bare = cookieDomain.substr(1);
  if (host == bare) return true;
  return host.size() > cookieDomain.size() && host.substr(host.size() - cookieDomain.size()) == cookieDomain;
}

bool pathMatches(std::string_view requestPath, std::string_view cookiePath) {
  if (cookiePath.empty() || cookiePath == "/") return true;
  if (requestPath == cookiePath) return true;
  if (requestPath.substr(0, cookiePath.size()) != cookiePath) return false;
  return cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

bool HTTPCookie::matches(const URLParts& url) const {
  if (secure && !url.isSecure()) return false;
  return domainMatches(url.host, httpCookieLower(domain)) && pathMatches(url.path, path);
}

bool HTTPCookie::sameIdentity(const HTTPCookie& other) const {
  return name == other.name && httpCookieLower(domain) == httpCookieLower(other.domain) && path == other.path;
}

std::optional<HTTPCookie> HTTPCookie::parseSetCookie(std::string_view field, const URLParts& url,
                                                     WallTime now) {
  HTTPCookie cookie;
  auto semi = field.find(';');
  std::string_view pair = trim(field.substr(0, semi));
  auto eq = pair.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  cookie.name = std::string(trim(pair.substr(0, eq)));
  cookie.value = std::string(trim(pair.substr(eq + 1)));
  if (cookie.name.empty()) return std::nullopt;
  if (cookie.value.size() >= 2 && cookie.value.front() == '"' && cookie.value.back() == '"') {
    cookie.value = cookie.value.substr(1, cookie.value.size() - 2);
  }

  std::optional<std::string> domainAttr;
  std::optional<std::string> pathAttr;
  std::optional<WallTime> expires;
  std::optional<int64_t> maxAge;
  std::string_view rest = semi == std::string_view::npos ? std::string_view() : field.substr(semi + 1);
  while (!rest.empty()) {
    auto next = rest.find(';');
    std::string_view attr = trim(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    auto aeq = attr.find('=');
    std::string key = httpCookieLower(trim(attr.substr(0, aeq)));
    std::string_view val = aeq == std::string_view::npos ? std::string_view() : trim(attr.substr(aeq + 1));
    if (key == "domain" && !val.empty()) {
      std::string d = httpCookieLower(val);
      if (d.front() != '.') d.insert(d.begin(), '.');
      domainAttr = d;
    } else if (key == "path" && !val.empty() && val.front() == '/') {
      pathAttr = std::string(val);
    } else if (key == "secure") {
      cookie.secure = true;
    } else if (key == "httponly") {
      cookie.httpOnly = true;
    } else if (key == "max-age" && !val.empty()) {
      int64_t seconds = 0;
      auto [ptr, ec] = std::from_chars(val.data(), val.data() + val.size(), seconds);
      if (ec == std::errc() && ptr == val.data() + val.size()) maxAge = seconds;
    } else if (key == "expires" && !val.empty()) {
      std::string text(val);
      time_t t = curl_getdate(text.c_str(), nullptr);
      if (t != -1) expires = wallTimeClamped(WallTime{}, std::chrono::seconds(t));
    }
  }

  if (domainAttr) {
    // An address cannot be widened to a domain, and a server may only set
    // cookies for its own domain or a parent of it.
    if (isIPAddress(url.host) ? domainAttr->substr(1) != url.host : !domainMatches(url.host, *domainAttr)) {
      return std::nullopt;
    }
    // Nor for a whole top-level domain (".com"), unless that is the host itself.
    if (domainAttr->find('.', 1) == std::string::npos && domainAttr->substr(1) != url.host)
      return std::nullopt;
    cookie.domain = isIPAddress(url.host) ? url.host : *domainAttr;
  } else {
    cookie.domain = url.host;
  }
  cookie.path = pathAttr.value_or(defaultPath(url.path));
  if (maxAge) {
    cookie.expiresDate = *maxAge <= 0 ? WallTime{} : wallTimeClamped(now, std::chrono::seconds(*maxAge));
  } else if (expires) {
    cookie.expiresDate = expires;
  }
  return cookie;
}

std::string HTTPCookie::requestHeaderValue(const std::vector<HTTPCookie>& cookies) {
  std::string out;
  for (const auto& c : cookies) {
    if (!out.empty()) out += "; ";
    out += c.name + "=" + c.value;
  }
  return out;
}

}  // namespace platform::net
