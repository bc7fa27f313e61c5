#pragma once
// The route of the settings screen (shell/KWRoutes.h), which the Me tab
// opens: the settings' module (settings/module) registers it, and a caller
// navigates with the UI manager's `navigateToRoute(path, params)`. A guest
// is offered the login instead.

namespace tolvan {

inline constexpr const char* kKWSettingsRoute = "settings";

}  // namespace tolvan
