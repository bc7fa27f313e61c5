#include "account/module/KWAccountFeature.h"

#include "account/authorize/KWAuthorizeManager.h"
#include "account/module/KWAuthorizeBinding.h"
#include "account/module/KWLoginScreenBinding.h"
#include "account/screens/login/KWLoginScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "hub/KWPorts.h"

namespace tolvan {

void KWAccountFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWAuthorizeManager>([](KWClientStream& hub) {
    installAuthorizationCancel(hub);
    return KWManager::make<KWAuthorizeManager>(hub, makeAuthorizeHooks(hub.weak_from_this()));
  });
}

void KWAccountFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWLoginScreenServices>(makeLoginScreenServices(context.hub));
}

}  // namespace tolvan
