// What a person waits for on the game portal, each beside its natural limit:
//  - BM_PortalTabSwitchToFirstFrame: a tap on a tab of the portal's bar to
//    the first frame that shows the tab's page (the tap through the input
//    driver, the script's turn on its worker, the view operations applied on
//    the main loop, layout, the window drawn), beside drawing the same view
//    tree once more ("ratio"). Each iteration visits every tab once, the
//    first visit of a tab making its hosted screen.
//  - BM_ColdLaunchToFirstPortalFrame: a fresh process, from the script host's
//    start (the bridge made, the bundle read and run) to the portal's first
//    frame drawn, beside a fresh process whose duktape runs the same bundle
//    and module with the native side stubbed in script ("ratio"; both times
//    taken inside the child, from before the engine starts to the end). What
//    the gap holds beyond the host's work is the first drawing's start-up:
//    fonts, the text layout and the drawing library set up cold.
// Wall-clock time: the script runs on its own worker.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PortalScript.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/RunLoop.h"
#include "platform/script/ScriptEngine.h"
#include "platform/ui/Color.h"
#include "platform/ui/FontConfiguration.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "scriptui/KWRCTGameConfigManager.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/modules/KWRCTGameManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemeManager.h"

extern char** environ;

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using tolvan::KWReactGameDetailViewController;
namespace fs = std::filesystem;

constexpr uint32_t kGame = 7;
const fs::path kBundle = fs::path(TOLVAN_SCRIPT_BUNDLE_DIR) / "main.jsbundle";

// A tab's hosted screen as the bench has it: a page with a heading and a
// few lines, so that each frame draws text as the app's screens do.
std::shared_ptr<platform::ui::View> hostedScreen(const std::string& name) {
  auto page = std::make_shared<platform::ui::View>();
  page->setBackgroundColor(platform::ui::Color::rgba(0.95, 0.95, 0.97, 1));
  for (int i = 0; i < 8; ++i) {
    auto line = std::make_shared<platform::ui::Label>(platform::ui::Rect(16, 16 + 56.0 * i, 343, 40));
    line->setText(i == 0 ? name : name + " row " + std::to_string(i) + ": news of the week");
    line->setFont(i == 0 ? platform::ui::Font::boldSystemFont(20) : platform::ui::Font::systemFont(15));
    page->addSubview(line);
  }
  return page;
}

