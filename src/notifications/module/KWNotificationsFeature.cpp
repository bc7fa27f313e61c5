#include "notifications/module/KWNotificationsFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "net/KWAppManager.h"
#include "notifications/KWAPNManager.h"
#include "notifications/KWBadgePushManager.h"
#include "notifications/module/KWBadgePushBinding.h"

namespace tolvan {

void KWNotificationsFeature::addManagerMakers(KWManagerMakers& makers) {
  // The push manager reads the app manager's device token when it needs it
  // (the app manager may be made after it).
  makers.add<KWAPNManager>([](KWClientStream& hub) {
    std::weak_ptr<KWClientStream> weak = hub.weak_from_this();
    return KWManager::make<KWAPNManager>(hub, [weak]() -> std::string {
      auto h = weak.lock();
      auto app = h ? h->managerApp() : nullptr;
      return app ? app->uniqueDeviceToken() : std::string();
    });
  });
  makers.add<KWBadgePushManager>([](KWClientStream& hub) {
    auto badges = KWManager::make<KWBadgePushManager>(hub);
    badges->setEnvironment(makeBadgePushEnvironment(hub.weak_from_this()));
    return badges;
  });
}

}  // namespace tolvan
