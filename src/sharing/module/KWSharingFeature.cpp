#include "sharing/module/KWSharingFeature.h"

#include <memory>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerMakers.h"
#include "hub/KWPorts.h"
#include "live/KWTVManager.h"
#include "media/KWQRCodeManager.h"
#include "platform/ui/Image.h"
#include "sharing/KWShareManager.h"
#include "sharing/module/KWGameShareBinding.h"
#include "sharing/module/KWShareRoutes.h"
#include "sharing/module/KWSharingManagerBinding.h"
#include "sharing/screens/KWSharingScreenServices.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

void KWSharingFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWShareManager>([](KWClientStream& hub) {
    return KWManager::make<KWShareManager>(hub, makeShareManagerHooks(hub.weak_from_this()));
  });
  makers.add<KWGameShareManager>([](KWClientStream& hub) {
    return KWManager::make<KWGameShareManager>(hub, makeGameShareManagerHooks(hub.weak_from_this()));
  });
  makers.add<KWFBShareManager>([](KWClientStream& hub) {
    return KWManager::make<KWFBShareManager>(hub, makeFBShareManagerHooks(hub.weak_from_this()));
  });
  makers.add<KWVideoSharingManager>([](KWClientStream& hub) {
    return KWManager::make<KWVideoSharingManager>(hub, makeVideoSharingManagerHooks(hub.weak_from_this()));
  });
}

void KWSharingFeature::install(const KWFeatureContext& context) {
  kwAddShareRoutes(context.routes, context.hub);
  auto services = std::make_shared<KWSharingScreenServices>();
  std::weak_ptr<KWClientStream> weak = context.hub;
  services->shareManager = [weak]() -> std::shared_ptr<KWShareManager> {
    auto h = weak.lock();
    return h ? h->managerShare() : nullptr;
  };
  services->appQRCode = [weak]() -> rx::Signal<std::shared_ptr<platform::ui::Image>> {
    auto h = weak.lock();
    if (!h || !h->managerQRCode())
      return rx::Signal<std::shared_ptr<platform::ui::Image>>::error(KWErrorUtility::nilResultError());
    return h->managerQRCode()->appQRcode();
  };
  services->liveManager = [weak]() -> std::shared_ptr<KWTVManager> {
    auto h = weak.lock();
    return h ? h->managerTV() : nullptr;
  };
  context.ports.provide<KWSharingScreenServices>(std::move(services));
  context.ports.provide<KWGameShareServices>(
      std::make_shared<KWGameShareServices>(makeGameShareServices(weak)));
}

}  // namespace tolvan
