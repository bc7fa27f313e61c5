// 10,000 promise calls of an exported native method from the script
// ("ReachabilityManager.currentReachability": worker to main loop, the
// module, the answer back to the worker and its callback), beside the floor
// under them: as many plain duktape C function calls on one thread, with the
// same argument and answer texts. Wall-clock time. Counter "ratio" = module
// calls / plain calls.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchSize.h"
#include "platform/foundation/RunLoop.h"
#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptEngine.h"
#include "scriptui/modules/KWRCTReachabilityManager.h"

namespace {

namespace script = platform::script;

class CallsDelegate : public script::ScriptBridgeDelegate {
 public:
  explicit CallsDelegate(std::filesystem::path path) : path_(std::move(path)) {}
  platform::URL sourceURLForBridge(const script::ScriptBridge&) override {
    return *platform::URL::make("file", "", std::nullopt, path_.string());
  }

 private:
  std::filesystem::path path_;
};

// The bundle side of the calls: the runtime's call and reply in their
// smallest form, and a loop that starts every call and counts the answers.
std::string callsBundle(int calls) {
  return "var callbacks = {}; var next = 1; var answered = 0;\n"
         "var __host = { reply: function (id, e, r) { var f = callbacks[id]; delete callbacks[id]; "
         "f(JSON.parse(e), JSON.parse(r)); },\n"
         "  emit: function (name) { if (name !== 'go') return; answered = 0;\n"
         "    for (var i = 0; i < " +
         std::to_string(calls) +
         "; i++) { var id = String(next++); callbacks[id] = function (e, r) {\n"
         "      if (r && r.reachability !== undefined && ++answered === " +
         std::to_string(calls) +
         ") __native.log('info', 'done'); };\n"
         "      __native.call('ReachabilityManager', 'currentReachability', '[]', id); } } };\n";
}

void BM_PromiseCallsBesideDuktapeCalls(benchmark::State& state) {
  const int calls = static_cast<int>(state.range(0));
  auto& loop = platform::RunLoop::main();
  loop.bindToCurrentThread();
  const auto path = std::filesystem::temp_directory_path() /
                    ("tolvan-scriptui-calls-" + std::to_string(::getpid()) + ".jsbundle");
  std::ofstream(path) << callsBundle(calls);
  auto delegate = std::make_shared<CallsDelegate>(path);
  script::ScriptBridgeModules modules;
  modules.modules.push_back([](const std::weak_ptr<script::ScriptBridge>& bridge) {
    return std::make_shared<tolvan::KWRCTReachabilityManager>(
        bridge, tolvan::KWRCTReachabilityManager::Hooks{[] { return true; }, rx::Signal<bool>::never()});
  });
  auto bridge = script::ScriptBridge::create(delegate, modules);
  bool done = false;
  bridge->setLogHandler([&done](int, const std::string& text) { done = text == "done"; });
  loop.runUntil([&] { return !bridge->isLoading(); }, std::chrono::seconds(30));

  // The floor: the same number of C calls from duktape, answer text included.
  script::ScriptEngine engine;
  engine.defineFunction("__native", "call", [](const std::vector<std::string>&) {
    return std::string("{\"reachability\":true}");
  });
  (void)engine.evaluate(
      "var floor = { run: function (n) { var a = 0; for (var i = 0; i < n; i++) { "
      "var r = JSON.parse(__native.call('ReachabilityManager', 'currentReachability', '[]', "
      "String(i))); if (r.reachability) a++; } return a; } };",
      "floor.js");

  std::chrono::steady_clock::duration viaModule{};
  std::chrono::steady_clock::duration plain{};
  for (auto _ : state) {
    done = false;
    auto start = std::chrono::steady_clock::now();
    bridge->sendEvent("go", nullptr);
    loop.runUntil([&] { return done; }, std::chrono::seconds(60));
    viaModule += std::chrono::steady_clock::now() - start;

    start = std::chrono::steady_clock::now();
    auto result = engine.call("floor", "run", {std::to_string(calls)});
    benchmark::DoNotOptimize(result);
    plain += std::chrono::steady_clock::now() - start;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["module_ms"] = std::chrono::duration<double, std::milli>(viaModule).count() / n;
  state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
  state.counters["ratio"] = double(viaModule.count()) / double(std::max<int64_t>(1, plain.count()));
  bridge.reset();
  loop.runUntilIdle();
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_PromiseCallsBesideDuktapeCalls)
    ->Arg(bench::sized(10000, 100))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(10));
