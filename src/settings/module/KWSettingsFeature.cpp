#include "settings/module/KWSettingsFeature.h"

#include "hub/KWPorts.h"
#include "settings/module/KWInternalSettingsPresenter.h"
#include "settings/module/KWSettingsScreenBinding.h"
#include "settings/screens/KWSettingsScreenServices.h"

namespace tolvan {

void KWSettingsFeature::install(const KWFeatureContext& context) {
  installInternalSettingsPresenter(context.hub);
  context.ports.provide<KWSettingsScreenServices>(makeSettingsScreenServices(context.hub));
}

}  // namespace tolvan
