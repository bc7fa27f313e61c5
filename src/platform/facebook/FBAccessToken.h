#pragma once
// The social network's access token as its login kit holds it, and the one
// current token of the device. The token string is a secret: it is kept
// sealed on disk and never written to a log.

#include <optional>
#include <string>

#include "platform/foundation/Clock.h"

namespace platform::facebook {

struct FBAccessToken {
  std::string tokenString;
  std::string appID;
  std::string userID;
  WallTime expirationDate;
};

// The current token: none when there is none or its file cannot be opened.
std::optional<FBAccessToken> currentAccessToken();
// Installs `token` as the current one; nullopt removes it.
void setCurrentAccessToken(const std::optional<FBAccessToken>& token);

}  // namespace platform::facebook
