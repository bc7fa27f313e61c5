#pragma once
// Stand-in of the tournaments' match page until that subsystem builds it:
// it keeps the match, tournament and game it was opened for.

#include <cstdint>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWTournamentMatchViewController : public KWPlaceholderViewController {
 public:
  KWTournamentMatchViewController(uint64_t matchID, uint64_t tournamentID, uint32_t gameID)
      : KWPlaceholderViewController("KWTournamentMatchViewController", "Match"),
        matchID_(matchID),
        tournamentID_(tournamentID),
        gameID_(gameID) {}
  uint64_t matchID() const { return matchID_; }
  uint64_t tournamentID() const { return tournamentID_; }
  uint32_t gameID() const { return gameID_; }

 private:
  uint64_t matchID_;
  uint64_t tournamentID_;
  uint32_t gameID_;
};

}  // namespace tolvan
