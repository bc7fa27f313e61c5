#include "live/module/KWChannelPageBinding.h"

#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "live/KWLiveRoutes.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "ports/KWStreamShareRoutes.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

std::shared_ptr<KWTVChannelPageServices> makeChannelPageServices(const std::weak_ptr<KWClientStream>& weak) {
  auto ui = [weak]() -> std::shared_ptr<KWUIManager> {
    auto self = weak.lock();
    return self ? self->manager<KWUIManager>() : nullptr;
  };
  auto services = std::make_shared<KWTVChannelPageServices>();
  auto& s = *services;
  s.isSignedIn = [weak] {
    auto self = weak.lock();
    return self && self->sessionType() == 1;
  };
  s.openLiveChannel = [weak](uint64_t channelID) {
    kw_subscribeEmpty(kwNavigate(weak, kKWLiveChannelRoute, {.channelID = channelID}));
  };
  s.openChannelVOD = [weak](uint64_t channelID, const KWTVPlaybackInfo& video) {
    kw_subscribeEmpty(kwNavigate(weak, kKWLiveVODRoute, {.channelID = channelID, .video = video}));
  };
  s.openChannelProfilePage = [weak](uint64_t channelID) {
    kw_subscribeEmpty(kwNavigate(weak, kKWLiveProfileRoute, {.channelID = channelID}));
  };
  // The pages a streamer's link may open: the web layer's own (http(s) on
  // the publisher's domains), never any page with the app's bridge.
  s.isAllowedWebPage = [](const platform::URL& url) {
    return KWLinkPolicy::classify(url.absoluteString()) == KWLinkPolicy::Target::Web &&
           KWSitesManager::isPublisherHost(url.host());
  };
  s.openWebPage = [ui](const platform::URL& url) {
    if (auto manager = ui())
      kw_subscribeEmpty(manager->navigate(kKWWebLinkRoute, {.url = url.absoluteString()}));
  };
  s.loginThenOpenLiveChannel = [weak, ui](uint64_t channelID) {
    auto self = weak.lock();
    if (!self) return;
    // Once, after a user has logged in: the channel in the window again.
    if (auto landing = self->manager<KWLandingViewManager>())
      landing->setCustomLandingBlock([weak, channelID] {
        kw_subscribeEmpty(kwNavigate(weak, kKWLiveChannelRoute, {.channelID = channelID}));
      });
    if (auto manager = ui()) kw_subscribeEmpty(manager->presentLoginViewControllerForGuest());
  };
  s.presentShareSheet = [weak](int64_t orientation, uint64_t channelID,
                               std::weak_ptr<KWStreamShareViewControllerDelegate> delegate) {
    kw_subscribeEmpty(
        kwNavigate(weak, kKWStreamShareRoute,
                   {.orientation = orientation, .channelID = channelID, .delegate = std::move(delegate)}));
  };
  s.portalGameID = [ui]() -> std::optional<uint32_t> {
    auto manager = ui();
    return manager ? manager->portalGameID() : std::nullopt;
  };
  s.isViewControllerInStack = [ui](const platform::ui::ViewController* viewController) {
    auto manager = ui();
    return manager && manager->isViewControllerInStack(viewController);
  };
  return services;
}

}  // namespace tolvan
