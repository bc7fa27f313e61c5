#pragma once
// The tournaments' routes (shell/KWRoutes.h), which the tournaments' module
// registers: a match, a team and a tournament. Other subsystems open the
// match by its path, "tournament_match" ({"matchID", "tournamentID",
// "gameID"}: whole numbers, the match required). A schedule row opens it with
// its entry as well, so the screen shows the row's teams and score at once.

#include <cstdint>
#include <optional>

#include "hub/KWRoute.h"
#include "tournaments/data/KWTournamentMatchModels.h"

namespace tolvan {

struct KWTournamentMatchParams {
  uint64_t matchID = 0;
  uint64_t tournamentID = 0;
  uint32_t gameID = 0;
  // The schedule entry the match is opened from; its id is the match's.
  std::optional<KWTournamentMatchBasicInfo> matchInfo;
};
inline constexpr KWRoute<KWTournamentMatchParams> kKWTournamentMatchRoute{"tournament_match"};
struct KWTournamentTeamParams {
  uint32_t gameID = 0;
  uint64_t teamID = 0;
};
inline constexpr KWRoute<KWTournamentTeamParams> kKWTournamentTeamRoute{"tournament_team"};
struct KWTournamentDetailParams {
  uint64_t tournamentID = 0;
  uint32_t gameID = 0;
};
inline constexpr KWRoute<KWTournamentDetailParams> kKWTournamentDetailRoute{"tournament_detail"};

}  // namespace tolvan
