#pragma once
// The sharing subsystem as the app assembles it (hub/KWFeature.h; the recipe
// is in src/app/README.md).

#include "hub/KWFeature.h"

namespace tolvan {

class KWSharingFeature : public KWFeature {
 public:
  std::string_view name() const override { return "sharing"; }
  // The sharing managers with KWSharingManagerBinding's hooks: KWShareManager
  // and KWGameShareManager (the UI manager's share navigation),
  // KWFBShareManager (the file server's upload) and KWVideoSharingManager
  // (the login manager's web session key).
  void addManagers(KWManagerRegistry& managers) override;
  // The port KWSharingScreenServices (sharing/screens): the hub's share
  // manager, the QR code manager's picture of the app's link and the live
  // manager (channel links), each read when a screen asks.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
