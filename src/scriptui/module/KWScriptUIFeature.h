#pragma once
// The script UI host as the app assembles it (hub/KWFeature.h).

#include "hub/KWFeature.h"

namespace tolvan {

class KWScriptUIFeature : public KWFeature {
 public:
  std::string_view name() const override { return "scriptui"; }
  // The portal bar's title: tapping the game's name opens the choose-game popover.
  static constexpr const char* kPortalBarTitleID = "portal.bar.title";
  // KWReactManager (the bridge's modules and view managers, the portal
  // configuration addresses, leaving the module) and KWSchedulingManager
  // (the host manager's bridge).
  void addManagerMakers(KWManagerMakers& makers) override;
  // Theme switches to the portal script, and the UI manager's start-up
  // screen waiting for the script.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
