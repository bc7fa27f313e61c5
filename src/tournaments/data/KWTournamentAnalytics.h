#pragma once
// The tournaments' analytics records: a match's page viewed, the time a
// match's picture-in-picture window showed, and the keys of the tournament
// tab's views (logged with the portal's game, KWAnalyticsWithGameID).
// Dates are seconds since 1970 with fraction, as every record's.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {

inline constexpr const char* kKWTournamentCalenderViewKey = "tournament_calender_view";
inline constexpr const char* kKWTournamentHomeViewKey = "tournament_home_view";

class KWAnalyticsTournamentPIPTimestamp : public KWAnalyticsModel {
 public:
  KWAnalyticsTournamentPIPTimestamp(platform::WallTime start, platform::WallTime end)
      : startTime_(start), endTime_(end) {}
  std::string key() const override { return "tournament_pip"; }
  nlohmann::json toJSON() const override;
  void setGameID(uint32_t v) { gameID_ = v; }
  void setMatchID(uint64_t v) { matchID_ = v; }

 private:
  uint32_t gameID_ = 0;
  uint64_t matchID_ = 0;
  platform::WallTime startTime_, endTime_;
};

class KWAnalyticsTournamentMatch : public KWAnalyticsModel {
 public:
  KWAnalyticsTournamentMatch(uint32_t gameID, uint64_t tournamentID, uint64_t matchID)
      : gameID_(gameID), tournamentID_(tournamentID), matchID_(matchID) {}
  std::string key() const override { return "tournament_match_view"; }
  nlohmann::json toJSON() const override;

 private:
  uint32_t gameID_;
  uint64_t tournamentID_, matchID_;
};

}  // namespace tolvan
