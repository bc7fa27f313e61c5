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
  // The lucky draw's views' port (KWLuckyDrawViewServices): the user's
  // Facebook link, the Facebook-connect screen and the front-most screen.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
