/*
 * Builds the recorded-video detail pane and connects its service callbacks to the hub's managers.
 * makeDetail fills a ChannelVODDetailServices with functions that look up the live TV manager or
 * the hub at the moment they are called, and updateChannel later passes channel data to a pane
 * built that way. The callbacks hold weak pointers, so an open pane keeps neither hub nor manager
 * alive; once these are gone, a call gives an empty signal, no value or false, or does nothing.
 */
#include "videochannel/module/KWChannelVODDetailProvider.h"

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "live/KWLiveRoutes.h"
#include "live/KWTVManager.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/screens/ChannelVODDetailViewController.h"

namespace tolvan {

std::shared_ptr<platform::ui::ViewController> KWChannelVODDetailProvider::makeDetail(
    uint64_t channelID, const KWTVPlaybackInfo& video,
    std::function<void(const KWTVPlaybackInfo&)> didSelectVOD) {
  auto hub = hub_.lock();
  auto tv = hub ? hub->manager<KWTVManager>() : nullptr;
  // Without a hub or TV manager there is no pane, so the caller must expect null.
  if (!tv) return nullptr;
  std::weak_ptr<KWClientStream> weak = hub_;
  std::weak_ptr<KWTVManager> weakTV = tv;
  ChannelVODDetailServices s;
  s.pages.page = [weakTV](uint64_t channel, uint64_t last) {
    auto m = weakTV.lock();
    return m ? m->playbackInfoListForChannelID(channel, last) : rx::Signal<KWTVPlaybackInfoList>::empty();
  };
  s.pages.cachedFirstPage = [weakTV](uint64_t channel) -> std::optional<KWTVPlaybackInfoList> {
    auto m = weakTV.lock();
    return m ? m->cachedFirstPagePlaybackListForChannelID(channel) : std::nullopt;
  };
  s.channelInfo = [weakTV](uint64_t channel) {
    auto m = weakTV.lock();
    return m ? m->channelInfoForID(channel) : rx::Signal<KWTVChannel>::empty();
  };
  s.follow = [weakTV](bool follow, uint64_t channel) {
    auto m = weakTV.lock();
    if (!m) return rx::Signal<rx::Unit>::empty();
    // The reply's content is dropped; the pane only needs to know that the request succeeded.
    return m->follow(follow, channel).map([](const nlohmann::json&) { return rx::Unit{}; });
  };
  s.followUpdates = [weakTV] {
    auto m = weakTV.lock();
    return m ? m->didUpdateChannelFollow() : rx::Signal<std::map<uint64_t, bool>>::empty();
  };
  s.isUserSession = [weak] {
    auto h = weak.lock();
    return h && h->session() && h->session()->type() == KWSessionTypeUser;
  };
  // The tapped strip's rectangle is accepted but not used for the navigation.
  s.openLiveStream = [weak](uint64_t channel, platform::ui::Rect) {
    kw_subscribeEmpty(kwNavigate(weak, kKWLiveChannelRoute, {.channelID = channel}));
  };
  s.openProfile = [weak](uint64_t channel) {
    kw_subscribeEmpty(kwNavigate(weak, kKWLiveProfileRoute, {.channelID = channel}));
  };
  s.loginThenOpenLiveStream = [weak](uint64_t channel) {
    auto h = weak.lock();
    if (!h) return;
    // Once, after a user has logged in: the channel's live stream.
    if (auto landing = h->manager<KWLandingViewManager>())
      landing->setCustomLandingBlock([weak, channel] {
        kw_subscribeEmpty(kwNavigate(weak, kKWLiveChannelRoute, {.channelID = channel}));
      });
    // The landing block is set before the login screen is presented, so it is in place however
    // soon the login ends.
    if (auto ui = h->manager<KWUIManager>()) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
  };
  auto pane = ChannelVODDetailViewController::initWithChannelID(channelID, video, std::move(s));
  pane->didSelectVOD = std::move(didSelectVOD);
  return pane;
}

void KWChannelVODDetailProvider::updateChannel(platform::ui::ViewController& detail,
                                               const KWTVChannel& channel) {
  // A controller of another type is left untouched.
  if (auto* pane = dynamic_cast<ChannelVODDetailViewController*>(&detail))
    pane->updateChannelWithChannel(channel);
}

}  // namespace tolvan
