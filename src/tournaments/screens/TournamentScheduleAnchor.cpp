/*
 * Makes one pass over the sections with two candidates, the nearest by absolute distance and the
 * soonest not before today; the second wins whenever it exists.
 */
#include "tournaments/screens/TournamentScheduleAnchor.h"

#include <chrono>
#include <cmath>

#include "util/DateFormatting.h"

namespace tolvan {

platform::WallTime tournamentScheduleStartOfDay(platform::WallTime now) {
  // Formatting to a calendar day and parsing it back drops the time of day; a failed parse gives
  // the moment back unchanged.
  return dateWithFormatYYYYMMDD(formattedYYYYMMDD(now)).value_or(now);
}

std::optional<int64_t> tournamentScheduleTodaySection(const std::vector<TournamentScheduleDaySection>& days,
                                                      platform::WallTime now,
                                                      const TournamentScheduleTodayRules& rules) {
  const platform::WallTime today = tournamentScheduleStartOfDay(now);
  const platform::WallTime from = rules.nearestFrom.value_or(today);
  const int64_t todayNumber = currentTimeZoneDay(today);
  std::optional<int64_t> nearest, upcoming;
  double nearestGap = 0;
  int64_t upcomingDays = 0;
  for (const auto& day : days) {
    const double gap = std::fabs(std::chrono::duration<double>(day.date - from).count());
    // A tie goes to the later section.
    if (!nearest || gap <= nearestGap) {
      nearest = day.section;
      nearestGap = gap;
    }
    // Counted in calendar days: with today as day 100, sections on days 97, 102 and 104 give -3, 2
    // and 4, so 102 wins.
    const int64_t ahead = currentTimeZoneDay(day.date) - todayNumber;
    if (ahead < 0) continue;
    if (!upcoming || ahead < upcomingDays || (rules.laterUpcomingWins && ahead == upcomingDays)) {
      upcoming = day.section;
      upcomingDays = ahead;
    }
  }
  return upcoming ? upcoming : nearest;
}

}  // namespace tolvan
