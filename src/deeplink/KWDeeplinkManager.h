#pragma once
// Takes deep links in every form (a native URL the app is opened with, a web
// address handed over as a user activity, a request built elsewhere) and
// leads to the place the request names through the installed navigator. A
// request that needs a signed-in user asks a guest to log in and waits in the
// landing block until a user session's messenger launches. Lives as long as
// the hub; holds no state of its own. Main loop only.
//
// Links that open pages go only to http(s) addresses in the in-app web
// screen, or on to the app's own deep links; any other scheme is refused
// with the wrong-parameter error.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "deeplink/KWDeeplinkRequest.h"
#include "hub/KWAppLaunchNavigationDelegate.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "ports/KWNativeLinks.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform {
class URL;
}

namespace tolvan {

class KWDeeplinkNavigator;
class KWDeeplinkTypes;

// The activity type of a web page handed over to the app.
inline constexpr const char* kKWUserActivityTypeBrowsingWeb = "NSUserActivityTypeBrowsingWeb";

class KWDeeplinkManager : public KWManager,
                          public KWNonSessionManager,
                          public KWAppLaunchNavigationDelegate,
                          public KWNativeLinks {
 public:
  explicit KWDeeplinkManager(KWClientStream& stream) : KWManager(stream, "KWDeeplinkManager") {}

  void setNavigator(std::shared_ptr<KWDeeplinkNavigator> navigator) { navigator_ = std::move(navigator); }
  const std::shared_ptr<KWDeeplinkNavigator>& navigator() const { return navigator_; }
  // The sites registry's request for a web page (none when it knows the page not).
  void setSiteParamsLookup(std::function<std::shared_ptr<KWDeeplinkRequest>(const std::string& url)> lookup) {
    siteParamsLookup_ = std::move(lookup);
  }

  // The deep-link kinds the hub's features registered (the hub's
  // KWDeeplinkTypes), read with the ten of this folder wherever this manager
  // reads a link.
  const KWDeeplinkTypes& types() const;

  // --- Launch routing -------------------------------------------------------------------
  // The native URLs of handleNativeURL, and the older native addresses a
  // registered kind reads ("<scheme>://<host>/..."), which the app opens as well.
  std::optional<bool> appLaunchHandleAppOpenURL(const std::string& url) override;
  // Web-browsing activities only; those are always taken.
  std::optional<bool> appLaunchHandleAppContinueUserActivity(const KWUserActivity& activity) override;

  // --- URLs -------------------------------------------------------------------------------
  // An app scheme, the host "deeplink" and a query that gives a request.
  bool isValidDeeplinkURL(const std::string& url) const;
  // The host "deeplink" with a query that gives a request (the scheme is not
  // tested); and, for the desktop's chat links, an app scheme with the host
  // "chat" and a chat's notification path ("<scheme>://chat/s/<user>",
  // "/d/<discussion>", "/c/<clan>", "/system_chat"), which needs a user.
  bool handleNativeURL(const std::string& url) override;

  // --- Requests -----------------------------------------------------------------------------
  // True for every request; the navigation runs with its outcome dropped.
  bool handleRequest(const std::shared_ptr<KWDeeplinkRequest>& request);
  // YES for each value of the navigation; its completion and error pass through.
  rx::Signal<bool> signalByHandleRequest(const std::shared_ptr<KWDeeplinkRequest>& request);
  rx::Signal<rx::Unit> navigateWithRequest(const std::shared_ptr<KWDeeplinkRequest>& request);
  rx::Signal<rx::Unit> navigateWithGameIDRequest(const std::shared_ptr<KWDeeplinkRequest>& request);

 private:
  bool needsLogin(const KWDeeplinkRequest& request) const;
  bool handleChatURL(const platform::URL& url);
  // Runs `navigation` now for a user, else after the guest login once a user session launches.
  void navigateWhenSignedIn(bool needsUser, std::function<rx::Signal<rx::Unit>()> navigation);
  // A page address from a link: the web screen for http(s), the deep-link
  // manager for the app's own deep links, the wrong-parameter error for any
  // other scheme.
  rx::Signal<rx::Unit> openPage(const std::string& url);

  std::shared_ptr<KWDeeplinkNavigator> navigator_;
  std::function<std::shared_ptr<KWDeeplinkRequest>(const std::string&)> siteParamsLookup_;
};

}  // namespace tolvan
