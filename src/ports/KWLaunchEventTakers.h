#pragma once
// The launch router's slots (deeplink/KWAppLaunchNavigationManager) that
// another feature's session manager fills: each is a port the taker
// provides (`provides<KWAuthorizeLaunchEvents>()`), and the deep links'
// module hands the router whatever the app has of them, so neither side
// names the other. A slot whose feature is left out of the app's list stays
// empty, and the router skips it.

#include "hub/KWAppLaunchNavigationDelegate.h"

namespace tolvan {

// Authorisation requests of other apps (the account's authorise manager).
class KWAuthorizeLaunchEvents : public KWAppLaunchNavigationDelegate {};
// Scanned QR codes handed over at launch (the media's QR code manager).
class KWQRCodeLaunchEvents : public KWAppLaunchNavigationDelegate {};
// Games shared into the app (the sharing's game share manager).
class KWGameShareLaunchEvents : public KWAppLaunchNavigationDelegate {};

}  // namespace tolvan
