#pragma once
// Authorisation of other apps (games of the same publisher) that sign their
// players in with this app's account. An app opens
// "<our scheme>://authorize?appID=..&redirect_uri=<its scheme>&..."; the
// request waits with the UI manager, which shows the consent screen (or the
// login screen first); on consent the messenger gives an OAuth code
// (command 439) and the caller is opened again at
// "<its scheme>://authorize?code=..&version=..". A cancel opens it with
// "error=user_cancelled". The payment code asks the same request for a token.
//
// Unlike a plain prefix test, the caller is held to what it claims: the
// redirect must be a bare URL scheme that an installed app has registered,
// the server's accepted redirect must be exactly "<scheme>://", and every
// query value is percent-encoded, so no request can send a code to an
// address of its choosing. A request without a redirect is refused at once.
// A session manager; main loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManager.h"
#include "ports/KWLaunchEventTakers.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWAuthorizeParams;
class MoxDataAppOauthLoginReply;

inline constexpr const char* kKWAuthorizeReplyErrorDomain = "com.quorvalen.client";
inline constexpr std::int64_t kKWAuthorizeRedirectMismatch = 99;

class KWAuthorizeManager : public KWManager, public KWAuthorizeLaunchEvents {
 public:
  // What it asks of the layers above it (the UI manager, the game catalogue),
  // installed by the app's assembly. Unset entries do nothing.
  struct Hooks {
    std::function<void(std::shared_ptr<const KWAuthorizeParams>)> queueAuthorizationItem;
    std::function<void()> clearAuthorization;
    std::function<void()> resetRootViewController;
    std::function<void(const std::string& openID, std::uint32_t gameID)> saveUserGameOpenID;
  };

  explicit KWAuthorizeManager(KWClientStream& stream, Hooks hooks = {});

  // Offered every opened URL first; true when it was an authorisation URL
  // (one of ours, host "authorize"), whether or not the request was taken.
  std::optional<bool> appLaunchHandleAppOpenURL(const std::string& url) override;
  // Builds the request from the query's strings and queues it with the UI;
  // false when it is refused (no redirect, not a bare registered scheme, or
  // one that is never a caller: see isRefusedCallerScheme).
  bool handleAuthorizationWithParams(const nlohmann::json& params);

  // Command 439 on the session connection; the reply body (null when the
  // reply carried none of this kind). An app id that is not a number fails
  // before anything is sent.
  rx::Signal<std::shared_ptr<MoxDataAppOauthLoginReply>> requestAuthorizeWithParams(
      std::shared_ptr<const KWAuthorizeParams> params);
  // The whole authorisation: the code is fetched, the open id kept and the
  // caller opened with the code. One value, or an error (99 for a reply
  // whose redirect is not exactly the request's).
  rx::Signal<rx::Unit> authorizeWithParams(std::shared_ptr<const KWAuthorizeParams> params);
  // Opens "<scheme>://<host>?<query>" with "version" added; values escaped.
  void launchAppWithScheme(const std::string& scheme, const std::string& host,
                           const nlohmann::json& parameters);
  // The cancel answer, then the ordinary root again.
  void redirectToAppWithAuthError(const KWAuthorizeParams& params);

  // The UI manager's pending request dropped; finishAuthorization also
  // brings back the session's ordinary root.
  void clearAuthorization();
  void finishAuthorization();

  // A scheme of letters, digits, "+", "-" and "." that begins with a letter.
  static bool isBareScheme(const std::string& text);
  // Schemes that are never a calling app (any letter case): the web, files,
  // scripts and this app's own.
  static bool isRefusedCallerScheme(const std::string& scheme);

 private:
  Hooks hooks_;
};

}  // namespace tolvan
