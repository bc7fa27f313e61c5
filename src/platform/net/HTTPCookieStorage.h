#pragma once
// The shared cookie store: cookies set from responses and by code, sent on
// matching requests, deleted one by one or all at once. Thread-safe; expiry is
// read from the platform clock.

#include <mutex>
#include <string>
#include <vector>

#include "platform/net/HTTPCookie.h"

namespace platform::net {

class HTTPHeaders;

class HTTPCookieStorage {
 public:
  static HTTPCookieStorage& shared();

  // Stores or replaces (same name, domain and path); an expired cookie deletes its match.
  void setCookie(const HTTPCookie& cookie);
  void setCookies(const std::vector<HTTPCookie>& cookies);
  void deleteCookie(const HTTPCookie& cookie);
  void removeAll();
  // Live cookies in the order they were first stored.
  std::vector<HTTPCookie> cookies() const;
  // Cookies for a request to `url`, longest path first.
  std::vector<HTTPCookie> cookiesForURL(const std::string& url) const;
  // Keeps every Set-Cookie field of a response received from `url`.
  void setCookiesFromResponse(const HTTPHeaders& headers, const std::string& url);

 private:
  struct Stored {
    HTTPCookie cookie;
    uint64_t order;
  };
  void purgeExpiredLocked() const;

  mutable std::mutex mutex_;
  mutable std::vector<Stored> cookies_;
  uint64_t nextOrder_ = 0;
};

}  // namespace platform::net
