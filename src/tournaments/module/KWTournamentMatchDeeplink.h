#pragma once
// A tournament match's deep links, a kind the module registers with the
// hub's deep-link kinds (deeplink/KWDeeplinkTypes.h): "type"
// "tournament_match" with "match_id", "tournament_id" and "game_id" (whole
// numbers; one that does not convert spoils the link). They need no user and
// open the match's route.

#include <cstdint>
#include <memory>
#include <string>

#include "deeplink/KWDeeplinkTypes.h"

namespace tolvan {

struct KWTournamentMatchDeeplinkRequest : KWDeeplinkRouteRequest {
  std::string className() const override { return "KWDeeplinkTournamentMatchRequest"; }
  std::string route() const override;
  nlohmann::json routeParams() const override;
  uint64_t matchID = 0;
  uint64_t tournamentID = 0;
  uint32_t gameID = 0;
};

class KWTournamentMatchDeeplinkType : public KWDeeplinkType {
 public:
  std::string type() const override { return "tournament_match"; }
  std::shared_ptr<KWDeeplinkRouteRequest> requestFromParams(const nlohmann::json& params) const override;
};

}  // namespace tolvan
