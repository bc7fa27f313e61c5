#pragma once
// The lucky draw as the app assembles it (hub/KWFeature.h); the template of
// a feature module (src/app/README.md).

#include "hub/KWFeature.h"

namespace tolvan {

class KWLuckyDrawFeature : public KWFeature {
 public:
  std::string_view name() const override { return "luckydraw"; }
  // KWLuckyDrawManager with the ports it needs: the login's KWSessionKeys,
  // the session's KWRecentGames and KWNotificationSettings.
  void addManagers(KWManagerRegistry& managers) override;
  // The screens' source, the manager's red dot, the route "luckydraw" and
  // the script host's hosted view "KWLuckyDraw".
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
