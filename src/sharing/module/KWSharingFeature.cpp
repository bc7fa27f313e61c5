#include "sharing/module/KWSharingFeature.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "live/KWTVManager.h"
#include "media/KWQRCodeManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "sharing/KWShareManager.h"
#include "sharing/module/KWGameShareBinding.h"
#include "sharing/module/KWShareRoutes.h"
#include "sharing/module/KWSharingManagerBinding.h"
#include "sharing/screens/KWSharingScreenServices.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

void KWSharingFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWShareManager>("KWShareManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWShareManager>(hub, makeShareManagerHooks(platform::weakSelf(&hub)));
  });
  managers.session<KWGameShareManager>("KWGameShareManager")
      .provides<KWGameShareLaunchEvents>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        return KWManager::make<KWGameShareManager>(hub, makeGameShareManagerHooks(platform::weakSelf(&hub)));
      });
  managers.session<KWFBShareManager>("KWFBShareManager")
      .provides<KWQRCodeFacebookShare>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        return KWManager::make<KWFBShareManager>(hub, makeFBShareManagerHooks(platform::weakSelf(&hub)));
      });
  managers.lasting<KWVideoSharingManager>("KWVideoSharingManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWVideoSharingManager>(hub,
                                                  makeVideoSharingManagerHooks(platform::weakSelf(&hub)));
  });
}

void KWSharingFeature::install(const KWFeatureContext& context) {
  kwAddShareRoutes(context.routes, context.hub);
  auto services = std::make_shared<KWSharingScreenServices>();
  std::weak_ptr<KWClientStream> weak = context.hub;
  services->shareManager = [weak]() -> std::shared_ptr<KWShareManager> {
    auto h = weak.lock();
    return h ? h->manager<KWShareManager>() : nullptr;
  };
  services->appQRCode = [weak]() -> rx::Signal<std::shared_ptr<platform::ui::Image>> {
    auto h = weak.lock();
    if (!h || !h->manager<KWQRCodeManager>())
      return rx::Signal<std::shared_ptr<platform::ui::Image>>::error(KWErrorUtility::nilResultError());
    return h->manager<KWQRCodeManager>()->appQRcode();
  };
  services->liveManager = [weak]() -> std::shared_ptr<KWTVManager> {
    auto h = weak.lock();
    return h ? h->manager<KWTVManager>() : nullptr;
  };
  context.ports.provide<KWSharingScreenServices>(std::move(services));
  context.ports.provide<KWGameShareServices>(
      std::make_shared<KWGameShareServices>(makeGameShareServices(weak)));
}

}  // namespace tolvan
