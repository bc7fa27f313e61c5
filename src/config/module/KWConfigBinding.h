#pragma once
// What the configuration managers (config/) ask of the managers above
// them, bound to the hub: the root UI manager's front-most screen and its
// set-user-name-or-password step, and the settings manager's store.

#include <memory>

#include "config/KWAlertConfigManager.h"
#include "config/KWLandingViewManager.h"

namespace tolvan {

class KWClientStream;

KWLandingViewManager::Hooks makeLandingViewHooks(std::weak_ptr<KWClientStream> hub);
KWAlertConfigManager::Hooks makeAlertConfigHooks(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
