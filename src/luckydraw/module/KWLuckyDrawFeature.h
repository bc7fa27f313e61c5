#pragma once
// The lucky draw as the app assembles it (see hub/KWFeature.h and the
// template, videochannel/module).

#include "hub/KWFeature.h"

namespace tolvan {

class KWLuckyDrawFeature : public KWFeature {
 public:
  std::string_view name() const override { return "luckydraw"; }
  // KWLuckyDrawManager with the login manager's session key, the game
  // manager's ids of the user's games and the user's reminder setting, each
  // read from the session's manager of the moment.
  void addManagers(KWManagerRegistry& managers) override;
  // The lucky draw's views' port (KWLuckyDrawViewServices): the user's
  // Facebook link, the Facebook-connect screen and the front-most screen.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
