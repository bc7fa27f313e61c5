#pragma once
// The configuration's managers as the app assembles them (hub/KWFeature.h;
// this folder's README).

#include "hub/KWFeature.h"

namespace tolvan {

class KWConfigFeature : public KWFeature {
 public:
  std::string_view name() const override { return "config"; }
  // KWLandingViewManager and KWAlertConfigManager with KWConfigBinding's
  // hooks (the UI manager's front-most screen and set-password step, the
  // settings manager's store).
  void addManagers(KWManagerRegistry& managers) override;
};

}  // namespace tolvan
