#pragma once
// The session manager through which the app deals with Facebook: it wraps
// the login kit (platform/facebook), remembers which Facebook user the
// account belongs to, judges whether the kit's token is still usable, logs
// in with the app's read permissions, connects, renews and disconnects
// the Facebook identity on the messenger (commands 464, 466, 465), and
// fetches Facebook profiles through the kit's graph requests with a
// five-minute cache (KWFBLoginManagerGraph.cpp). The kit's token is the
// device's: sealed on disk, never logged. Main loop only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "platform/facebook/FBAccessToken.h"
#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWFBInfoMe;
class KWFBInfoUser;
class MoxProtobufObject;

using KWFBAccessToken = platform::facebook::FBAccessToken;
// Facebook user id → the profile last fetched for it.
using KWFBInfoMap = std::map<std::string, std::shared_ptr<KWFBInfoUser>>;

// What login sends: the token's user is the known one (0), no user was
// known (1), or no login was needed (2).
enum KWFBLoginStatus : std::int64_t {
  kKWFBLoginSameUser = 0,
  kKWFBLoginNewUser = 1,
  kKWFBLoginTokenStillValid = 2,
};

inline constexpr std::uint32_t kCmdFbConnect = 464;
inline constexpr std::uint32_t kCmdFbDisconnect = 465;
inline constexpr std::uint32_t kCmdFbTokenUpdate = 466;

class KWFBLoginManager : public KWManager {
 public:
  // Adds a red dot by its id with the time it appeared (the red-dot
  // manager's, which the account's module binds: notifications sit above
  // the account's logic).
  using AddRedDot = std::function<void(const std::string& redDotID)>;
  explicit KWFBLoginManager(KWClientStream& stream, AddRedDot addRedDot = nullptr);

  static std::optional<KWFBAccessToken> currentAccessToken();
  static void setCurrentAccessToken(const std::optional<KWFBAccessToken>& token);
  static std::string fbTokenRefreshRedDotID() { return "com.tolvan.reddot.fbtoken.refresh"; }
  static const std::vector<std::string>& readPermissions();
  // The configuration's "ids.facebookAppId", read once.
  static const std::string& fbAppID();

  // --- the kit's token ------------------------------------------------------
  bool hasToken() const;
  std::optional<std::string> token() const;
  // A current token exists and expires strictly after now.
  bool isTokenStillValid() const;
  void logout();

  // --- login ------------------------------------------------------------------
  // A status of KWFBLoginStatus; the kit's error, fb_loginCancelledError or
  // fb_loginMistmatchedError.
  rx::Signal<std::int64_t> login();
  void loginWithCompletion(std::function<void(std::optional<platform::Error>, std::int64_t)> completion);
  // login, then a connect (statuses 1, 2) or a token update (0).
  rx::Signal<rx::Unit> loginAndConnect();

  // --- the messenger ------------------------------------------------------------
  rx::Signal<rx::Unit> requestConnectFB(const platform::Bytes& token);
  rx::Signal<rx::Unit> requestUpdateFBConnection(const platform::Bytes& token);
  rx::Signal<rx::Unit> requestDisconnectFB();
  // The request with the current token, then the account marked connected.
  rx::Signal<rx::Unit> requestConnectFBToZub();
  rx::Signal<rx::Unit> updateFBConnection();
  // Disconnect, the account marked not connected, then the kit logs out. A
  // refused disconnect leaves the flag and the token as they were.
  rx::Signal<rx::Unit> disconnectFB();
  // The testers' switch "KWFBConnectShowDisconnect".
  bool isDisconnectEnabled() const;

  // Installs `token` at once as the current one (and its user as
  // currentFBUserID); the result is the account's connected flag set to
  // `connectedToZub` when subscribed. A null token fails with wrongParamError.
  rx::Signal<rx::Unit> setUpWithToken(const std::optional<KWFBAccessToken>& token, bool connectedToZub);
  // One boolean: true when a current token that has not expired still
  // answers a fresh "me"; false otherwise (adding the token red dot when
  // `addRedDot`). Never fails.
  rx::Signal<bool> checkAccessTokenIsValidAddingRedDot(bool addRedDot);

  // --- profiles (the Graph service) --------------------------------------------
  static constexpr const char* kFBInfoCacheFile = "com.tolvan.quorvalen.fbuserinfo";
  // An entry is fresh while less than this lies between its store and now
  // (either way round).
  static constexpr std::chrono::seconds kFBInfoFreshFor{300};
  // Loaded from the user's cache file on first use; kept for the manager's life.
  KWFBInfoMap& fbInfoMemoryCache();
  // Dates the profile now and stores it under its id (the file rewritten
  // whole); a profile without an id changes nothing.
  void cacheFBInfo(const std::shared_ptr<KWFBInfoUser>& info);
  static bool isFBInfoFresh(const KWFBInfoUser& info);
  // The cache file's form: a keyed archive of the map (profiles of the two
  // classes by id). What cannot be read gives an empty map.
  static std::optional<platform::Bytes> archiveFBInfo(const KWFBInfoMap& map);
  static KWFBInfoMap unarchiveFBInfo(const platform::Bytes& data);
  // The signed-in user's profile: a fresh cached one, else "me" from the
  // Graph service (a stale cached one when that fails);
  // fb_unauthenicatedError without a current token.
  rx::Signal<std::shared_ptr<KWFBInfoMe>> requestMe();
  // "me" from the Graph service, whatever the cache holds.
  rx::Signal<std::shared_ptr<KWFBInfoMe>> requestMeIgnoringCache();
  // Another user's profile (any cached profile of that id counts).
  rx::Signal<std::shared_ptr<KWFBInfoUser>> requestInfoForUser(const std::string& fbID);

  const std::optional<std::string>& currentFBUserID() const { return currentFBUserID_; }
  void setCurrentFBUserID(std::optional<std::string> id) { currentFBUserID_ = std::move(id); }

  // A user session clears the kit's token; a guest session keeps it.
  void willLogout() override;

 private:
  AddRedDot addRedDot_;
  rx::Signal<rx::Unit> sendAndAwait(std::uint32_t command,
                                    std::function<std::shared_ptr<MoxProtobufObject>()> body);
  rx::Signal<rx::Unit> markConnected(bool connected);

  std::optional<std::string> currentFBUserID_;
  std::optional<KWFBInfoMap> fbInfo_;
};

}  // namespace tolvan