// The portal of one game in a 375 x 667 window, on a hub of its own, as the
// portal stack shows it; the script bundle is the build's.
class PortalRig {
 public:
  PortalRig() : root_(fs::temp_directory_path() / ("tolvan-portal-bench-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "res");
    // As the app's main does first: the shipped font configuration.
    (void)platform::ui::loadFontConfiguration(fs::path(TOLVAN_BENCH_SOURCE_DIR) /
                                              "resources/fonts/fonts.conf");
    platform::setDataRoot(root_ / "data");
    platform::RunLoop::main().bindToCurrentThread();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    tolvan::KWThemeManager::setSharedInstance(std::make_shared<tolvan::KWThemeManager>(root_ / "theme"));
    savedResources_ = platform::resourcesDirectory();
    platform::setResourcesDirectory(root_ / "res");
    std::ofstream(root_ / "res" / "portal.7.json") << bench::portalConfig().dump();
    hub_ = tolvan::KWTestHub::create();
    tolvan::KWReactManager::Hooks hooks;
    hooks.detailBundleConfigURL = [this](uint32_t gameID) -> std::optional<platform::URL> {
      if (gameID != kGame) return std::nullopt;
      return platform::URL::make("file", "", std::nullopt, (root_ / "res" / "portal.7.json").string());
    };
    hooks.bridgeModules = [this] {
      platform::script::ScriptBridgeModules modules;
      modules.modules.push_back([this](const std::weak_ptr<platform::script::ScriptBridge>&) {
        tolvan::KWRCTGameConfigManager::Hooks h;
        h.registerGameConfig = [this](const json& config, uint32_t gameID) {
          react_->registerGameConfig(config, gameID);
        };
        return std::make_shared<tolvan::KWRCTGameConfigManager>(h);
      });
      modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
        return std::make_shared<tolvan::KWRCTLocaleManager>();
      });
      modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>& bridge) {
        tolvan::KWRCTGameManager::Hooks h;
        h.gameJSON = [](uint32_t gameID) -> std::optional<json> {
          return json{{"gameID", gameID}, {"name", "Puzzle Night"}};
        };
        return std::make_shared<tolvan::KWRCTGameManager>(bridge, h);
      });
      // The features' views as the bench's pages, under the names they
      // register; the bar is left to the script's own drawing (no view),
      // with the height it reads.
      tolvan::KWRCTHostedViews views;
      for (const char* name :
           {"KWForum", "KWForumV2", "KWZelt", "KWTournament", "KWLuckyDraw", "KWMe", "KWLiveMatch"})
        views.add(name, [name] { return hostedScreen(name); });
      views.add(
          "KWPortalBar", [] { return std::shared_ptr<platform::ui::View>(); }, {},
          json{{"height", tolvan::KWThemedNavigationBar::requiredHeightWithoutStatusBar()}});
      modules.viewManagers = views.viewManagers();
      return modules;
    };
    react_ = tolvan::KWManager::make<tolvan::KWReactManager>(*hub_, std::move(hooks));
  }
  ~PortalRig() {
    window_.reset();
    screen_.reset();
    react_.reset();
    hub_.reset();
    platform::RunLoop::main().runUntilIdle();
    platform::setResourcesDirectory(savedResources_);
    tolvan::KWThemeManager::setSharedInstance(nullptr);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // The portal screen made and shown; true once its script drew the tabs.
  bool show() {
    tolvan::KWReactGameDetailServices services;
    services.react = react_;
    services.registerLandingGame = [](uint32_t) {};
    services.portalUpdatedSafeAreaInsets = [] {};
    screen_ = tolvan::KWViewController::make<KWReactGameDetailViewController>(kGame, services);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
    window_->setWindowSafeAreaInsets(platform::ui::Screen::main().safeAreaInsets());
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    return runUntil([&] {
      window_->layoutIfNeeded();
      return screen_->isPortalDrawn();
    });
  }
  // A frame of the window as the screen shows it.
  void drawFrame() {
    window_->layoutIfNeeded();
    benchmark::DoNotOptimize(
        platform::ui::ViewRenderer::render(*window_, platform::ui::Screen::main().scale()).get());
  }
  static bool runUntil(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, std::chrono::seconds(60));
  }

  const std::shared_ptr<platform::ui::Window>& window() const { return window_; }
  const std::shared_ptr<KWReactGameDetailViewController>& screen() const { return screen_; }

 private:
  fs::path root_;
  fs::path savedResources_;
  std::shared_ptr<tolvan::KWClientStream> hub_;
  std::shared_ptr<tolvan::KWReactManager> react_;
  std::shared_ptr<KWReactGameDetailViewController> screen_;
  std::shared_ptr<platform::ui::Window> window_;
};

void BM_PortalTabSwitchToFirstFrame(benchmark::State& state) {
  PortalRig rig;
  if (!rig.show()) {
    state.SkipWithError("the portal was not drawn");
    return;
  }
  // Tab, the index selectedTab() answers for it, and its page's identifier.
  struct Tab {
    const char* id;
    int index;
  };
  const Tab tabs[] = {{KWReactGameDetailViewController::kVideoTabID, 2},
                      {KWReactGameDetailViewController::kForumTabID, 5},
                      {"portal.tab.tournament", 3},
                      {"portal.tab.luckydraw", 4},
                      {KWReactGameDetailViewController::kMeTabID, 1},
                      {KWReactGameDetailViewController::kHomeTabID, 0}};
  platform::ui::InputDriver driver(rig.window());
  rig.drawFrame();
  Clock::duration switching{}, drawing{};
  int64_t switches = 0;
  for (auto _ : state) {
    for (const auto& tab : tabs) {
      const std::string page = "portal.page." + std::string(tab.id).substr(std::string("portal.tab.").size());
      auto t0 = Clock::now();
      if (!driver.tapAccessibilityId(tab.id)) {
        state.SkipWithError("a tab was not there to tap");
        return;
      }
      const bool shown = PortalRig::runUntil([&] {
        rig.window()->layoutIfNeeded();
        if (rig.screen()->selectedTab() != tab.index) return false;
        auto* view = driver.findByAccessibilityId(page);
        return view && !view->isHidden() && view->frame().size.width > 0;
      });
      rig.drawFrame();
      auto t1 = Clock::now();
      rig.drawFrame();
      auto t2 = Clock::now();
      if (!shown) {
        state.SkipWithError("a tab's page did not show");
        return;
      }
      switching += t1 - t0;
      drawing += t2 - t1;
      ++switches;
    }
  }
  const double n = double(std::max<int64_t>(1, switches));
  state.counters["switch_ms"] = std::chrono::duration<double, std::milli>(switching).count() / n;
  state.counters["draw_ms"] = std::chrono::duration<double, std::milli>(drawing).count() / n;
  state.counters["ratio"] = double(switching.count()) / double(std::max<Clock::rep>(1, drawing.count()));
}
BENCHMARK(BM_PortalTabSwitchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(10));

