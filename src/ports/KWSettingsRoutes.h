#pragma once
// The route of the settings screen (shell/KWRoutes.h), which the Me tab
// opens: the settings' module (settings/module) registers it, and a caller
// navigates with the UI manager's `navigate(kKWSettingsRoute)`. A guest is
// offered the login instead.

#include "hub/KWRoute.h"

namespace tolvan {

inline constexpr KWRoute<KWNoParams> kKWSettingsRoute{"settings"};

}  // namespace tolvan
