/*
 * Turns a link's three ids into a request, and that request into the match route's path and
 * parameters.
 */
#include "tournaments/module/KWTournamentMatchDeeplink.h"

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkFields.h"
#include "tournaments/match/KWTournamentRoutes.h"

namespace tolvan {

std::string KWTournamentMatchDeeplinkRequest::route() const {
  return std::string(kKWTournamentMatchRoute.path);
}

nlohmann::json KWTournamentMatchDeeplinkRequest::routeParams() const {
  // The link's snake_case keys become the names the route's JSON fields read; matchID is required
  // there.
  return {{"matchID", matchID}, {"tournamentID", tournamentID}, {"gameID", gameID}};
}

std::shared_ptr<KWDeeplinkRouteRequest> KWTournamentMatchDeeplinkType::requestFromParams(
    const nlohmann::json& params) const {
  auto request = std::make_shared<KWTournamentMatchDeeplinkRequest>();
  KWDeeplinkFields read(params);
  read.integer("match_id", request->matchID);
  read.integer("tournament_id", request->tournamentID);
  read.integer("game_id", request->gameID);
  // One failed read rejects the whole link: game_id 5000000000 does not fit 32 bits, so null comes
  // back.
  return read.ok() ? request : nullptr;
}

}  // namespace tolvan
