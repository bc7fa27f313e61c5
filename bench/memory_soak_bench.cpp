// Half an hour of use, then the app at rest: the app started as `make run`
// starts it (the devserver's demo world in this process, the demo account
// signed in, the web engine on an X display when one can be started), driven
// by the tour (every tab of the portal, every row, button and link of each
// tab's page tapped and left again) at a person's pace on the app's clock,
// until 30 minutes of that clock have passed; no real half hour is waited.
//  - memory: the process's resident memory each simulated minute (printed),
//    less what the devserver and its demo world held before the app started
//    (the app alone; WebKit's web processes are processes of their own and
//    not counted). ratio = the highest of those / 150 MB, the aim.
//    back_ratio = (after the tour, back on the portal's home with the players
//    closed and the app at rest, minus the same once every tab and page of
//    the tour has been used once: after its first round, at minute one at the
//    earliest; the first use has read the libraries' code in and filled the
//    caches once) / 20 MB, the aim: what use accumulates. Against the launch the
//    difference is first use (the libraries' code pages read in, the caches'
//    first fill), a floor of the libraries' own: back_over_launch_mb, with
//    its parts in mapped files, anonymous and shared (_file_mb, _anon_mb,
//    _shmem_mb), is shown for information.
//  - rest: then each tab of each game of the demo world, walked or not (the
//    tour comes back to its own game when a row takes it to another, so the
//    other game's tabs, the guide among them, may never be in front during
//    the soak; another game is reached by its row on the Me tab) in
//    turn shown with nothing touched, once its page has come to rest (its
//    replies and pictures in: a tab shown for the first time loads them), the
//    app's clock following real time for a few seconds: the main thread's processor time
//    over that time, in percent of one core (rest_cpu_percent: the busiest
//    tab's, aim 0.5; rest_cpu_percent_<tab>: each tab's).
// A soak that cannot go on (two rounds of the tour in a row open no tab, or
// take no time) ends there: it prints the tour's findings and where it stood, and
// the row is an error rather than a run that never ends.
// The natural limit of the memory rows is the aim itself (a phone app's
// budget), so the figures are those ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "BenchSize.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWTourWalk.h"
#include "platform/foundation/HeapTrimmer.h"
#include "platform/foundation/JSONNumbers.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLSession.h"

