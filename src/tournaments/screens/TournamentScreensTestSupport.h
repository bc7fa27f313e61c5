/*
 * Lets a test play both ends of a schedule datasource: it supplies the days and pages, and notes
 * what the datasource asks for. The day builders date everything from the manual clock, so a
 * test's offsets keep their meaning whatever day the clock shows. Every fetch on the logic is
 * recorded and answered with a fresh subject; nothing arrives until the test passes that subject
 * to answer(). The recorder stands at the other end and turns the delegate calls into counts and
 * lists to compare.
 */
#pragma once
// Test-only: schedules dated from the manual clock's today, a schedule logic
// whose answers the test sends by hand, and a recorder of what a schedule
// datasource asks of its delegate.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "tournaments/schedule/TournamentScheduleLogic.h"
#include "tournaments/screens/TournamentScheduleAnchor.h"
#include "tournaments/screens/TournamentScheduleDatasource.h"
#include "util/DateFormatting.h"

namespace tolvan::testing {

// Local midnight `offset` days from today.
inline platform::WallTime scheduleDay(int offset) {
  // Steps are counted from noon, not midnight, because a day may last 23 or 25 hours where clocks
  // change. Offset 1 across a 23-hour day lands at 13:00 local time, still on the intended day,
  // and the second start-of-day call brings it back to midnight.
  const auto noon = tournamentScheduleStartOfDay(platform::clock().now()) + std::chrono::hours(12) +
                    std::chrono::hours(24) * offset;
  return tournamentScheduleStartOfDay(noon);
}

// Both teams are the same for any id, so tests tell matches apart by matchID and matchState alone.
inline KWTournamentMatchBasicInfo scheduleMatch(
    uint64_t id, KWTournamentMatchState state = KWTournamentMatchStateVisible) {
  KWTournamentMatchBasicInfo m;
  m.matchID = id;
  m.matchState = state;
  m.team1 = KWTournamentTeam{1, "Red Foxes", ""};
  m.team2 = KWTournamentTeam{2, "Blue Owls", ""};
  return m;
}

// One day: each entry a tournament id with its matches.
inline KWTournamentScheduleByDate scheduleDayWith(
    int offset, std::vector<std::pair<uint64_t, std::vector<KWTournamentMatchBasicInfo>>> entries) {
  KWTournamentScheduleByDate day;
  day.date = scheduleDay(offset);
  // The entry repeats the day's own date, and the name follows from the id: tournament 501 becomes
  // "Cup 501".
  for (auto& [tournament, matches] : entries) {
    KWTournamentByDate entry;
    entry.date = day.date;
    entry.tournament = KWTournamentBasicInfo{tournament, "Cup " + std::to_string(tournament), ""};
    entry.matchArr = matches;
    day.tournamentArr.push_back(entry);
  }
  return day;
}

// Days at these offsets, one match each (ids 100 + offset).
inline std::vector<KWTournamentScheduleByDate> scheduleDays(std::initializer_list<int> offsets) {
  // Offset -2 gives match 98 and offset 3 gives match 103, all in tournament 501. Keep offsets at
  // -100 or above, since the id is unsigned and a negative sum would wrap.
  std::vector<KWTournamentScheduleByDate> out;
  for (int o : offsets)
    out.push_back(scheduleDayWith(o, {{501, {scheduleMatch(static_cast<uint64_t>(100 + o))}}}));
  return out;
}

// Asks and subjects are stored in parallel, so index i of an ask list belongs to index i of its
// subject list. The subjects live in vectors that may reallocate on the next ask, so index them
// again instead of keeping a reference across asks.
class ManualScheduleLogic : public TournamentScheduleLogic {
 public:
  explicit ManualScheduleLogic(bool header = true) : TournamentScheduleLogic({}), header_(header) {}

