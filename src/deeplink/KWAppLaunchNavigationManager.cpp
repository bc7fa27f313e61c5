/*
 * Routes launch, URL, activity and notification events to a queue or to delegates, with
 * didHandleAppLaunchUINavigating_ deciding whether an event still counts. Handlers that can
 * navigate test that flag before acting, and it goes up once a payload is queued, a delegate takes
 * the event or a banner has had its turn. Payloads end in queue(), URLs in routeURL(), which may
 * first wait for banners to go. didEnterBackground() lowers the flags again; without it, events of
 * the next activation would be dropped.
 */
#include "deeplink/KWAppLaunchNavigationManager.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWLog.h"

namespace tolvan {

bool KWAppLaunchNavigationManager::handleApplicationDidFinishLaunchingWithOptions(
    Application*, const nlohmann::json& options) {
  if (didHandleAppLaunchUINavigating_) return true;
  const nlohmann::json opts = options.is_object() ? options : nlohmann::json::object();
  std::optional<nlohmann::json> payload;
  // A remote notification wins over a local one, and that over an activity. An entry of the wrong
  // shape falls through to the next: with "remoteNotification" set to a string, a local
  // notification that has "userInfo" is still used.
  if (auto remote = opts.find(kKWLaunchOptionsRemoteNotificationKey);
      remote != opts.end() && remote->is_object()) {
    payload = *remote;
  } else if (auto local = opts.find(kKWLaunchOptionsLocalNotificationKey);
             local != opts.end() && local->is_object() && local->contains("userInfo")) {
    payload = (*local)["userInfo"];
  } else if (auto activities = opts.find(kKWLaunchOptionsUserActivityDictionaryKey);
             searchIndexAvailable_ && activities != opts.end() && activities->is_object()) {
    // The first activity decides; one without a search identifier gives none.
    for (const auto& activity : *activities) {
      // nlohmann::json walks an object in key order, so of "a" and "b" it is "a" that decides,
      // unless it has no activityType and is skipped.
      if (!activity.is_object() || !activity.contains("activityType")) continue;
      auto info = activity.find("userInfo");
      if (info != activity.end() && info->is_object() && info->contains(kKWSearchableItemActivityIdentifier))
        payload = nlohmann::json{{"data", (*info)[kKWSearchableItemActivityIdentifier]}};
      break;
    }
  }
  if (auto url = opts.find(kKWLaunchOptionsURLKey); url != opts.end() && url->is_string())
    appOpenWithURL_ = true;
  // On a URL launch a payload found above is dropped and the flag stays down, so
  // handleApplicationOpenURL() can still route the URL.
  if (!appOpenWithURL_) {
    if (payload) {
      queue(*payload);
    } else {
      // The landing delegate is told only in a user session and doesn't use up the activation;
      // only the banner's answer below can raise the flag.
      if (stream().sessionType() == KWSessionTypeUser)
        if (auto landing = landingViewDelegate_.lock())
          landing->appLaunchHandleAppDidFinishLaunchingWithOptions(opts);
      if (auto banner = bannerDelegate_.lock(); banner && banner->appLaunchHandleShowingBanner())
        didHandleAppLaunchUINavigating_ = true;
    }
  }
  return didHandleAppLaunchUINavigating_;
}

bool KWAppLaunchNavigationManager::handleApplicationOpenURL(Application*, const std::string& url,
                                                            const std::string&, const nlohmann::json&) {
  if (didHandleAppLaunchUINavigating_) return true;
  // The route may run long after this call, when the banners' signal fires, so it must not keep a
  // manager alive that has since been replaced.
  std::weak_ptr<KWAppLaunchNavigationManager> weak = platform::weakSelf(this);
  auto route = [weak, url] {
    if (auto self = weak.lock()) self->routeURL(url);
  };
  auto banner = bannerDelegate_.lock();
  auto removal = banner ? banner->appLaunchHandleRemoveBanners() : std::nullopt;
  if (removal)
    removal->subscribe(sessionLifetime(), [route](const rx::Unit&) { route(); });
  else
    route();
  return true;
}

void KWAppLaunchNavigationManager::routeURL(const std::string& url) {
  // Checked again because another event may have navigated while the URL waited for the banners.
  // It also stops a second signal from routing a URL already taken.
  if (didHandleAppLaunchUINavigating_) return;
  for (const Delegate* slot :
       {&authorizeDelegate_, &deepLinkDelegate_, &gameShareDelegate_, &qrCodeDelegate_}) {
    auto delegate = slot->lock();
    if (!delegate) continue;
    // No answer counts as a refusal, so the URL moves on to the next slot. If nobody takes it, the
    // flag stays down and a later event can still navigate.
    if (delegate->appLaunchHandleAppOpenURL(url).value_or(false)) {
      didHandleAppLaunchUINavigating_ = true;
      return;
    }
  }
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWAppLaunchNavigationManager"),
                       "handleApplication:openURL:", KWLogLevelInfo, "No handler took the URL %@", url);
}

bool KWAppLaunchNavigationManager::handleApplicationContinueUserActivity(Application*,
                                                                         const KWUserActivity& activity,
                                                                         const RestorationHandler&) {
  if (didHandleAppLaunchUINavigating_) return true;
  for (const Delegate* slot : {&deepLinkDelegate_, &searchDelegate_}) {
    auto delegate = slot->lock();
    if (delegate && delegate->appLaunchHandleAppContinueUserActivity(activity).value_or(false)) {
      didHandleAppLaunchUINavigating_ = true;
      break;
    }
  }
  return didHandleAppLaunchUINavigating_;
}

void KWAppLaunchNavigationManager::didBecomeActive(Application*) {
  if (didHandleAppLaunchUINavigating_ || appOpenWithURL_) return;
  if (activatedFromBackground_) {
    // The banner's answer is ignored here: the return uses up the activation even if nothing was
    // shown. On a cold launch activatedFromBackground_ is false and this is skipped, since the
    // launch handler has already asked.
    if (auto banner = bannerDelegate_.lock()) banner->appLaunchHandleShowingBanner();
    didHandleAppLaunchUINavigating_ = true;
  }
  activatedFromBackground_ = false;
}

void KWAppLaunchNavigationManager::didEnterBackground(Application*) {
  activatedFromBackground_ = false;
  didHandleAppLaunchUINavigating_ = false;
  appOpenWithURL_ = false;
  if (auto banner = bannerDelegate_.lock()) banner->appLaunchEnableBanners();
}

void KWAppLaunchNavigationManager::applicationDidReceiveRemoteNotification(const nlohmann::json& payload) {
  if (!didHandleAppLaunchUINavigating_) queue(payload);
}

void KWAppLaunchNavigationManager::applicationDidReceiveLocalNotification(
    const nlohmann::json& notification) {
  if (didHandleAppLaunchUINavigating_) return;
  // A notification without "userInfo" still queues an empty object, and so still uses up the
  // activation.
  if (notification.is_object() && notification.contains("userInfo"))
    queue(notification["userInfo"]);
  else
    queue(nlohmann::json::object());
}

void KWAppLaunchNavigationManager::queue(const nlohmann::json& userInfo) {
  // Calling an empty std::function throws, so the queue is tested first; the flag goes up either
  // way.
  if (queue_) queue_(userInfo);
  didHandleAppLaunchUINavigating_ = true;
}

}  // namespace tolvan
