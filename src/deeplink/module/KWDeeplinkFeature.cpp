#include "deeplink/module/KWDeeplinkFeature.h"

#include "deeplink/KWBannerHost.h"
#include "deeplink/KWFullBannerManager.h"
#include "deeplink/module/KWBannerBinding.h"
#include "deeplink/module/KWDeeplinkNavigation.h"
#include "hub/KWClientStream.h"

namespace tolvan {

void KWDeeplinkFeature::install(const KWFeatureContext& context) {
  auto hub = context.hub.lock();
  if (auto banners = hub ? hub->managerFullBanner() : nullptr) banners->setHost(makeBannerHost(context.hub));
  installDeeplinkNavigation(context.hub);
}

}  // namespace tolvan
