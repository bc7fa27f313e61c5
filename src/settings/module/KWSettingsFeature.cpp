/*
 * Plugs the settings into the app in two steps: the managers with the ports they answer for, then
 * the presenter, the screen services and the route to the settings screen. Other features reach
 * the managers through those ports, without naming their classes.
 */
#include "settings/module/KWSettingsFeature.h"

#include <nlohmann/json.hpp>

#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "ports/KWSettingsRoutes.h"
#include "settings/KWSettingsManager.h"
#include "settings/KWUserSettingManager.h"
#include "settings/module/KWInternalSettingsPresenter.h"
#include "settings/module/KWSettingsScreenBinding.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "settings/screens/KWSettingsViewController.h"
#include "shell/KWRoutes.h"

namespace tolvan {

void KWSettingsFeature::addManagers(KWManagerRegistry& managers) {
  managers.session<KWSettingsManager>("KWSettingsManager").provides<KWRegionDomains, KWUserSettingsStore>();
  managers.session<KWUserSettingManager>("KWUserSettingManager")
      .provides<KWWebImageLoadingSetting, KWNotificationSettings, KWMessengerSettings>();
}

void KWSettingsFeature::install(const KWFeatureContext& context) {
  installInternalSettingsPresenter(context.hub);
  // The settings screens find their services through this port, so it has to be there before one
  // of them uses it.
  context.ports.provide<KWSettingsScreenServices>(std::make_shared<KWSettingsScreenBinding>(context.hub));
  context.routes.addScreen(
      kKWSettingsRoute,
      [hub = context.hub](const KWNoParams&) -> std::shared_ptr<platform::ui::ViewController> {
        // Runs when the route is opened, so a new screen is made per visit.
        return KWViewController::make<KWSettingsViewController>(KWScreenContext::of(hub));
      },
      {.access = KWRoutes::Access::User});
}

}  // namespace tolvan
