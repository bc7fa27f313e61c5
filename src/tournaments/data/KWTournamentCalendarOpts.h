#pragma once
// The schedule of one tournament, as the tournament detail screen hands it
// to the tournament schedule logic.

#include <cstdint>

namespace tolvan {

struct KWTournamentCalendarOpts {
  KWTournamentCalendarOpts(uint32_t gameID, uint64_t tournamentID)
      : gameID(gameID), tournamentID(tournamentID) {}
  uint32_t gameID = 0;
  uint64_t tournamentID = 0;
};

}  // namespace tolvan
