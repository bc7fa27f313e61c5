/*
 * Declares the deep-link, banner and launch managers in the registry, then connects them to the
 * app. `install` looks its manager up through the hub, so it relies on `addManagers` having
 * declared it.
 */
#include "deeplink/module/KWDeeplinkFeature.h"

#include "chat/KWSearchManager.h"
#include "deeplink/KWAppLaunchNavigationManager.h"
#include "deeplink/KWBannerHost.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWFullBannerManager.h"
#include "deeplink/module/KWBannerBinding.h"
#include "deeplink/module/KWDeeplinkNavigation.h"
#include "deeplink/module/KWLaunchRouterBinding.h"
#include "deeplink/module/KWNotificationNavigation.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerRegistry.h"
#include "ports/KWLaunchEventTakers.h"
#include "ports/KWNativeLinks.h"

namespace tolvan {

void KWDeeplinkFeature::addManagers(KWManagerRegistry& managers) {
  // Also registered as the provider of KWNativeLinks, so other code can ask for that port without
  // naming this class.
  managers.lasting<KWDeeplinkManager>("KWDeeplinkManager").provides<KWNativeLinks>();
  managers.lasting<KWFullBannerManager>("KWFullBannerManager");
  // Made after the session's managers that answer its launch events.
  managers.session<KWAppLaunchNavigationManager>("KWAppLaunchNavigationManager")
      .unlisted()
      .uses<KWGameShareLaunchEvents, KWSearchManager, KWAuthorizeLaunchEvents, KWQRCodeLaunchEvents>()
      .make([](const KWManagerDeps& deps) { return makeLaunchRouter(deps); });
}

void KWDeeplinkFeature::install(const KWFeatureContext& context) {
  auto hub = context.hub.lock();
  // The manager gets its host here rather than when it is made; with the hub gone, this step is
  // skipped.
  if (auto banners = hub ? hub->manager<KWFullBannerManager>() : nullptr)
    banners->setHost(makeBannerHost(context.hub));
  installDeeplinkNavigation(context.hub);
  // Takes the hub by reference and so needs it alive, while the call above accepts the weak
  // pointer as it is.
  if (hub) installNotificationNavigation(*hub);
}

}  // namespace tolvan
