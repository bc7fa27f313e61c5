// From a new runtime bridge to the first "GameDetail" frame with its tabs,
// beside the floor under it: duktape evaluating the same bundle and running
// the same module with the native side stubbed in script (no native calls,
// no worker, no views). Both sides read the same portal configuration.
// Wall-clock time (the bridge works on its worker). Counter "ratio" =
// bridge to first frame / bare evaluation.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PortalScript.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/RunLoop.h"
#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptRootView.h"
#include "scriptui/KWRCTGameConfigManager.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/views/KWRCTHostedViews.h"

namespace {

using nlohmann::json;
namespace script = platform::script;

// Times one script module started two ways in every iteration: behind a bridge and root view until
// the tab bar has a width, and in a bare engine. The portal configuration reaches the bridge as a
// temporary file and the engine through the stub script, so both work from one text. The bridge
// side depends on the main run loop being driven from this thread, and hasTabs tells it when to
// stop. Both times are summed over the run and become averages and a ratio at the end.
const std::filesystem::path kBundle = std::filesystem::path(TOLVAN_SCRIPT_BUNDLE_DIR) / "main.jsbundle";

class BenchDelegate : public script::ScriptBridgeDelegate {
 public:
  platform::URL sourceURLForBridge(const script::ScriptBridge&) override {
    return *platform::URL::make("file", "", std::nullopt, kBundle.string());
  }
};

// Called anew for every bridge and inside its timed span, so building this list counts towards the
// bridge time.
script::ScriptBridgeModules benchModules() {
  script::ScriptBridgeModules modules;
  modules.modules.push_back([](const std::weak_ptr<script::ScriptBridge>&) {
    return std::make_shared<tolvan::KWRCTGameConfigManager>(tolvan::KWRCTGameConfigManager::Hooks{});
  });
  modules.modules.push_back([](const std::weak_ptr<script::ScriptBridge>&) {
    return std::make_shared<tolvan::KWRCTLocaleManager>();
  });
  // The features' views as plain views, under the names they register.
  tolvan::KWRCTHostedViews views;
  for (const char* name : {"KWForum", "KWForumV2", "KWZelt", "KWTournament", "KWLuckyDraw", "KWMe",
                           "KWLiveMatch", "KWPortalBar"})
    views.add(name, [] { return std::make_shared<platform::ui::View>(); });
  modules.viewManagers = views.viewManagers();
  return modules;
}

// Looks at direct children of the content view only, and takes a missing content view as not
// ready, so it can be polled from the start. The width test keeps a tab bar that exists but has no
// layout yet from ending the wait.
bool hasTabs(const script::ScriptRootView& root) {
  const auto& content = root.contentView();
  if (!content) return false;
  for (const auto& child : content->subviews())
    if (child->accessibilityIdentifier() == "portal.tabbar" && child->frame().size.width > 0) return true;
  return false;
}

void BM_BridgeToFirstPortalFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_scriptui_portal_bench";
  std::filesystem::create_directories(dir);
  const auto saved = platform::resourcesDirectory();
  platform::setResourcesDirectory(dir);
  const auto configText = bench::portalConfig().dump();
  // The temporary stream closes at the end of this statement, so the text is written out before a
  // bridge asks for it.
  std::ofstream(dir / "portal.json") << configText;
  std::stringstream bundleText;
  bundleText << std::ifstream(kBundle).rdbuf();
  const auto stubText = bench::portalScriptStubs(configText);
  const json props = {
      {"gameID", 7}, {"theme", "dark"}, {"bundleConfigURL", "file://" + (dir / "portal.json").string()}};
  // The bare side gets the same props as text, and 375 by 667 repeats the root view's frame:
  // change them together.
  const std::vector<std::string> runArgs = {"GameDetail", "1048576", props.dump(), "375", "667", "20", "0"};

  auto& loop = platform::RunLoop::main();
  loop.bindToCurrentThread();
  auto delegate = std::make_shared<BenchDelegate>();
  std::chrono::steady_clock::duration bridge{}, bare{};
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    {
      auto b = script::ScriptBridge::create(delegate, benchModules());
      auto root = script::ScriptRootView::make(b, "GameDetail", props);
      root->setFrame({0, 0, 375, 667});
      root->layoutIfNeeded();
      loop.runUntil([&] { return hasTabs(*root); }, std::chrono::seconds(30));
      // Read before the block closes, so tearing down the view and the bridge is not counted.
      auto t1 = std::chrono::steady_clock::now();
      bridge += t1 - t0;
    }
    auto t2 = std::chrono::steady_clock::now();
    {
      script::ScriptEngine engine;
      // The stubs go first so that the native side exists when the bundle runs; the run call needs
      // both.
      engine.evaluate(stubText, "stubs.js");
      engine.evaluate(bundleText.str(), "main.jsbundle");
      engine.call("__host", "run", runArgs);
    }
    bare += std::chrono::steady_clock::now() - t2;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["bridge_ms"] = std::chrono::duration<double, std::milli>(bridge).count() / n;
  state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count() / n;
  state.counters["ratio"] = double(bridge.count()) / double(std::max<int64_t>(1, bare.count()));
  // Leftover work runs while the temporary files and the directory setting are still in place.
  loop.runUntilIdle();
  platform::setResourcesDirectory(saved);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BridgeToFirstPortalFrame)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(50));

}  // namespace
