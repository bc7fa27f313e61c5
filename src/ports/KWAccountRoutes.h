#pragma once
// The routes of the account screens (shell/KWRoutes.h) that other screens
// open: the account's module (account/module) registers them, and a caller
// navigates with the UI manager's `navigate(route)`.

#include "hub/KWRoute.h"

namespace tolvan {

// The Facebook connect screen; a guest is offered the login instead.
inline constexpr KWRoute<KWNoParams> kKWFBConnectRoute{"account/fbConnect"};
// The step that sets the account's password or user name, whichever quota
// the signed-in user has left (the password first); refused with the
// nil-result error, showing nothing, when neither is left.
inline constexpr KWRoute<KWNoParams> kKWSetUsernamePasswordRoute{"account/setUsernamePassword"};

}  // namespace tolvan
