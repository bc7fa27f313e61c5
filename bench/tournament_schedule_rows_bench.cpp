// A game's schedule list applying a first page of 60 days (two tournaments a
// day, seven matches each: 840 match rows and 120 tournament rows under 60
// day headers): the datasource builds its sections, finds its anchor (a live
// match halfway down) and the table reloads and scrolls to it, beside the
// element framework building and reloading the same count of plain label
// rows in 60 sections (the limit). The counter "ratio" is schedule time /
// label rows time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "tournaments/screens/TournamentScheduleDatasource.h"
#include "tournaments/screens/TournamentScreensTestSupport.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWThemeManager.h"

namespace {

using namespace tolvan;
using platform::ui::Rect;

// Applies the same days to two tables and times each from new data to finished layout. The
// schedule side asks its datasource for a load and then plays the server by answering the waiting
// first page itself, so request, answer and layout all fall in one timed step. The label side
// refreshes a datasource whose builder walks those days and makes a plain label for each
// tournament and match. Tables and datasources are set up once and reused by every run.
const int kDays = bench::sized(60, 4);
constexpr int kTournamentsPerDay = 2;
constexpr int kMatchesPerTournament = 7;

std::vector<KWTournamentScheduleByDate> sixtyDays() {
  std::vector<KWTournamentScheduleByDate> days;
  uint64_t id = 1;
  for (int d = 0; d < kDays; ++d) {
    std::vector<std::pair<uint64_t, std::vector<KWTournamentMatchBasicInfo>>> entries;
    for (int t = 0; t < kTournamentsPerDay; ++t) {
      std::vector<KWTournamentMatchBasicInfo> matches;
      for (int m = 0; m < kMatchesPerTournament; ++m) {
        // The test holds once in each tournament of the middle day, so two matches are playing.
        // With 60 days that is day index 30, and their ids are 424 and 431. Earlier days have
        // ended, and the other matches from the middle day on are merely visible.
        const auto state = d == kDays / 2 && m == 3 ? KWTournamentMatchStatePlaying
                                                    : (d < kDays / 2 ? KWTournamentMatchStateEnded
                                                                     : KWTournamentMatchStateVisible);
        matches.push_back(testing::scheduleMatch(id++, state));
      }
      entries.push_back({static_cast<uint64_t>(500 + t), matches});
    }
    // Offsets run from -30 to 29 for 60 days, which puts the day with the live matches at offset
    // 0.
    days.push_back(testing::scheduleDayWith(d - kDays / 2, entries));
  }
  return days;
}

// Has empty callbacks throughout, so the timed step holds the datasource's and table's own work
// and none from a screen.
class NoDelegate : public TournamentScheduleDatasourceDelegate {
 public:
  void tournamentScheduleDatasourceRequireShowLoading(TournamentScheduleDatasource&) override {}
  void tournamentScheduleDatasourceRequireHideLoading(TournamentScheduleDatasource&) override {}
  void tournamentScheduleDatasourceRequireShowAnchor(TournamentScheduleDatasource&, uint32_t) override {}
  void tournamentScheduleDatasourceDidTapTournamentMatch(TournamentScheduleDatasource&,
                                                         const KWTournamentMatchBasicInfo&,
                                                         const KWTournamentBasicInfo&) override {}
  void tournamentScheduleDatasourceDidTapTarpoForMatch(TournamentScheduleDatasource&,
                                                       const KWTournamentMatchBasicInfo&,
                                                       platform::ui::View&) override {}
  void tournamentScheduleDatasourceDidTapTournament(TournamentScheduleDatasource&,
                                                    const KWTournamentBasicInfo&) override {}
  void tournamentScheduleDatasourceDidScroll(TournamentScheduleDatasource&, double) override {}
};

void BM_TournamentScheduleRows60Days(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_tournament_rows_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  const auto days = sixtyDays();
  auto logic = std::make_shared<testing::ManualScheduleLogic>(true);
  auto delegate = std::make_shared<NoDelegate>();
  auto scheduleTable =
      std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 667}, platform::ui::TableViewStyle::Plain);
  auto schedule = TournamentScheduleDatasource::initWithTableView(scheduleTable, logic, delegate);
  auto labelTable =
      std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 667}, platform::ui::TableViewStyle::Plain);
  // The builder holds the days by reference, so they must outlive this datasource. It makes one
  // section a day with 2 tournament labels and 14 match labels, the same 16 rows the schedule has
  // under each day header.
  auto labels = RZElementsDatasource::create(labelTable, [&](RZRootElement& root) {
    std::vector<std::shared_ptr<RZSectionElement>> sections;
    for (const auto& day : days) {
      RZElement::Elements rows;
      for (const auto& entry : day.tournamentArr) {
        rows.push_back(KWLabelElement::create(entry.tournament->title));
        for (const auto& match : *entry.matchArr)
          rows.push_back(KWLabelElement::create(match.team1->teamName));
      }
      sections.push_back(RZSectionElement::create(std::move(rows)));
    }
    root.setSections(std::move(sections));
  });
  // Kept until the benchmark ends, growing by one subscription with every run.
  std::vector<platform::Subscription> loads;
  bench::runPaired(
      state,
      [&] {
        // The load must come before the answer, which goes to the newest waiting first page.
        loads.push_back(schedule->loadScheduleWithIsUserTriggered(false).subscribe([](const auto&) {}));
        testing::ManualScheduleLogic::answer(logic->firstPages.back(), days, true, true);
        // Forces the layout inside the timed step; the label side does the same after its refresh.
        scheduleTable->layoutIfNeeded();
        benchmark::DoNotOptimize(schedule->anchor());
      },
      [&] {
        labels->refresh();
        labelTable->layoutIfNeeded();
      },
      "schedule_ms", "labels_ms");
  // For 60 days this is 60 * 2 * 8 = 960: each tournament counts its own row and its seven
  // matches, but day headers are left out.
  state.counters["rows"] = double(kDays * kTournamentsPerDay * (kMatchesPerTournament + 1));
  // The datasource is released first, then the main loop runs what is still queued, all while the
  // theme manager is in place.
  schedule.reset();
  platform::RunLoop::main().runUntilIdle();
  KWThemeManager::setSharedInstance(nullptr);
}
BENCHMARK(BM_TournamentScheduleRows60Days)->Unit(benchmark::kMillisecond);

}  // namespace
