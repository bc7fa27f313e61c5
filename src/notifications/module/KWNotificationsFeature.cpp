/*
 * Registers the notification managers with the hub's registry. The push manager lasts across
 * sessions, while the badge and red-dot managers are made again for each one; factories run later,
 * when the registry needs a manager. Closures given to the managers hold the hub weakly.
 */
#include "notifications/module/KWNotificationsFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "net/KWAppManager.h"
#include "notifications/KWAPNManager.h"
#include "notifications/KWBadgePushManager.h"
#include "notifications/KWRedDotManager.h"
#include "notifications/module/KWBadgePushBinding.h"
#include "platform/foundation/WeakSelf.h"
#include "ports/KWGameRedDots.h"
#include "ports/KWRedDots.h"

namespace tolvan {

void KWNotificationsFeature::addManagers(KWManagerRegistry& managers) {
  // The push manager reads the app manager's device token when it needs it
  // (the app manager may be made after it).
  managers.lasting<KWAPNManager>("KWAPNManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
    // The token is looked up at each call, so a token that arrives late is still found. A hub that
    // is gone or an app manager not yet made gives "".
    return KWManager::make<KWAPNManager>(hub, [weak]() -> std::string {
      auto h = weak.lock();
      auto app = h ? h->manager<KWAppManager>() : nullptr;
      return app ? app->uniqueDeviceToken() : std::string();
    });
  });
  managers.session<KWBadgePushManager>("KWBadgePushManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    auto badges = KWManager::make<KWBadgePushManager>(hub);
    badges->setEnvironment(makeBadgePushEnvironment(platform::weakSelf(&hub)));
    return badges;
  });
  managers.session<KWRedDotManager>("KWRedDotManager").provides<KWRedDots, KWGameRedDots>();
}

}  // namespace tolvan
