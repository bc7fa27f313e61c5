#pragma once
// Two access tokens of the login kit side by side: the device's own and the
// copy the server keeps for the account. Both are secrets: never logged.

#include <utility>

#include "platform/facebook/FBAccessToken.h"

namespace tolvan {

class KWFBLoginTokenPair {
 public:
  KWFBLoginTokenPair(platform::facebook::FBAccessToken local, platform::facebook::FBAccessToken server)
      : localToken_(std::move(local)), serverToken_(std::move(server)) {}

  const platform::facebook::FBAccessToken& localToken() const { return localToken_; }
  const platform::facebook::FBAccessToken& serverToken() const { return serverToken_; }

 private:
  platform::facebook::FBAccessToken localToken_;
  platform::facebook::FBAccessToken serverToken_;
};

}  // namespace tolvan
