#include "config/module/KWConfigFeature.h"

#include "config/module/KWConfigBinding.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"

namespace tolvan {

void KWConfigFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWLandingViewManager>([](KWClientStream& hub) {
    return KWManager::make<KWLandingViewManager>(hub, makeLandingViewHooks(hub.weak_from_this()));
  });
  makers.add<KWAlertConfigManager>([](KWClientStream& hub) {
    return KWManager::make<KWAlertConfigManager>(hub, makeAlertConfigHooks(hub.weak_from_this()));
  });
}

}  // namespace tolvan
