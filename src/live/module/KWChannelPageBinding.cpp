/*
 * Answers the channel pages by locking the weakly held hub anew on each call, so nothing here
 * keeps the hub alive. Channels, recordings, profiles and the share sheet are opened by sending a
 * route with its parameters through the hub; web pages, the guest login and the portal's game go
 * through the UI manager. Navigation is fire and forget: the signals are subscribed to here and no
 * result reaches the caller.
 */
#include "live/module/KWChannelPageBinding.h"

#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "live/KWLiveRoutes.h"
#include "ports/KWStreamShareRoutes.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

// Null once the hub is gone, so callers test one pointer instead of the hub and its manager
// separately.
std::shared_ptr<KWUIManager> KWChannelPageBinding::ui() const {
  auto hub = hub_.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

bool KWChannelPageBinding::isSignedIn() {
  auto hub = hub_.lock();
  return hub && hub->sessionType() == 1;
}

void KWChannelPageBinding::openLiveChannel(uint64_t channelID) {
  kw_subscribeEmpty(kwNavigate(hub_, kKWLiveChannelRoute, {.channelID = channelID}));
}

void KWChannelPageBinding::openChannelVOD(uint64_t channelID, const KWTVPlaybackInfo& video) {
  kw_subscribeEmpty(kwNavigate(hub_, kKWLiveVODRoute, {.channelID = channelID, .video = video}));
}

void KWChannelPageBinding::openChannelProfilePage(uint64_t channelID) {
  kw_subscribeEmpty(kwNavigate(hub_, kKWLiveProfileRoute, {.channelID = channelID}));
}

// The pages a streamer's link may open: the web layer's own (http(s) on the
// publisher's domains), never any page with the app's bridge.
bool KWChannelPageBinding::isAllowedWebPage(const platform::URL& url) {
  // Both tests must pass: a Web link on another host is refused, and so is a publisher's host
  // under another kind of link.
  return KWLinkPolicy::classify(url.absoluteString()) == KWLinkPolicy::Target::Web &&
         KWSitesManager::isPublisherHost(url.host());
}

void KWChannelPageBinding::openWebPage(const platform::URL& url) {
  if (auto manager = ui())
    kw_subscribeEmpty(manager->navigate(kKWWebLinkRoute, {.url = url.absoluteString()}));
}

void KWChannelPageBinding::loginThenOpenLiveChannel(uint64_t channelID) {
  auto hub = hub_.lock();
  if (!hub) return;
  // Once, after a user has logged in: the channel in the window again.
  if (auto landing = hub->manager<KWLandingViewManager>())
    landing->setCustomLandingBlock([weak = hub_, channelID] {
      // The block runs after this call has returned, so it has its own copy of the channel ID and
      // a weak hub.
      kw_subscribeEmpty(kwNavigate(weak, kKWLiveChannelRoute, {.channelID = channelID}));
    });
  // The login comes last, so that the landing block is already in place when a user finishes it.
  if (auto manager = ui()) kw_subscribeEmpty(manager->presentLoginViewControllerForGuest());
}

void KWChannelPageBinding::presentShareSheet(int64_t orientation, uint64_t channelID,
                                             std::weak_ptr<KWStreamShareViewControllerDelegate> delegate) {
  kw_subscribeEmpty(
      kwNavigate(hub_, kKWStreamShareRoute,
                 {.orientation = orientation, .channelID = channelID, .delegate = std::move(delegate)}));
}

std::optional<uint32_t> KWChannelPageBinding::portalGameID() {
  auto manager = ui();
  return manager ? manager->portalGameID() : std::nullopt;
}

bool KWChannelPageBinding::isViewControllerInStack(const platform::ui::ViewController* viewController) {
  auto manager = ui();
  return manager && manager->isViewControllerInStack(viewController);
}

}  // namespace tolvan
