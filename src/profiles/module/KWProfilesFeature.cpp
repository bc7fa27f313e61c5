#include "profiles/module/KWProfilesFeature.h"

#include "hub/KWPorts.h"
#include "profiles/module/KWAvatarViewBinding.h"
#include "profiles/module/KWProfileRouteMakers.h"
#include "profiles/module/KWProfileScreenBinding.h"
#include "profiles/screens/KWMeView.h"
#include "profiles/screens/KWProfileScreenMaker.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan {

void KWProfilesFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWProfileScreenServices>(std::make_shared<KWProfileScreenBinding>(context.hub));
  context.ports.provide<KWAvatarViewServices>(std::make_shared<KWAvatarViewBinding>(context.hub));
  // Held by the hub's own ports: the hub alone, weakly (a context with the
  // ports would keep them alive from inside); the screens it makes get the full one.
  context.ports.provide<KWProfileScreens>(
      std::make_shared<KWProfileScreenMaker>(KWScreenContext(context.hub, nullptr)));
  // The portal page's Me tab.
  kwAddProfileRoutes(context.routes, context.hub);
  context.hostedViews.add(KWMeView::kNativeViewName, [weak = context.hub] {
    return KWMeViewWrapper::create(KWScreenContext::of(weak));
  });
}

}  // namespace tolvan
