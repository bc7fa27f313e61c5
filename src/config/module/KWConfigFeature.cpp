#include "config/module/KWConfigFeature.h"

#include "config/KWAlertConfigManager.h"
#include "config/KWLandingViewManager.h"
#include "config/KWSitesManager.h"
#include "config/KWToggleManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "ports/KWUserSettingsStore.h"
#include "ui/ports/KWNavigator.h"

namespace tolvan {

void KWConfigFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWSitesManager>("KWSitesManager").provides<KWSitesCachingRules>();
  managers.lasting<KWToggleManager>("KWToggleManager");
  // The root UI manager is read at each use (either may be made first); the
  // settings may be left out of the app (then the prompt has no cool-down).
  managers.lasting<KWLandingViewManager>("KWLandingViewManager")
      .follows<KWNavigator>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWLandingViewManager>(deps.hub(), deps.current<KWNavigator>());
      });
  managers.session<KWAlertConfigManager>("KWAlertConfigManager")
      .follows<KWNavigator>()
      .uses<KWUserSettingsStore>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWAlertConfigManager>(deps.hub(), deps.current<KWNavigator>(),
                                                     deps.port<KWUserSettingsStore>());
      });
}

}  // namespace tolvan
