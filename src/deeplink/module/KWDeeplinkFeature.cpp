#include "deeplink/module/KWDeeplinkFeature.h"

#include "deeplink/KWAppLaunchNavigationManager.h"
#include "deeplink/KWBannerHost.h"
#include "deeplink/KWFullBannerManager.h"
#include "deeplink/module/KWBannerBinding.h"
#include "deeplink/module/KWDeeplinkNavigation.h"
#include "deeplink/module/KWLaunchRouterBinding.h"
#include "deeplink/module/KWNotificationNavigation.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerMakers.h"

namespace tolvan {

void KWDeeplinkFeature::addManagerMakers(KWManagerMakers& makers) {
  makers.add<KWAppLaunchNavigationManager>(makeLaunchRouter);
}

void KWDeeplinkFeature::install(const KWFeatureContext& context) {
  auto hub = context.hub.lock();
  if (auto banners = hub ? hub->managerFullBanner() : nullptr) banners->setHost(makeBannerHost(context.hub));
  installDeeplinkNavigation(context.hub);
  if (hub) installNotificationNavigation(*hub);
}

}  // namespace tolvan
