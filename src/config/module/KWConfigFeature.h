#pragma once
// The configuration's managers as the app assembles them (hub/KWFeature.h;
// this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWConfigFeature : public KWFeature {
 public:
  std::string_view name() const override { return "config"; }
  // KWLandingViewManager and KWAlertConfigManager, following the app's
  // navigation (front-most screen, set-password step); the alert manager
  // also takes the user's settings store.
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
