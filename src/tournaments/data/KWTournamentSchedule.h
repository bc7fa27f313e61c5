#pragma once
// A schedule: tournament-day records grouped into days (local midnights),
// ascending, one entry per day. Grouping and merging make new schedules and
// leave their inputs alone.

#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentTeam.h"

namespace tolvan {

// One tournament on one day. Hidden matches never get this far.
struct KWTournamentByDate {
  platform::WallTime date;
  std::optional<KWTournamentBasicInfo> tournament;
  std::optional<std::vector<KWTournamentMatchBasicInfo>> matchArr;
  bool operator==(const KWTournamentByDate&) const = default;
};

struct KWTournamentScheduleByDate {
  platform::WallTime date;
  std::vector<KWTournamentByDate> tournamentArr;
  bool operator==(const KWTournamentScheduleByDate&) const = default;
};

class KWTournamentSchedule {
 public:
  KWTournamentSchedule() = default;
  // Holds the days as given (no sorting).
  explicit KWTournamentSchedule(std::vector<KWTournamentScheduleByDate> days) : days_(std::move(days)) {}

  // Groups by date (input order within a day), days ascending.
  static KWTournamentSchedule scheduleFromTournaments(const std::vector<KWTournamentByDate>& records);
  // A batch day replaces the receiver's day of the same date whole.
  KWTournamentSchedule scheduleAfterMergingWithBatch(
      const std::vector<KWTournamentScheduleByDate>& batch) const;

  const std::vector<KWTournamentScheduleByDate>& tournamentScheduleByDate() const { return days_; }
  bool operator==(const KWTournamentSchedule&) const = default;

 private:
  std::vector<KWTournamentScheduleByDate> days_;
};

// One fetched page.
struct KWTournamentScheduleByDayResultsObject {
  std::vector<KWTournamentScheduleByDate> scheduleArr;
  bool hasMorePrevious = false;
  bool hasMoreNext = false;
};

// A first page as the manager caches and returns it.
struct KWTournamentScheduleResultsObject {
  KWTournamentSchedule schedule;
  bool hasMorePrevious = false;
  bool hasMoreNext = false;
  bool operator==(const KWTournamentScheduleResultsObject&) const = default;
};

}  // namespace tolvan
