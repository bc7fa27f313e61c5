#include "videochannel/module/KWVideoChannelFeature.h"

#include <nlohmann/json.hpp>

#include "deeplink/KWZeltScheduleNotification.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "media/model/ports/KWVideoPlayback.h"
#include "net/ports/KWManualLogins.h"
#include "platform/foundation/Configuration.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltChannel.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/KWZeltVideoStream.h"
#include "videochannel/module/KWChannelVODDetailProvider.h"
#include "videochannel/screens/KWZeltViewController.h"
#include "videochannel/screens/KWZeltViewWrapper.h"

namespace tolvan {
namespace {

// The channel screen as the portal page's video tab shows it: a live
// channel's direct stream plays in the UI stack's full-screen player, a
// channel of the video site only in the screen's own.
std::shared_ptr<platform::ui::View> makePortalVideoView(const std::weak_ptr<KWClientStream>& weak) {
  auto host = std::make_shared<KWZeltViewWrapper>(
      [weak](const KWZeltOpts& opts) -> std::shared_ptr<KWZeltViewController> {
        auto hub = weak.lock();
        auto screenHolder = std::make_shared<std::weak_ptr<KWZeltViewController>>();
        auto screen = KWZeltViewController::initWithOpts(
            opts, hub ? hub->manager<KWZeltManager>() : nullptr,
            [weak, screenHolder](const KWZeltChannel& channel) {
              auto playable = KWZeltPlayableStream::of(channel);
              if (playable && playable->directURL) {
                auto hub = weak.lock();
                return hub && hub->manager<KWZeltManager>()
                           ? hub->manager<KWZeltManager>()->presentVideoPlayerForLiveChannel(channel)
                           : rx::Signal<rx::Unit>::empty();
              }
              auto own = screenHolder->lock();
              return own ? own->presentVideoPlayerForLiveChannel(channel) : rx::Signal<rx::Unit>::empty();
            });
        *screenHolder = screen;
        return screen;
      });
  auto configuration = platform::Configuration::current();
  auto setting = [&](const char* key, const char* fallback) {
    return configuration ? configuration->string(key, fallback) : std::string(fallback);
  };
  // The portal page (the script UI's stand-in) lays the view out above its
  // tab bar, so nothing needs to be kept free at the bottom.
  host->setOpts({.theme = 1,
                 .bottomInset = 0,
                 .channelID = setting("videoChannel.channelID", "UCdemoEsportsChannel000"),
                 .gameAlias = setting("videoChannel.gameAlias", "demo")});
  return host;
}

}  // namespace

void KWVideoChannelFeature::addManagers(KWManagerRegistry& managers) {
  // The login is always there; the media feature's players may be left out
  // of the app (then a live channel's stream opens nothing).
  managers.lasting<KWZeltManager>("KWZeltManager")
      .needs<KWManualLogins>()
      .uses<KWVideoPlayback>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWZeltManager>(deps.hub(), deps.port<KWManualLogins>(),
                                              deps.port<KWVideoPlayback>());
      });
}

void KWVideoChannelFeature::install(const KWFeatureContext& context) {
  // A forum's video-site link plays from the channel's recorded-stream path.
  context.ports.provide<KWVideoSiteStreams>(std::make_shared<KWZeltVideoStreams>());
  // An opened schedule reminder plays its channel when it is live now.
  context.routes.add(kKWZeltReminderRoute, [hub = context.hub](const KWZeltScheduleNotification& reminder) {
    auto h = hub.lock();
    auto zelt = h ? h->manager<KWZeltManager>() : nullptr;
    return zelt ? zelt->playReminder(reminder) : rx::Signal<rx::Unit>::empty();
  });
  context.ports.provide<KWTVChannelVODDetailSource>(
      std::make_shared<KWChannelVODDetailProvider>(context.hub));
  context.hostedViews.add(
      KWZeltViewWrapper::kNativeViewName, [hub = context.hub] { return makePortalVideoView(hub); },
      KWRCTHostedViews::opts<KWZeltViewWrapper>(KWZeltOpts::scriptFields(), &KWZeltViewWrapper::setOpts));
}

}  // namespace tolvan