namespace {

// A figure of /proc/self/status in MB: "VmRSS:" the resident memory,
// "RssFile:" its part in mapped files (code and data of the libraries),
// "RssShmem:" its part shared with other processes (the web processes' pictures).
double statusMB(std::string_view key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  return 0;
}
double residentMB() {
  return statusMB("VmRSS:");
}

// The resident memory and its parts: in mapped files (the libraries' code
// and data), anonymous (the heap, the stacks) and shared (the X server's
// and the web processes' pictures).
struct SoakResident {
  double total = 0, file = 0, anon = 0, shmem = 0;
  static SoakResident now() {
    return {residentMB(), statusMB("RssFile:"), statusMB("RssAnon:"), statusMB("RssShmem:")};
  }
  SoakResident operator-(const SoakResident& o) const {
    return {total - o.total, file - o.file, anon - o.anon, shmem - o.shmem};
  }
};

// What the heap hands out now (in use, not what it keeps resident): beside
// the resident figure it tells memory held from pages the heap kept.
double heapInUseMB() {
  const auto info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double mainThreadCPUSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The make-run walkthrough fixture, driven from here rather than by gtest.
class SoakApp : public tolvan::testing::KWMakeRunWalkthroughTest {
 public:
  void TestBody() override {}
  bool start() {
    SetUp();
    if (::testing::Test::HasFatalFailure()) return false;
    server_ = SoakResident::now();
    serverMB_ = server_.total;
    launchAsMakeRun();
    return !::testing::Test::HasFatalFailure() && window();
  }
  void stop() {
    tour_.reset();
    TearDown();
  }
  tolvan::testing::KWTourWalk& tour() {
    if (!tour_)
      tour_ = std::make_unique<tolvan::testing::KWTourWalk>(
          hub_, [this] { return window(); },
          // A person's pace: a few seconds on each screen.
          [this](std::chrono::milliseconds step) {
            simulated_ += step * kPace;
            advance(step * kPace);
          });
    return *tour_;
  }
  // The game's name as the demo world's catalogue has it (what its row shows).
  std::string gameName(uint32_t gameID) {
    auto catalog = devserver::GameCatalog::of(server());
    auto record = catalog ? catalog->game(gameID) : std::nullopt;
    return record ? record->value("name", std::string()) : std::string();
  }
  std::chrono::milliseconds simulated() const { return simulated_; }
  double serverMB() const { return serverMB_; }
  // The app's own, less what the devserver held before the app started.
  SoakResident appResident() const { return SoakResident::now() - server_; }
  // A page just shown comes to rest: its replies and pictures in (the URL
  // session has nothing running), for at most `limitSeconds` of real time,
  // then what they bring is drawn.
  void settle(double limitSeconds) {
    const auto limit =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(int64_t(limitSeconds * 1000));
    restFor(0.5);
    while (platform::net::URLSession::shared().runningTaskCount() > 0 &&
           std::chrono::steady_clock::now() < limit)
      restFor(0.25);
    restFor(0.5);
  }
  // The app's clock following real time for `seconds`, nothing touched.
  void restFor(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    auto moved = std::chrono::steady_clock::duration::zero();
    runUntil(
        [&] {
          const auto real = std::chrono::steady_clock::now() - start;
          if (real > moved) {
            advance(std::chrono::duration_cast<std::chrono::milliseconds>(real - moved));
            moved = real;
          }
          return false;
        },
        std::chrono::milliseconds(int64_t(seconds * 1000)));
  }

 private:
  static constexpr int kPace = 4;
  std::unique_ptr<tolvan::testing::KWTourWalk> tour_;
  std::chrono::milliseconds simulated_{0};
  double serverMB_ = 0;
  SoakResident server_;
};

void BM_MemorySoakThenRest(benchmark::State& state) {
  // TOLVAN_SOAK_MINUTES shortens it for a run under a heap profiler.
  auto soakLength = bench::sized(std::chrono::minutes(30), std::chrono::minutes(1));
  if (const char* text = std::getenv("TOLVAN_SOAK_MINUTES"))
    if (const auto minutes = platform::decimalUInt64(text); minutes && *minutes > 0 && *minutes <= 600)
      soakLength = std::chrono::minutes(*minutes);
  const double restSeconds = bench::sized(5.0, 0.5);
  // As the app's entry point has it, before the devserver's threads start.
  platform::HeapTrimmer::configureAllocator();
  for (auto _ : state) {
    SoakApp app;
    if (!app.start()) {
      state.SkipWithError("the app did not start as make run does");
      app.stop();
      return;
    }
    // As the app's entry point has it: the heap's free pages go back at rest.
    auto trimmer = platform::makeStarted<platform::HeapTrimmer>(platform::RunLoop::main());
    const double settleSeconds = bench::sized(4.0, 0.2);
    app.restFor(bench::sized(3.0, 0.2));
    const SoakResident start = app.appResident();
    const double startMB = start.total;
    double peakMB = startMB;
    auto& tour = app.tour();
    // The tour may take the app to another game (the Me tab's games list):
    // each round walks the tabs its portal shows then, and the rest is
    // measured on every tab of every game the soak walked.
    auto tabs = tour.tabIDs();
    std::map<uint32_t, std::vector<std::string>> gamesWalked;
    auto portalGame = [&app] {
      auto* portal = app.tour().roads().portal();
      return portal ? portal->gameID() : 0u;
    };
    gamesWalked[portalGame()] = tabs;
    int minute = 0;
    std::fprintf(stderr,
                 "soak: minute 0: %.1f MB (the devserver held %.1f MB before the app; heap in use %.1f MB, "
                 "in files %.1f MB, shared %.1f MB)\n",
                 startMB, app.serverMB(), heapInUseMB(), statusMB("RssFile:"), statusMB("RssShmem:"));
    // A round that opens no tab, or moves the app's clock not at all, would
    // be the same round again for ever (a screen with no way back lies over
    // the portal): the soak ends there and says where it stood.
    std::string stuck;
    if (tabs.empty()) stuck = "the portal showed no tabs";
    int emptyRounds = 0;
    // Back on the home with the players closed and at rest, as at the end:
    // once after the first round of the tour (every tab and page used once,
    // so every library's code has run and every cache has been filled once),
    // at minute one at the earliest.
    std::optional<SoakResident> usedOnce;
    auto backHomeAtRest = [&] {
      (void)tour.roads().backToPortalHome();
      app.restFor(settleSeconds);
      return app.appResident();
    };
    while (stuck.empty() && app.simulated() < soakLength) {
      const auto roundStart = app.simulated();
      int opened = 0;
      if (auto shown = tour.tabIDs(); !shown.empty()) {
        tabs = shown;
        gamesWalked[portalGame()] = tabs;
      }
      for (const auto& tab : tabs) {
        if (tour.walkTab(tab)) ++opened;
        while (app.simulated() >= std::chrono::minutes(minute + 1)) {
          ++minute;
          const double mb = residentMB() - app.serverMB();
          peakMB = std::max(peakMB, mb);
          std::fprintf(stderr, "soak: minute %d: %.1f MB (heap in use %.1f MB)\n", minute, mb, heapInUseMB());
        }
        if (app.simulated() >= soakLength) break;
      }
      // A screen still drawing may hold the tour up for a moment: one round
      // that opens nothing is waited out once, two in a row end the soak.
      if (opened > 0 && app.simulated() > roundStart) {
        emptyRounds = 0;
      } else if (++emptyRounds < 2) {
        app.restFor(bench::sized(5.0, 1.0));
      } else {
        stuck = opened == 0 ? "two rounds of the tour in a row opened no tab"
                            : "two rounds of the tour in a row took no time on the app's clock";
      }
      if (!usedOnce && opened > 0 && stuck.empty() && app.simulated() >= std::chrono::minutes(1)) {
        usedOnce = backHomeAtRest();
        std::fprintf(stderr,
                     "soak: every tab used once (%.1f minutes), back on the home at rest: %.1f MB (in files "
                     "%.1f MB, anonymous %.1f MB, shared %.1f MB)\n",
                     double(app.simulated().count()) / 60000.0, usedOnce->total, usedOnce->file,
                     usedOnce->anon, usedOnce->shmem);
      }
    }
    for (const auto& finding : tour.findings())
      std::fprintf(stderr, "soak: finding: %s: %s\n", finding.screen.c_str(), finding.fault.c_str());
    if (!stuck.empty()) {
      std::fprintf(stderr, "soak: stopped after %.1f minutes of the app's clock: %s (at %s)\n",
                   double(app.simulated().count()) / 60000.0, stuck.c_str(), tour.roads().where().c_str());
      state.SkipWithError(("the soak could not go on: " + stuck).c_str());
      app.stop();
      return;
    }
    // The players closed, back on the portal's home; the heap trimmed at rest.
    const SoakResident end = backHomeAtRest();
    const double endMB = end.total;
    if (!usedOnce) usedOnce = end;  // a soak shorter than one round: nothing accumulated to tell
    const SoakResident overLaunch = end - start;
    const SoakResident overUsedOnce = end - *usedOnce;
    std::fprintf(stderr,
                 "soak: after, back on the home: %.1f MB (heap in use %.1f MB); above every tab used once "
                 "%+.1f MB (in files %+.1f, anonymous %+.1f, shared %+.1f); above the launch %+.1f MB (in "
                 "files %+.1f, anonymous %+.1f, shared %+.1f)\n",
                 endMB, heapInUseMB(), overUsedOnce.total, overUsedOnce.file, overUsedOnce.anon,
                 overUsedOnce.shmem, overLaunch.total, overLaunch.file, overLaunch.anon, overLaunch.shmem);

    // At rest on each tab of each game, the one in front first; another
    // game is reached as a person reaches it, by its row on the Me tab.
    double busiest = 0;
    std::map<std::string, double> perTab;
    std::vector<uint32_t> games{portalGame()};
    for (const auto& [game, gameTabs] : gamesWalked)
      if (game != games.front()) games.push_back(game);
    for (const uint32_t game : {devserver::kDemoGameID, devserver::kDemoSecondGameID})
      if (std::find(games.begin(), games.end(), game) == games.end()) games.push_back(game);
    for (const auto game : games) {
      if (portalGame() != game) {
        const std::string name = app.gameName(game);
        auto& roads = tour.roads();
        if (auto me = roads.openMeTab();
            !me || !roads.scrollToText(name) || !roads.tapText(name) ||
            !roads.waitFor([&] { return portalGame() == game && roads.portalTabBarShown(); })) {
          std::fprintf(stderr, "soak: the Me tab did not take the app to %s (at %s)\n", name.c_str(),
                       roads.where().c_str());
          continue;
        }
      }
      // A game the tour never stayed in: the tabs its portal shows now.
      if (gamesWalked[game].empty()) gamesWalked[game] = tour.tabIDs();
      for (const auto& tab : gamesWalked[game]) {
        if (auto open = tour.roads().openPortalTab(tab); !open) {
          std::fprintf(stderr, "soak: no rest on %s: %s\n", tab.c_str(), open.message());
          continue;
        }
        app.settle(bench::sized(10.0, 2.0));  // the tab's page comes to rest first
        const double before = mainThreadCPUSeconds();
        const uint64_t turnsBefore = platform::RunLoop::main().turnsRun();
        app.restFor(restSeconds);
        const double percent = (mainThreadCPUSeconds() - before) / restSeconds * 100.0;
        // The loop's turns tell a timer or source that runs at rest from a one-off.
        std::fprintf(stderr, "soak: at rest on %s: %.2f %% of a core, %llu turns of the loop\n", tab.c_str(),
                     percent,
                     static_cast<unsigned long long>(platform::RunLoop::main().turnsRun() - turnsBefore));
        auto& figure = perTab[tab.substr(std::string("portal.tab.").size())];
        figure = std::max(figure, percent);
        busiest = std::max(busiest, percent);
      }
    }
    state.counters["start_mb"] = startMB;
    state.counters["peak_mb"] = peakMB;
    state.counters["end_mb"] = endMB;
    state.counters["minutes"] = double(app.simulated().count()) / 60000.0;
    state.counters["ratio"] = peakMB / 150.0;
    state.counters["used_once_mb"] = usedOnce->total;
    state.counters["back_ratio"] = std::max(0.0, overUsedOnce.total) / 20.0;
    state.counters["back_over_launch_mb"] = overLaunch.total;
    state.counters["back_over_launch_file_mb"] = overLaunch.file;
    state.counters["back_over_launch_anon_mb"] = overLaunch.anon;
    state.counters["back_over_launch_shmem_mb"] = overLaunch.shmem;
    state.counters["rest_cpu_percent"] = busiest;
    for (const auto& [tab, percent] : perTab) state.counters["rest_cpu_percent_" + tab] = percent;
    state.counters["findings"] = double(tour.findings().size());
    app.stop();
  }
}
// One run whatever --benchmark_repetitions asks: a second run in this process
// would measure its start beside a devserver that still holds the first app's
// leftovers, so its memory rows would read near nothing and the median would
// hide the one real figure (and each run is half an hour).
BENCHMARK(BM_MemorySoakThenRest)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace
