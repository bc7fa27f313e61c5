#pragma once
// The route of a tournament match that other subsystems navigate to (the
// tournaments' module registers it with the shell): {"matchID",
// "tournamentID", "gameID"}.

namespace tolvan {

inline constexpr const char* kKWTournamentMatchRoute = "tournament_match";

}  // namespace tolvan
