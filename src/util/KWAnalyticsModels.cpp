/*
 * Turns each analytics record into a flat JSON object; the two timed records pass their clock
 * values through one helper, so they share a unit.
 */
#include "util/KWAnalyticsModels.h"

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {
double seconds(platform::WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}
}  // namespace

nlohmann::json KWAnalyticsSessionTimestamp::toJSON() const {
  return {{"game_id", gameID_},
          {"start_time", startTime_ ? seconds(*startTime_) : 0.0},
          {"end_time", seconds(endTime_)}};
}
nlohmann::json KWAnalyticsWebTimestamp::toJSON() const {
  return {{"url", url_}, {"start_time", seconds(startTime_)}, {"end_time", seconds(endTime_)}};
}
// The member is gameID here and in the topic record, but game_id in the session record.
nlohmann::json KWAnalyticsWithGameID::toJSON() const {
  return {{"gameID", gameID_}};
}
nlohmann::json KWAnalyticsForumTopic::toJSON() const {
  return {{"gameID", gameID_}, {"url", url_}};
}

}  // namespace tolvan
