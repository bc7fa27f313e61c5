#pragma once
// The routes of the account screens (shell/KWRoutes.h) that other screens
// open: the account's module (account/module) registers them, and a caller
// navigates with the UI manager's `navigateToRoute(path, params)`.

namespace tolvan {

// The Facebook connect screen; a guest is offered the login instead.
inline constexpr const char* kKWFBConnectRoute = "account/fbConnect";
// The step that sets the account's password or user name, whichever quota
// the signed-in user has left (the password first); refused with the
// nil-result error, showing nothing, when neither is left.
inline constexpr const char* kKWSetUsernamePasswordRoute = "account/setUsernamePassword";

}  // namespace tolvan
