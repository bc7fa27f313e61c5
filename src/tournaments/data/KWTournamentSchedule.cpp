/*
 * Builds day lists by passing the input through a map keyed by date, which leaves one entry per
 * date in ascending order however the input was ordered.
 */
#include "tournaments/data/KWTournamentSchedule.h"

#include <algorithm>
#include <map>

namespace tolvan {

KWTournamentSchedule KWTournamentSchedule::scheduleFromTournaments(
    const std::vector<KWTournamentByDate>& records) {
  std::map<platform::WallTime, KWTournamentScheduleByDate> byDate;
  for (const auto& record : records) {
    auto& day = byDate[record.date];
    day.date = record.date;
    day.tournamentArr.push_back(record);
  }
  std::vector<KWTournamentScheduleByDate> days;
  days.reserve(byDate.size());
  for (auto& [date, day] : byDate) days.push_back(std::move(day));
  return KWTournamentSchedule(std::move(days));
}

KWTournamentSchedule KWTournamentSchedule::scheduleAfterMergingWithBatch(
    const std::vector<KWTournamentScheduleByDate>& batch) const {
  std::map<platform::WallTime, KWTournamentScheduleByDate> byDate;
  for (const auto& day : days_) byDate[day.date] = day;
  // Must follow the receiver's days so that the batch wins: days 1 and 2 merged with a batch of 2
  // and 3 give 1, the batch's 2, and 3.
  for (const auto& day : batch) byDate[day.date] = day;
  std::vector<KWTournamentScheduleByDate> days;
  days.reserve(byDate.size());
  for (auto& [date, day] : byDate) days.push_back(std::move(day));
  return KWTournamentSchedule(std::move(days));
}

}  // namespace tolvan
