#include "notifications/module/KWNotificationsFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "notifications/KWBadgePushManager.h"
#include "notifications/module/KWBadgePushBinding.h"

namespace tolvan {

void KWNotificationsFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWBadgePushManager>([](KWClientStream& hub) {
    auto badges = KWManager::make<KWBadgePushManager>(hub);
    badges->setEnvironment(makeBadgePushEnvironment(hub.weak_from_this()));
    return badges;
  });
}

}  // namespace tolvan
