#include "platform/net/HTTPCookieStorage.h"

#include <algorithm>

#include "platform/net/HTTPHeaders.h"
#include "platform/net/URLParts.h"

namespace platform::net {

HTTPCookieStorage& HTTPCookieStorage::shared() {
  static HTTPCookieStorage storage;
  return storage;
}

void HTTPCookieStorage::purgeExpiredLocked() const {
  const WallTime now = clock().now();
  cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                                [&](const Stored& s) { return s.cookie.isExpired(now); }),
                 cookies_.end());
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(cookies_.begin(), cookies_.end(),
                         [&](const Stored& s) { return s.cookie.sameIdentity(cookie); });
  if (cookie.isExpired(clock().now())) {
    if (it != cookies_.end()) cookies_.erase(it);
    return;
  }
  if (it != cookies_.end()) {
    it->cookie = cookie;
  } else {
    cookies_.push_back({cookie, nextOrder_++});
  }
}

void HTTPCookieStorage::setCookies(const std::vector<HTTPCookie>& cookies) {
  for (const auto& c : cookies) setCookie(c);
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
  std::lock_guard lock(mutex_);
  cookies_.erase(std::remove_if(cookies_.begin(), cookies_.end(),
                                [&](const Stored& s) { return s.cookie.sameIdentity(cookie); }),
                 cookies_.end());
}

void HTTPCookieStorage::removeAll() {
  std::lock_guard lock(mutex_);
  cookies_.clear();
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
  std::lock_guard lock(mutex_);
  purgeExpiredLocked();
  std::vector<HTTPCookie> out;
  for (const auto& s : cookies_) out.push_back(s.cookie);
  return out;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const std::string& url) const {
  {
    std::lock_guard lock(mutex_);
    if (cookies_.empty()) return {};  // every load asks: spare it the URL parse
  }
  auto parts = URLParts::parse(url);
  if (!parts) return {};
  std::lock_guard lock(mutex_);
  purgeExpiredLocked();
  std::vector<const Stored*> matching;
  for (const auto& s : cookies_) {
    if (s.cookie.matches(*parts)) matching.push_back(&s);
  }
  std::stable_sort(matching.begin(), matching.end(), [](const Stored* a, const Stored* b) {
    if (a->cookie.path.size() != b->cookie.path.size()) return a->cookie.path.size() > b->cookie.path.size();
    return a->order < b->order;
  });
  std::vector<HTTPCookie> out;
  for (const auto* s : matching) out.push_back(s->cookie);
  return out;
}

void HTTPCookieStorage::setCookiesFromResponse(const HTTPHeaders& headers, const std::string& url) {
  const auto fields = headers.getAll("Set-Cookie");
  if (fields.empty()) return;  // most replies set none: spare them the URL parse
  auto parts = URLParts::parse(url);
  if (!parts) return;
  const WallTime now = clock().now();
  for (const auto& field : fields) {
    if (auto cookie = HTTPCookie::parseSetCookie(field, *parts, now)) setCookie(*cookie);
  }
}

}  // namespace platform::net
