/*
 * Makes and recognises the Facebook flows' errors by domain and code alone. A maker and its test
 * share these values, so they must change together.
 */
#include "account/facebook/KWFBErrors.h"

#include <string>

namespace tolvan {

namespace {

const std::string& serverDomain() {
  static const std::string domain = "com.quorvalen.server";
  return domain;
}

}  // namespace

platform::Error fb_loginCancelledError() {
  return platform::Error(kFBConnectErrorDomain, 0);
}
platform::Error fb_unauthenicatedError() {
  return platform::Error(kFBConnectErrorDomain, 1);
}
platform::Error fb_loginMistmatchedError() {
  return platform::Error(kFBConnectErrorDomain, 2);
}

// The domain is needed as well as the code: code 0 in the account domain means that two passwords
// differ.
bool fb_isLoginCancelledError(const platform::Error& error) {
  return error.is(kFBConnectErrorDomain, 0);
}

bool fb_isLoginMistmatchedError(const platform::Error& error) {
  return error.is(kFBConnectErrorDomain, 2);
}

platform::Error fb_accountError(std::int64_t code) {
  return platform::Error(kFBAccountErrorDomain, code);
}

// Matches on the domain, whatever the code.
bool fb_isAccountError(const platform::Error& error) {
  return error.domain() == kFBAccountErrorDomain;
}

platform::Error fb_gameConnectFailedErrorWithResult(std::uint32_t result) {
  return platform::Error(serverDomain() + ".gameconnect", result);
}

// The whole domain must equal "com.quorvalen.server.fbdisconnect"; the code, which is the server's
// result, is not looked at.
bool fb_isImDisconnectFailedError(const platform::Error& error) {
  return error.domain() == serverDomain() + ".fbdisconnect";
}

}  // namespace tolvan
