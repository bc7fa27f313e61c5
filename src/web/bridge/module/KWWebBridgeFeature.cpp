#include "web/bridge/module/KWWebBridgeFeature.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "platform/foundation/WeakSelf.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/module/KWJSBridgeHubAppOperations.h"
#include "web/bridge/module/KWJSBridgeHubFlowOperations.h"
#include "web/bridge/module/KWJSBridgeUIManagerOperations.h"

namespace tolvan {

void KWWebBridgeFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWDiscoverJSBridgeManager>("KWDiscoverJSBridgeManager")
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        auto weak = platform::weakSelf(&hub);
        return KWManager::make<KWDiscoverJSBridgeManager>(
            hub, std::make_shared<KWJSBridgeHubAppOperations>(weak),
            std::make_shared<KWJSBridgeUIManagerOperations>(weak),
            std::make_shared<KWJSBridgeHubFlowOperations>(weak));
      });
}

}  // namespace tolvan
