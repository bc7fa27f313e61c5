/*
 * Sets up the live feature in two parts: addManagers tells the registry how to make the quality,
 * live and emoticon managers, and install puts the live ports on the hub's port table and adds the
 * live routes. The factories take the hub from their dependencies, but the services they hand to
 * the live and emoticon managers hold it weakly, so these services do not keep the hub alive.
 */
#include "live/module/KWLiveFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/screens/KWTVPortalPlayers.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/gifts/KWTVGiftServices.h"
#include "live/module/KWChannelPageBinding.h"
#include "live/module/KWGiftServicesBinding.h"
#include "live/module/KWLiveChatPages.h"
#include "live/module/KWLiveKeyboardServices.h"
#include "live/module/KWLiveManagerBinding.h"
#include "live/module/KWLiveRoutes.h"
#include "live/module/KWPIPEnvironmentBinding.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "live/ports/KWTVChannelThumbnails.h"
#include "live/qos/TVQoSManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

void KWLiveFeature::addManagers(KWManagerRegistry& managers) {
  // Quality reports go to the host of the environment the internal settings pick.
  managers.lasting<TVQoSManager>("TVQoSManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    // The switch is passed as a function, so it is read when the manager calls it and not fixed
    // when the manager is made.
    return KWManager::make<TVQoSManager>(hub, [] { return imServerUseTest(); });
  });
  managers.lasting<KWTVManager>("KWTVManager")
      .provides<KWTVChannelThumbnails>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        return KWManager::make<KWTVManager>(hub,
                                            std::make_shared<KWLiveManagerBinding>(platform::weakSelf(&hub)));
      });
  managers.lasting<KWEmoticonManager>("KWEmoticonManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    auto emoticons = KWManager::make<KWEmoticonManager>(hub);
    // The services are set before the manager is returned, so the registry never receives one
    // without its live emoji source.
    emoticons->setServices(makeLiveEmoticonServices(platform::weakSelf(&hub)));
    return emoticons;
  });
}

void KWLiveFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWTVPIPEnvironment>(std::make_shared<KWPIPEnvironmentBinding>(context.hub));
  // Held by the hub's own ports: the hub alone, weakly (a context with the
  // ports would keep them alive from inside); the screens it makes get the full one.
  context.ports.provide<KWPortalPlayers>(
      std::make_shared<KWTVPortalPlayers>(KWScreenContext(context.hub, nullptr)));
  context.ports.provide<KWTVChannelPageServices>(std::make_shared<KWChannelPageBinding>(context.hub));
  context.ports.provide<KWTVChatServicesMaker>(std::make_shared<KWLiveChatPages>(context.hub));
  context.ports.provide<KWTVGiftServices>(std::make_shared<KWGiftServicesBinding>(context.hub));
  // The route handlers look up managers and ports when a route is opened, so adding the routes
  // needs none of them to exist yet.
  kwAddLiveRoutes(context.routes, context.hub);
}

}  // namespace tolvan
