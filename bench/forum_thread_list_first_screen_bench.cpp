// What a person waits for when opening an older forum's thread list whose
// first page was read before: the screen made and pushed, the page read from
// the forum manager's cache file (a new manager each time, as after a
// launch: its cache holds nothing in memory yet), the rows built and laid
// out, the first frame drawn; the server has not answered yet. Beside the
// least that screen needs: reading and parsing the same cache file by hand
// and drawing the same view tree once more ("ratio"). Wall-clock time (the
// cache reads on its disk queue); text measured and drawn by pango, as in
// the app.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "JSONWalk.h"
#include "devserver/Faults.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumVCFactory.h"
#include "forum/screens/KWForumViewType.h"
#include "platform/ui/DisplayFrames.h"
#include "platform/ui/FontConfiguration.h"
#include "platform/ui/PangoTextMeasurer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "util/KWCache.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The forum screens' test set-up (a test hub, its forum manager against the
// devserver's forum API, the 375-point phone, themes and phrases), run by
// hand here; text through pango rather than the tests' fixed metrics.
class ForumListRig : public tolvan::testing::KWForumNavigatedScreenTest {
 public:
  void start() {
    (void)platform::ui::loadFontConfiguration(fs::path(TOLVAN_BENCH_SOURCE_DIR) /
                                              "resources/fonts/fonts.conf");
    SetUp();
    // The bench's frames stand for the display's, as `make run` draws the
    // window: what waits for the next frame (the server's requests after a
    // cached page) goes once it is drawn.
    platform::ui::DisplayFrames::setDrawnWindow(window_.get());
    pango_.emplace(std::make_shared<platform::ui::PangoTextMeasurer>());
    api_->seedThreads(kForum, 40, 8);
  }
  void stop() {
    platform::ui::DisplayFrames::setDrawnWindow(nullptr);
    pango_.reset();
    TearDown();
  }
  void TestBody() override {}

  // The list screen of the forum's latest threads, pushed as the forum's
  // navigation pushes it; true once it shows `count` threads.
  bool open(size_t count) {
    const tolvan::KWForumViewTypeThreadList latest(tolvan::KWForumSortByCommentTime);
    screen_ = std::dynamic_pointer_cast<tolvan::KWForumThreadListViewController>(
        tolvan::KWForumVCFactory::forumVCWithOpts(hub_->screenContext(), opts(), &latest));
    if (!screen_) return false;
    nav_->pushViewController(screen_, false);
    return runUntil([&] {
      window_->layoutIfNeeded();
      return screen_->datasource()->threads().size() >= count &&
             screen_->tableView()->visibleCells().size() > 0;
    });
  }
  void close() {
    nav_->popViewController(false);
    screen_.reset();
    runUntilIdle();
  }
  void drawFrame() {
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(
        platform::ui::ViewRenderer::render(*window_, platform::ui::Screen::main().scale()).get());
    platform::ui::DisplayFrames::frameDrawn();
  }
  // A new forum manager, as after a launch: what it cached lives on disk only.
  void newManager() { signInAndInstall(7); }
  // The server's thread lists answer only once the clock passes an hour.
  void holdListReplies() {
    server().faults().set("GET", "/api/v2/*", devserver::Fault::delayed(std::chrono::hours(1)));
  }
  // The cached first page's file: the newest of the manager's threads cache.
  fs::path cachedPageFile() const {
    fs::path newest;
    fs::file_time_type when{};
    std::error_code ec;
    for (const auto& f :
         fs::directory_iterator(tolvan::KWCache::diskCachePathForDirectory("Threads_7"), ec)) {
      if (f.is_regular_file() && (newest.empty() || f.last_write_time() > when)) {
        newest = f.path();
        when = f.last_write_time();
      }
    }
    return newest;
  }

 private:
  std::optional<platform::ui::ScopedTextMeasurer> pango_;
  std::shared_ptr<tolvan::KWForumThreadListViewController> screen_;
};

void BM_ForumThreadListFirstScreenFromCache(benchmark::State& state) {
  ForumListRig rig;
  rig.start();
  // A first visit fills the cache from the server.
  if (!rig.open(20)) {
    state.SkipWithError("the list did not load");
    rig.stop();
    return;
  }
  rig.close();
  rig.holdListReplies();
  const fs::path file = rig.cachedPageFile();
  if (file.empty()) {
    state.SkipWithError("no cached page");
    rig.stop();
    return;
  }
  Clock::duration screen{}, limit{}, parse{}, draw{};
  for (auto _ : state) {
    rig.newManager();
    auto t0 = Clock::now();
    const bool shown = rig.open(20);
    rig.drawFrame();
    auto t1 = Clock::now();
    auto tp = Clock::now();
    {
      std::ifstream in(file, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(bench::walkJSON(nlohmann::json::parse(bytes, nullptr, false)));
    }
    auto tq = Clock::now();
    rig.drawFrame();
    auto t2 = Clock::now();
    parse += tq - tp;
    draw += t2 - tq;
    rig.close();
    if (!shown) {
      state.SkipWithError("the cached page did not show");
      break;
    }
    screen += t1 - t0;
    limit += t2 - t1;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["first_screen_ms"] = std::chrono::duration<double, std::milli>(screen).count() / n;
  state.counters["read_and_draw_ms"] = std::chrono::duration<double, std::milli>(limit).count() / n;
  state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(parse).count() / n;
  state.counters["draw_ms"] = std::chrono::duration<double, std::milli>(draw).count() / n;
  state.counters["ratio"] = double(screen.count()) / double(std::max<Clock::rep>(1, limit.count()));
  rig.stop();
}
BENCHMARK(BM_ForumThreadListFirstScreenFromCache)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(10));

}  // namespace
