#include "config/module/KWConfigFeature.h"

#include "config/KWSitesManager.h"
#include "config/KWToggleManager.h"
#include "config/module/KWConfigBinding.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"

namespace tolvan {

void KWConfigFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWSitesManager>("KWSitesManager").provides<KWSitesCachingRules>();
  managers.lasting<KWToggleManager>("KWToggleManager");
  managers.lasting<KWLandingViewManager>("KWLandingViewManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWLandingViewManager>(hub, makeLandingViewHooks(hub.weak_from_this()));
  });
  managers.session<KWAlertConfigManager>("KWAlertConfigManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWAlertConfigManager>(hub, makeAlertConfigHooks(hub.weak_from_this()));
  });
}

}  // namespace tolvan
