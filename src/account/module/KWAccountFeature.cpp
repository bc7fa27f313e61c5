#include "account/module/KWAccountFeature.h"

#include "account/authorize/KWAuthorizeManager.h"
#include "account/module/KWAuthorizeBinding.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"

namespace tolvan {

void KWAccountFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWAuthorizeManager>([](KWClientStream& hub) {
    installAuthorizationCancel(hub);
    return KWManager::make<KWAuthorizeManager>(hub, makeAuthorizeHooks(hub.weak_from_this()));
  });
}

}  // namespace tolvan
