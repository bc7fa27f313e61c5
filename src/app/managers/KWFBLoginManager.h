#pragma once
// The manager of Facebook login: replaced with every session. Its feature
// fills it in; so far it holds the access token the server keeps for the
// account (handed over by the user manager after command 467) as the
// device's current Facebook token, so that later logins need not fetch it
// again while it is valid.

#include <optional>
#include <string>

#include "app/core/KWManager.h"
#include "platform/foundation/Clock.h"
#include "rx/Signal.h"

namespace tolvan {

// The device's current Facebook access token.
struct KWFBAccessToken {
  std::string tokenString;
  std::string appID;
  std::string userID;
  platform::WallTime expirationDate;
};

class KWFBLoginManager : public KWManager {
 public:
  explicit KWFBLoginManager(KWClientStream& stream) : KWManager(stream, "KWFBLoginManager") {}

  // Kept in the keychain (the token is a secret), so it outlives the
  // session and the process, as the login kit's token cache does.
  static std::optional<KWFBAccessToken> currentAccessToken();
  static void setCurrentAccessToken(const std::optional<KWFBAccessToken>& token);
  static std::string fbTokenRefreshRedDotID() { return "com.tolvan.reddot.fbtoken.refresh"; }

  // A current token exists and expires strictly after now.
  bool isTokenStillValid() const;
  // Installs `token` as the current one.
  void setUpWithToken(const KWFBAccessToken& token, bool connectedToZub);
  // One boolean: false without a current token or with an expired one
  // (adding the token red dot when `addRedDot`); true otherwise. The check
  // of the token against the Facebook profile comes with the login kit.
  rx::Signal<bool> checkAccessTokenIsValidAddingRedDot(bool addRedDot);

  const std::optional<std::string>& currentFBUserID() const { return currentFBUserID_; }

 private:
  std::optional<std::string> currentFBUserID_;
};

}  // namespace tolvan