  bool showTournamentHeader() const override { return header_; }
  uint32_t gameID() const override { return 7; }
  rx::Signal<Results> fetchScheduleWithIsUserTriggered(bool isUserTriggered) override {
    firstPageAsks.push_back(isUserTriggered);
    firstPages.emplace_back();
    return firstPages.back().signal();
  }
  rx::Signal<Page> fetchPrevBatch() override {
    // The date noted is that of the earliest day held, which shows where the paging starts from. A
    // schedule with at least one day must already be there, because front() on an empty list is
    // undefined.
    earlierAsks.push_back(schedule()->tournamentScheduleByDate().front().date);
    earlierPages.emplace_back();
    return earlierPages.back().signal();
  }
  rx::Signal<Page> fetchNextBatch() override {
    laterAsks.push_back(schedule()->tournamentScheduleByDate().back().date);
    laterPages.emplace_back();
    return laterPages.back().signal();
  }

  // Sends one value and then completes, as a successful request would. The two flags say whether
  // more days can be fetched before and after these.
  static void answer(const rx::Subject<Results>& s, std::vector<KWTournamentScheduleByDate> days, bool before,
                     bool after) {
    auto r = std::make_shared<KWTournamentScheduleResultsObject>();
    r->schedule = KWTournamentSchedule(std::move(days));
    r->hasMorePrevious = before;
    r->hasMoreNext = after;
    s.sendNext(r);
    s.sendCompleted();
  }
  static void answer(const rx::Subject<Page>& s, std::vector<KWTournamentScheduleByDate> days, bool before,
                     bool after) {
    auto p = std::make_shared<KWTournamentScheduleByDayResultsObject>();
    p->scheduleArr = std::move(days);
    p->hasMorePrevious = before;
    p->hasMoreNext = after;
    s.sendNext(p);
    s.sendCompleted();
  }

  std::vector<bool> firstPageAsks;
  std::vector<rx::Subject<Results>> firstPages;
  std::vector<platform::WallTime> earlierAsks, laterAsks;
  std::vector<rx::Subject<Page>> earlierPages, laterPages;

 protected:
  std::string emptyPhraseKey() const override { return "ky_match_no_data"; }
  // The batch fetches above are overridden without calling these two, so a default signal is
  // enough here.
  rx::Signal<Page> requestBefore(KWTournamentManager&, platform::WallTime) override { return {}; }
  rx::Signal<Page> requestAfter(KWTournamentManager&, platform::WallTime) override { return {}; }

 private:
  bool header_ = true;
};

// Taps become short strings in one list, so a test checks kind, ids and order in a single
// comparison. A tap on match 98 reads "match 98 in 501" when it opens the match and "live 98" when
// it asks for the stream.
class ScheduleDelegateRecorder : public TournamentScheduleDatasourceDelegate {
 public:
  void tournamentScheduleDatasourceRequireShowLoading(TournamentScheduleDatasource&) override { ++shows; }
  void tournamentScheduleDatasourceRequireHideLoading(TournamentScheduleDatasource&) override { ++hides; }
  void tournamentScheduleDatasourceRequireShowAnchor(TournamentScheduleDatasource&, uint32_t mode) override {
    modes.push_back(mode);
  }
  void tournamentScheduleDatasourceDidTapTournamentMatch(TournamentScheduleDatasource&,
                                                         const KWTournamentMatchBasicInfo& m,
                                                         const KWTournamentBasicInfo& t) override {
    taps.push_back("match " + std::to_string(m.matchID) + " in " + std::to_string(t.tournamentID));
  }
  void tournamentScheduleDatasourceDidTapTarpoForMatch(TournamentScheduleDatasource&,
                                                       const KWTournamentMatchBasicInfo& m,
                                                       platform::ui::View&) override {
    taps.push_back("live " + std::to_string(m.matchID));
  }
  void tournamentScheduleDatasourceDidTapTournament(TournamentScheduleDatasource&,
                                                    const KWTournamentBasicInfo& t) override {
    taps.push_back("tournament " + std::to_string(t.tournamentID));
  }
  void tournamentScheduleDatasourceDidScroll(TournamentScheduleDatasource&, double d) override {
    scrolls.push_back(d);
  }
  int shows = 0, hides = 0;
  std::vector<uint32_t> modes;
  std::vector<std::string> taps;
  std::vector<double> scrolls;
};

}  // namespace tolvan::testing
