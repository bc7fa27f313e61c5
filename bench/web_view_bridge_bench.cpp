// A bridge round trip in the real web engine: the page posts a request on
// the channel "bridge", the provider hands it to the dispatcher, the action
// runs on the page's host, and the reply goes back into the page through
// _receive, whose callback sends the next request; 200 of them in a row.
// Beside it, the engine's bare script evaluation of the same payload (the
// _receive call with the same envelope), 200 in a row, each waiting for its
// completion: the ratio is what the channel and the dispatcher add to the
// one evaluation every reply needs anyway. Wall time on both sides: the
// engine's work runs in its own processes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "WebEngineRig.h"
#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/webview/WebKitEngine.h"
#include "web/KWJSLiteral.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeAppOperationsTestSupport.h"

namespace {

using nlohmann::json;

class BenchPageHost : public tolvan::KWJSBridgeViewController {
 public:
  uint32_t jsBridgeOperations() const override { return tolvan::KWJSBridgeHostSetNavigationState; }
  void setWebViewNavigationStateWithTitle(const std::optional<std::string>&, bool) override { ++titles; }
  int titles = 0;
};

class BenchPageDelegate : public tolvan::KWWebViewProviderDelegate {
 public:
  void providerDidEndNavigation(tolvan::KWWebViewProvider&) override { ++finished; }
  void providerDidFailNavigation(tolvan::KWWebViewProvider&, const platform::Error&) override { ++failed; }
  int finished = 0;
  int failed = 0;
};

bool runUntil(const std::function<bool()>& condition) {
  return platform::RunLoop::main().runUntil(condition, std::chrono::seconds(60));
}

std::string evaluate(tolvan::KWWebViewProvider& provider, const std::string& script) {
  std::optional<std::string> result;
  bool done = false;
  provider.engine()->evaluateScript(script,
                                    [&](std::optional<std::string> r, std::optional<platform::Error>) {
                                      result = std::move(r);
                                      done = true;
                                    });
  runUntil([&] { return done; });
  return result.value_or("");
}

void BM_WebViewBridgeRoundTrip(benchmark::State& state) {
  bench::WebEngineRig rig;
  if (!rig.start()) {
    state.SkipWithError("no X server for the web engine");
    return;
  }

  auto hub = tolvan::KWTestHub::create();
  auto bridge = tolvan::KWManager::make<tolvan::KWDiscoverJSBridgeManager>(
      *hub, std::make_shared<tolvan::testing::KWJSBridgeTestAppOperations>());
  auto host = std::make_shared<BenchPageHost>();
  auto delegate = std::make_shared<BenchPageDelegate>();
  const tolvan::KWWebViewProviderParts services{.bridge = bridge,
                                                .links = std::make_shared<tolvan::testing::KWWebTestLinks>()};
  auto provider = tolvan::KWWebViewProvider::make(platform::webview::WebKitEngineFactory().makeEngine(), host,
                                                  {}, std::nullopt, std::nullopt, services);
  provider->setDelegate(delegate);
  provider->loadRequest("https://www.tolvan.test/ui/login");
  if (!runUntil([&] { return delegate->finished > 0 || delegate->failed > 0; }) || delegate->failed) {
    state.SkipWithError("the page did not load");
    return;
  }

  const int trips = bench::sized(200, 5);
  const json request = {{"type", "set_nav_state"}, {"title", "Tolvan News"}};
  const std::string envelope =
      json{{"messageId", "page_1"}, {"data", json{{"status", "success"}}.dump()}}.dump();
  const std::string bare = "window.KWWebViewBridge._receive(" + tolvan::kwJSStringLiteral(envelope) + ")";
  const std::string chain =
      "(function () { var left = " + std::to_string(trips) +
      "; document.title = 'running'; function next() { if (left-- === 0) { document.title = 'done'; return; }"
      " window.KWWebViewBridge.send(" +
      request.dump() + ", next); } next(); return 'started'; })()";

  std::chrono::steady_clock::duration bridged{}, evaluated{};
  for (auto _ : state) {
    const int before = host->titles;
    auto t0 = std::chrono::steady_clock::now();
    evaluate(*provider, chain);
    runUntil([&] { return host->titles - before >= trips && provider->title() == "done"; });
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < trips; ++i) evaluate(*provider, bare);
    auto t2 = std::chrono::steady_clock::now();
    bridged += t1 - t0;
    evaluated += t2 - t1;
    if (host->titles - before < trips) state.SkipWithError("the page's requests were not all answered");
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["bridge_ms"] = std::chrono::duration<double, std::milli>(bridged).count() / n;
  state.counters["evaluate_ms"] = std::chrono::duration<double, std::milli>(evaluated).count() / n;
  state.counters["ratio"] = double(bridged.count()) / double(std::max<int64_t>(1, evaluated.count()));
  provider.reset();
  bridge.reset();
  hub.reset();
}
BENCHMARK(BM_WebViewBridgeRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
