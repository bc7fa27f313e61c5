#pragma once
// Payments as the app assembles it (hub/KWFeature.h; the recipe is in
// src/app/README.md).

#include "hub/KWFeature.h"

namespace tolvan {

class KWPaymentsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "payments"; }
  // The session's purchase manager (GiftManager, the gift keyboard's
  // KWGiftQuantities and the testers' KWPendingPurchases) and payment manager.
  void addManagers(KWManagerRegistry& managers) override;
  // The routes of the crystal top-up and the redeem screens
  // (payments/screens/KWPaymentRoutes.h), for users only, and the Me tab's
  // balance under the profile, whose top-up opens the redeem screen.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
