#pragma once
// Which match the match screen shows; with the schedule entry it was opened
// from, when there is one.

#include <cstdint>
#include <optional>

#include "tournaments/data/KWTournamentMatchModels.h"

namespace tolvan {

class KWTournamentMatchOpts {
 public:
  // The match id is the entry's.
  KWTournamentMatchOpts(uint32_t gameID, uint64_t tournamentID, KWTournamentMatchBasicInfo match)
      : gameID_(gameID), tournamentID_(tournamentID), matchID_(match.matchID), matchInfo_(std::move(match)) {}
  KWTournamentMatchOpts(uint32_t gameID, uint64_t tournamentID, uint64_t matchID)
      : gameID_(gameID), tournamentID_(tournamentID), matchID_(matchID) {}

  uint32_t gameID() const { return gameID_; }
  uint64_t tournamentID() const { return tournamentID_; }
  uint64_t matchID() const { return matchID_; }
  const std::optional<KWTournamentMatchBasicInfo>& matchInfo() const { return matchInfo_; }
  bool operator==(const KWTournamentMatchOpts&) const = default;

 private:
  uint32_t gameID_;
  uint64_t tournamentID_;
  uint64_t matchID_;
  std::optional<KWTournamentMatchBasicInfo> matchInfo_;
};

}  // namespace tolvan
