#pragma once
// The routes of the payment screens (shell/KWRoutes.h) that other features
// open: the payments' module (payments/module) registers them, and a caller
// navigates with the UI manager's `navigate(route, params)`.

#include <optional>
#include <string>

#include "hub/KWRoute.h"

namespace tolvan {

// The redeem screen of prepaid cards with a PIN to fill in (may be absent or
// empty; {"pin": text} from outside), with the redeem options of the hub's
// region. For users only: anyone else, and a PIN where the region has no PIN
// road, is refused with the wrong-session error.
struct KWPaymentRedeemParams {
  std::optional<std::string> pin;
};
inline constexpr KWRoute<KWPaymentRedeemParams> kKWPaymentRedeemRoute{"payments/redeem"};
// The crystal top-up screen of a signed-in user's session.
inline constexpr KWRoute<KWNoParams> kKWCrystalTopupRoute{"payments/crystalTopup"};

}  // namespace tolvan
