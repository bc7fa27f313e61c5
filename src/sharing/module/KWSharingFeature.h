#pragma once
// The sharing subsystem as the app assembles it (hub/KWFeature.h; the recipe
// is in src/app/README.md).

#include "hub/KWFeature.h"

namespace tolvan {

class KWSharingFeature : public KWFeature {
 public:
  std::string_view name() const override { return "sharing"; }
  // The port KWSharingScreenServices (sharing/screens): the hub's share
  // manager, the QR code manager's picture of the app's link and the live
  // manager (channel links), each read when a screen asks.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
