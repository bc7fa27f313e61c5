/*
 * Turns the tournament analytics records into JSON objects; a picture-in-picture record carries 0
 * for any id its setters were not given.
 */
#include "tournaments/data/KWTournamentAnalytics.h"

#include <chrono>

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

// A duration in double keeps the fraction: 1.5 seconds after the epoch gives 1.5, where a
// whole-second count would give 1.
double tournamentAnalyticsSeconds(platform::WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

}  // namespace

nlohmann::json KWAnalyticsTournamentPIPTimestamp::toJSON() const {
  return {{"gameID", gameID_},
          {"match_id", matchID_},
          {"start_time", tournamentAnalyticsSeconds(startTime_)},
          {"end_time", tournamentAnalyticsSeconds(endTime_)}};
}

nlohmann::json KWAnalyticsTournamentMatch::toJSON() const {
  return {{"gameID", gameID_}, {"tournament_id", tournamentID_}, {"match_id", matchID_}};
}

}  // namespace tolvan
