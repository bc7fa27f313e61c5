/*
 * Registers the app manager and the statistics manager with the hub, and gives the latter its
 * surroundings as callbacks.
 */
#include "net/module/KWNetFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "net/KWAppManager.h"
#include "net/stats/KWStatsManager.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

void KWNetFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWAppManager>("KWAppManager");
  managers.lasting<KWStatsManager>("KWStatsManager")
      .needs<KWAppManager>()
      .make([](const KWManagerDeps& deps) {
        KWStatsContext context;
        context.currentUserID = deps.hub().currentUserIDGetter();
        // The weak pointer keeps this callback from holding the app manager alive. The token is
        // looked up on each call and is empty once that manager is gone.
        context.deviceToken = [app = std::weak_ptr<KWAppManager>(deps.port<KWAppManager>())] {
          auto manager = app.lock();
          return manager ? manager->uniqueDeviceToken() : std::string();
        };
        context.userAgent = [] { return KWWebUtility::userAgentForHTTPClient(); };
        return KWManager::make<KWStatsManager>(deps.hub(), std::move(context),
                                               deps.hub().options().imServerUseTest);
      });
}

}  // namespace tolvan
