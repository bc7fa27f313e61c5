#pragma once
// The routes of the payment screens (shell/KWRoutes.h) that other features
// open: the payments' module (payments/module) registers them, and a caller
// navigates with the UI manager's `navigateToRoute(path, params)`.

namespace tolvan {

// The redeem screen of prepaid cards ({"pin": text, may be absent or empty}),
// with the redeem options of the hub's region. For users only: anyone else,
// and a PIN where the region has no PIN road, is refused with the
// wrong-session error.
inline constexpr const char* kKWPaymentRedeemRoute = "payments/redeem";

}  // namespace tolvan
