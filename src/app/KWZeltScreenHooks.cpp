/*
 * Builds the video channel's native view and registers the maker of the recorded-video detail
 * pane, wiring the callbacks of both to the hub's managers. Those callbacks hold the hub, the live
 * TV manager and the screen weakly and look them up again on each call. A view that outlives them
 * therefore gets an empty signal, an empty value or false, and its navigation requests do not keep
 * a signed-out hub alive.
 */
#include "app/KWZeltScreenHooks.h"

#include <nlohmann/json.hpp>

#include "app/KWLiveNavigation.h"
#include "config/KWLandingViewManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "live/KWTVManager.h"
#include "live/pip/KWTVChannelVODPIPProvider.h"
#include "platform/foundation/Configuration.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/screens/ChannelVODDetailViewController.h"
#include "videochannel/screens/KWZeltHostView.h"
#include "videochannel/screens/KWZeltViewController.h"

namespace tolvan {

std::shared_ptr<platform::ui::View> makeZeltNativeView(const std::weak_ptr<KWClientStream>& weak) {
  auto host = std::make_shared<KWZeltHostView>(
      [weak](const KWZeltOpts& opts) -> std::shared_ptr<KWZeltViewController> {
        // The host view calls this when it needs a screen, perhaps long after the view was made;
        // with the hub gone the screen still comes up, with a null manager.
        auto hub = weak.lock();
        // A live channel's direct stream plays in the UI stack's full-screen
        // player; a channel of the video site only, in the screen's own.
        auto screenHolder = std::make_shared<std::weak_ptr<KWZeltViewController>>();
        // The play callback has to be passed in before the screen exists, so it reaches the screen
        // through the holder, which is filled right after this call. The holder's pointer is weak
        // because a strong one would let the screen own itself through its own callback.
        auto screen = KWZeltViewController::initWithOpts(
            opts, hub ? hub->managerZelt() : nullptr, [weak, screenHolder](const KWZeltChannel& channel) {
              auto playable = KWZeltPlayableStream::of(channel);
              // Both conditions are needed: a channel with no playable stream, or one whose stream
              // has no direct URL, falls through to the screen's own player.
              if (playable && playable->directURL) {
                auto hub = weak.lock();
                return hub && hub->managerZelt()
                           ? hub->managerZelt()->presentVideoPlayerForLiveChannel(channel)
                           : rx::Signal<rx::Unit>::empty();
              }
              auto own = screenHolder->lock();
              return own ? own->presentVideoPlayerForLiveChannel(channel) : rx::Signal<rx::Unit>::empty();
            });
        *screenHolder = screen;
        return screen;
      });
  auto configuration = platform::Configuration::current();
  // The fallback serves twice: for a key the configuration lacks, and for when there is no current
  // configuration at all.
  auto setting = [&](const char* key, const char* fallback) {
    return configuration ? configuration->string(key, fallback) : std::string(fallback);
  };
  // The portal page (the script UI's stand-in) lays the view out above its
  // tab bar, so nothing needs to be kept free at the bottom.
  host->setOpts({{"theme", 1},
                 {"bottomInset", 0},
                 {"channelID", setting("videoChannel.channelID", "UCdemoEsportsChannel000")},
                 {"gameAlias", setting("videoChannel.gameAlias", "demo")}});
  return host;
}

// The hub must already be owned by a shared pointer; otherwise weak_from_this is empty and the
// maker below answers null for every video.
void installChannelVODDetail(KWClientStream& hub) {
  std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
  KWTVChannelVODPIPProvider::setDetailMaker([weak](uint64_t channelID, const KWTVPlaybackInfo& video,
                                                   std::function<void(const KWTVPlaybackInfo&)> didSelectVOD)
                                                -> std::shared_ptr<platform::ui::ViewController> {
    auto hub = weak.lock();
    auto tv = hub ? hub->managerTV() : nullptr;
    if (!tv) return nullptr;
    // The services keep the manager weakly, so an open pane does not prolong its life.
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
    // The reply's JSON is dropped, as the pane needs only completion or error; map leaves an error
    // to pass through.
    s.follow = [weakTV](bool follow, uint64_t channel) {
      auto m = weakTV.lock();
      if (!m) return rx::Signal<rx::Unit>::empty();
      return m->follow(follow, channel).map([](const nlohmann::json&) { return rx::Unit{}; });
    };
    s.followUpdates = [weakTV] {
      auto m = weakTV.lock();
      return m ? m->didUpdateChannelFollow() : rx::Signal<std::map<uint64_t, bool>>::empty();
    };
    // False for a guest, and also when there is no hub or no session yet.
    s.isUserSession = [weak] {
      auto h = weak.lock();
      return h && h->session() && h->session()->type() == KWSessionTypeUser;
    };
    s.openLiveStream = [weak](uint64_t channel, platform::ui::Rect) {
      kw_subscribeEmpty(KWLiveNavigation(weak).navigateToTolvanTVWithChannelID(channel));
    };
    s.openProfile = [weak](uint64_t channel) {
      kw_subscribeEmpty(KWLiveNavigation(weak).navigateToTolvanTVProfileWithChannelID(channel));
    };
    s.loginThenOpenLiveStream = [weak](uint64_t channel) {
      auto h = weak.lock();
      // The landing block is set before the login screen is presented, so it is in place however
      // soon the sign-in finishes. It captures the weak hub, not h, since a stored block holding h
      // would keep the hub alive.
      if (!h) return;
      // Once, after a user has logged in: the channel's live stream.
      if (auto landing = h->managerLandingView())
        landing->setCustomLandingBlock([weak, channel] {
          kw_subscribeEmpty(KWLiveNavigation(weak).navigateToTolvanTVWithChannelID(channel));
        });
      // Login is presented even without a landing manager; the channel's stream is then not opened
      // afterwards.
      if (auto ui = h->managerUI()) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
    };
    auto pane = ChannelVODDetailViewController::initWithChannelID(channelID, video, std::move(s));
    pane->didSelectVOD = std::move(didSelectVOD);
    return pane;
  });
}

}  // namespace tolvan