// ---- the cold launch, in fresh processes ----

std::string gSelf;

// A child's figures, on stdout: microseconds from its start mark to its end,
// and for the portal the part until the page was laid out and the first
// frame's drawing after it.
int64_t microsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t).count();
}

int childPortal() {
  PortalRig rig;
  const auto t0 = Clock::now();  // the host starts: the first use makes the bridge
  if (!rig.show()) return 1;
  const int64_t laidOut = microsSince(t0);
  rig.drawFrame();
  const int64_t total = microsSince(t0);
  std::printf("%lld %lld %lld\n", static_cast<long long>(total), static_cast<long long>(laidOut),
              static_cast<long long>(total - laidOut));
  return 0;
}

int childBareBundle() {
  const std::string configText = bench::portalConfig().dump();
  const json props = {{"gameID", kGame}, {"theme", "dark"}, {"bundleConfigURL", "file:///portal.7.json"}};
  const std::vector<std::string> runArgs = {"GameDetail", "1048576", props.dump(), "375", "667", "20", "0"};
  const auto t0 = Clock::now();
  std::stringstream bundleText;
  bundleText << std::ifstream(kBundle).rdbuf();
  platform::script::ScriptEngine engine;
  engine.evaluate(bench::portalScriptStubs(configText), "stubs.js");
  engine.evaluate(bundleText.str(), "main.jsbundle");
  engine.call("__host", "run", runArgs);
  std::printf("%lld\n", static_cast<long long>(microsSince(t0)));
  return 0;
}

// Runs this program as `mode` and reads the child's figures (microseconds);
// empty when it failed.
std::vector<double> runChild(const char* mode) {
  int out[2];
  if (::pipe(out) != 0) std::abort();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* argv[] = {gSelf.data(), const_cast<char*>(mode), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, gSelf.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[64];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<double> figures;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return figures;
  std::istringstream in(text);
  for (double v; in >> v;) figures.push_back(v);
  return figures;
}

void BM_ColdLaunchToFirstPortalFrame(benchmark::State& state) {
  double portal = 0, laidOut = 0, firstDraw = 0, bare = 0;
  for (auto _ : state) {
    const auto p = runChild("--child-portal");
    const auto b = runChild("--child-bare-bundle");
    if (p.size() != 3 || b.size() != 1) {
      state.SkipWithError("a child did not finish");
      return;
    }
    portal += p[0];
    laidOut += p[1];
    firstDraw += p[2];
    bare += b[0];
  }
  const double n = double(std::max<int64_t>(1, state.iterations())) * 1000;
  state.counters["portal_ms"] = portal / n;
  state.counters["portal_laid_out_ms"] = laidOut / n;
  state.counters["portal_first_draw_ms"] = firstDraw / n;
  state.counters["bare_bundle_ms"] = bare / n;
  state.counters["ratio"] = portal / std::max(1.0, bare);
}
BENCHMARK(BM_ColdLaunchToFirstPortalFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child-portal") == 0) return childPortal();
  if (argc >= 2 && std::strcmp(argv[1], "--child-bare-bundle") == 0) return childBareBundle();
  gSelf = fs::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
