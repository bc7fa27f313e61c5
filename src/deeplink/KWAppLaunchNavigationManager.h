#pragma once
// Decides what the app shows when it is launched or brought back: the place
// a notification names, a URL another app opened, a web page handed over, a
// search result, or else a promotional banner. It navigates nothing itself:
// each event goes to a chain of delegates in a fixed order, and notification
// payloads are queued with the UI manager, which opens them when the app
// becomes active. At most one launch navigation happens per activation; the
// flags of an activation are cleared when the app enters the background.
// Re-created by the hub at every session change with its slots filled again;
// the slots hold their delegates weakly. Main loop only.

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWAppLaunchNavigationDelegate.h"
#include "hub/KWManager.h"

namespace tolvan {

// The launch options' keys.
inline constexpr const char* kKWLaunchOptionsURLKey = "url";
inline constexpr const char* kKWLaunchOptionsRemoteNotificationKey = "remoteNotification";
// {"userInfo": {...}}
inline constexpr const char* kKWLaunchOptionsLocalNotificationKey = "localNotification";
// {"<any>": {"activityType": ..., "userInfo": {...}}, ...}
inline constexpr const char* kKWLaunchOptionsUserActivityDictionaryKey = "userActivityDictionary";
// The key of a search result's identifier in an activity's user information.
inline constexpr const char* kKWSearchableItemActivityIdentifier = "kCSSearchableItemActivityIdentifier";

class KWAppLaunchNavigationManager : public KWManager {
 public:
  using Delegate = std::weak_ptr<KWAppLaunchNavigationDelegate>;
  explicit KWAppLaunchNavigationManager(KWClientStream& stream)
      : KWManager(stream, "KWAppLaunchNavigationManager") {}

  // The UI manager's queue of one navigation event; whether the system
  // offers the search index (launches from search results).
  void setQueueNavigationEvent(std::function<void(const nlohmann::json&)> queue) {
    queue_ = std::move(queue);
  }
  void setSearchIndexAvailable(bool available) { searchIndexAvailable_ = available; }

  void setDeepLinkDelegate(Delegate d) { deepLinkDelegate_ = std::move(d); }
  void setGameShareDelegate(Delegate d) { gameShareDelegate_ = std::move(d); }
  void setSearchDelegate(Delegate d) { searchDelegate_ = std::move(d); }
  void setAuthorizeDelegate(Delegate d) { authorizeDelegate_ = std::move(d); }
  void setQrCodeDelegate(Delegate d) { qrCodeDelegate_ = std::move(d); }
  void setLandingViewDelegate(Delegate d) { landingViewDelegate_ = std::move(d); }
  void setBannerDelegate(Delegate d) { bannerDelegate_ = std::move(d); }
  std::shared_ptr<KWAppLaunchNavigationDelegate> deepLinkDelegate() const { return deepLinkDelegate_.lock(); }
  std::shared_ptr<KWAppLaunchNavigationDelegate> searchDelegate() const { return searchDelegate_.lock(); }
  std::shared_ptr<KWAppLaunchNavigationDelegate> bannerDelegate() const { return bannerDelegate_.lock(); }

  // Adapters the router keeps alive for managers that answer through one.
  void keepDelegate(std::shared_ptr<KWAppLaunchNavigationDelegate> adapter) {
    keptDelegates_.push_back(std::move(adapter));
  }

  bool activatedFromBackground() const { return activatedFromBackground_; }
  bool didHandleAppLaunchUINavigating() const { return didHandleAppLaunchUINavigating_; }
  bool appOpenWithURL() const { return appOpenWithURL_; }

  // --- Life-cycle events of the hub -------------------------------------------------------
  bool handleApplicationDidFinishLaunchingWithOptions(Application*, const nlohmann::json& options) override;
  // Always YES.
  bool handleApplicationOpenURL(Application*, const std::string& url, const std::string& sourceApplication,
                                const nlohmann::json& annotation) override;
  bool handleApplicationContinueUserActivity(Application*, const KWUserActivity& activity,
                                             const RestorationHandler& restorationHandler) override;
  void willEnterForeground(Application*) override { activatedFromBackground_ = true; }
  void didBecomeActive(Application*) override;
  void didEnterBackground(Application*) override;

  // --- Called by the app delegate ------------------------------------------------------------
  void applicationDidReceiveRemoteNotification(const nlohmann::json& payload);
  // {"userInfo": {...}}
  void applicationDidReceiveLocalNotification(const nlohmann::json& notification);

 private:
  void queue(const nlohmann::json& userInfo);
  void routeURL(const std::string& url);

  std::function<void(const nlohmann::json&)> queue_;
  bool searchIndexAvailable_ = true;
  Delegate deepLinkDelegate_, gameShareDelegate_, searchDelegate_, authorizeDelegate_, qrCodeDelegate_,
      landingViewDelegate_, bannerDelegate_;
  std::vector<std::shared_ptr<KWAppLaunchNavigationDelegate>> keptDelegates_;
  bool activatedFromBackground_ = false;
  bool didHandleAppLaunchUINavigating_ = false;
  bool appOpenWithURL_ = false;
};

}  // namespace tolvan
