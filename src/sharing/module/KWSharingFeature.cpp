/*
 * Wires the sharing subsystem into a hub: addManagers registers factories for the managers, and
 * install adds the routes and provides two ports for screens. A factory uses the hub by reference
 * while building, but its hooks get a weak pointer, so hooks stored in a manager do not keep the
 * hub alive. The screen services look their managers up on each call, so install does not need
 * them to exist yet.
 */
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
namespace {

// The share screens' managers of a hub held weakly: none once it is gone.
class KWSharingFeatureScreenServices : public KWSharingScreenServices {
 public:
  explicit KWSharingFeatureScreenServices(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  // The result is null once the hub is gone, so a screen has to check it at each use and should
  // not assume an earlier answer still holds.
  std::shared_ptr<KWShareManager> shareManager() override {
    auto hub = hub_.lock();
    return hub ? hub->manager<KWShareManager>() : nullptr;
  }
  // Unlike its two neighbours this one answers with a signal, so a missing hub or QR code manager
  // arrives as an error and not as null.
  rx::Signal<std::shared_ptr<platform::ui::Image>> appQRCode() override {
    auto hub = hub_.lock();
    if (!hub || !hub->manager<KWQRCodeManager>())
      return rx::Signal<std::shared_ptr<platform::ui::Image>>::error(KWErrorUtility::nilResultError());
    return hub->manager<KWQRCodeManager>()->appQRcode();
  }
  std::shared_ptr<KWTVManager> liveManager() override {
    auto hub = hub_.lock();
    return hub ? hub->manager<KWTVManager>() : nullptr;
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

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
  // Registered as lasting, unlike the three session managers above. Its session key hook therefore
  // checks the session type on each call and does not rely on the session it was built in.
  managers.lasting<KWVideoSharingManager>("KWVideoSharingManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWVideoSharingManager>(hub,
                                                  makeVideoSharingManagerHooks(platform::weakSelf(&hub)));
  });
}

// The routes and both ports share the same weak hub, so none of them extends its life.
void KWSharingFeature::install(const KWFeatureContext& context) {
  kwAddShareRoutes(context.routes, context.hub);
  std::weak_ptr<KWClientStream> weak = context.hub;
  context.ports.provide<KWSharingScreenServices>(std::make_shared<KWSharingFeatureScreenServices>(weak));
  context.ports.provide<KWGameShareServices>(std::make_shared<KWGameShareBinding>(weak));
}

}  // namespace tolvan
