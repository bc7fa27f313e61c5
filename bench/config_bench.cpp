// The sites registry's question "which site is this URL?", asked by every
// web page load and every request a page makes, beside its natural limit:
// the same compiled patterns searched in order until the first match, with
// no manager, cache or configuration around them.

#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "PairedTiming.h"
#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"

namespace {

void BM_SiteForURL(benchmark::State& state) {
  const auto root =
      std::filesystem::temp_directory_path() / ("tolvan-config-bench-" + std::to_string(::getpid()));
  platform::setDataRoot(root);
  platform::RunLoop::main().bindToCurrentThread();
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(
      nlohmann::json{{"hosts", {{"live", {{"cdn", {{"scheme", "http"}, {"host", "cdn.tolvan.test"}}}}}}}}));
  {
    auto hub = tolvan::KWClientStream::createWithoutManagers({});
    auto sites = tolvan::KWManager::make<tolvan::KWSitesManager>(*hub);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 40; ++i)
      list.push_back({{"urlPattern", "^https://site" + std::to_string(i) + "\\.tolvan\\.test/"},
                      {"iosWebView", {{"bounces", i % 2 == 0}}}});
    auto registry = std::get<std::shared_ptr<tolvan::KWSitesRegistry>>(
        tolvan::KWSitesRegistry::fromJSON({{"sites", list}}));
    sites->cache_writeValue(registry, sites->cacheOpts());
    const auto url = *platform::URL::parse("https://site30.tolvan.test/games/12?tab=news");
    bench::runPaired(
        state, [&] { benchmark::DoNotOptimize(sites->webViewOptsForURL(url)); },
        [&] {
          for (const auto& site : registry->sites()) {
            if (site.regex->search(url.absoluteString())) {
              benchmark::DoNotOptimize(&site);
              break;
            }
          }
        },
        "manager_ms", "regex_ms");
  }
  platform::RunLoop::main().reset();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_SiteForURL)->Unit(benchmark::kMicrosecond);

}  // namespace
