#pragma once
// Which day section a schedule list returns to when no match is being
// played: the first day from today on, else the past day nearest the start
// of today. Both schedule datasources use it; they differ only in who wins
// a tie among upcoming days. The start of today and the whole days between
// dates follow the device's calendar and time zone.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"

namespace tolvan {

struct TournamentScheduleDaySection {
  int64_t section = 0;
  platform::WallTime date;
};

struct TournamentScheduleTodayRules {
  // The nearest day is measured from this moment (the start of today unless given).
  std::optional<platform::WallTime> nearestFrom;
  // On a tie between upcoming days of the same distance, the later section wins.
  bool laterUpcomingWins = false;
};

// Local midnight of the day `now` falls on.
platform::WallTime tournamentScheduleStartOfDay(platform::WallTime now);

// Among the sections (in list order), the one to return to; none when empty.
std::optional<int64_t> tournamentScheduleTodaySection(const std::vector<TournamentScheduleDaySection>& days,
                                                      platform::WallTime now,
                                                      const TournamentScheduleTodayRules& rules = {});

}  // namespace tolvan
