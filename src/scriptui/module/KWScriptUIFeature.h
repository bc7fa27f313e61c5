#pragma once
// The script UI host as the app assembles it (hub/KWFeature.h).

#include "hub/KWFeature.h"

namespace tolvan {

class KWScriptUIFeature : public KWFeature {
 public:
  std::string_view name() const override { return "scriptui"; }
  // The script's game name over the portal bar (resources/scriptui/portal.js).
  static constexpr const char* kPortalGameNameID = "portal.gameName";
  // KWReactManager (the bridge's modules and view managers, the portal
  // configuration addresses, leaving the module) and KWSchedulingManager
  // (the host manager's bridge).
  void addManagers(KWManagerRegistry& managers) override;
  // Theme switches to the portal script, and the UI manager's start-up
  // screen waiting for the script.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
