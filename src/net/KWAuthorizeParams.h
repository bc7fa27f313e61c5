#pragma once
// One authorisation request of another app (a game of the same publisher)
// that wants to sign its player in with this app's account: the app's id in
// decimal, its URL scheme, and whether it wants a code or a token. Held by
// the authorisation screen and the payment code; sent with command 439.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Result.h"

namespace tolvan {

inline constexpr const char* kKWAuthorizeErrorDomain = "com.tolvan.quorvalen.authorize";
enum KWAuthorizeErrorCode : std::int64_t {
  kKWAuthorizeInvalidAppID = 1,  // the app id text is not a decimal number
};

inline constexpr std::uint32_t kOauthResponseCode = 1;
inline constexpr std::uint32_t kOauthResponseToken = 2;

struct KWAuthorizeParams {
  std::optional<std::string> appID;
  std::optional<std::string> redirectURI;  // the caller's URL scheme, without "://"
  std::optional<std::string> permissions;  // as received; only logged
  std::optional<std::string> version;      // as received; only logged
  std::optional<std::string> environment;  // as received; not sent
  std::uint32_t responseType = kOauthResponseCode;

  // The app id as a number: leading white space, then decimal digits up to the
  // end, at most 2^31 - 1. Anything else is an error, never a silent 0 that
  // would ask the server about another app.
  platform::Result<std::uint32_t> appIDValue() const;
};

}  // namespace tolvan
