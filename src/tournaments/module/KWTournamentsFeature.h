#pragma once
// The tournaments as the app assembles them (see hub/KWFeature.h and the
// template, videochannel/module).

#include "hub/KWFeature.h"
#include "tournaments/match/KWTournamentRoutes.h"

namespace tolvan {

class KWTournamentsFeature : public KWFeature {
 public:
  std::string_view name() const override { return "tournaments"; }
  // KWTournamentManager with the internal settings' test-server switch, the
  // settings' domain code of a region and the live TV manager's channel
  // thumbnail, read from the hub's managers of the moment.
  void addManagers(KWManagerRegistry& managers) override;
  // The script UI's native view "KWTournament" (the portal page's
  // Tournaments tab), with the screens' ways out through the UI manager,
  // and the routes of tournaments/match/KWTournamentRoutes.h.
  void install(const KWFeatureContext& context) override;
};

}  // namespace tolvan
