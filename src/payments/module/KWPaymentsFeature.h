#pragma once
// Payments as the app assembles it (hub/KWFeature.h; the recipe is in
// src/app/README.md).

#include "hub/KWFeature.h"

namespace tolvan {

class KWPaymentsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "payments"; }
  // The routes of the crystal top-up and the redeem screens
  // (payments/screens/KWPaymentRoutes.h), for users only.
  void addManagers(KWManagerRegistry& managers) override;
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
