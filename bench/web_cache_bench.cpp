// A cached page of 64 KiB served 100 times through the app's URL loading
// (the caching URL protocol takes the load, the page handler reads its
// entry, checks its key and hands response and body to the loading system,
// which completes the task on the main loop; "alwaysUseCache", so no
// network) beside reading and decoding the same entry from the cache
// directly: the ratio is what the interception and the loading system add
// to the store read every cached page needs anyway.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "config/ports/KWSitesCachingRules.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "util/KWCache.h"
#include "web/KWCachingURLProtocol.h"
#include "web/KWSitesCaching.h"
#include "web/KWWebCachedData.h"

namespace {

constexpr const char* kPage = "https://www.tolvan.test/cache/page";

// Every page's site caches its pages; nothing else.
struct EveryPageCached : tolvan::KWSitesCachingRules {
  bool isHTMLCachingEnabledForURL(const platform::URL&) override { return true; }
  platform::net::URLRequest HTMLCachingRequestForURLIfNeeded(const platform::URL& url) override {
    return platform::net::URLRequest(url.absoluteString());
  }
  bool isStaticFileCachingEnabledForRequest(const platform::net::URLRequest&) override { return false; }
  std::shared_ptr<const tolvan::KWSitesRegistry> sitesRegistry() override { return nullptr; }
  void cacheHandlerDidUpdateCache(const platform::net::URLRequest&) override {}
};

void BM_CachedPageThroughURLProtocol(benchmark::State& state) {
  platform::RunLoop::main().bindToCurrentThread();
  const auto dir =
      std::filesystem::temp_directory_path() / ("tolvan_web_cache_bench_" + std::to_string(::getpid()));
  auto caching = std::make_shared<tolvan::KWSitesCaching>(
      std::make_shared<EveryPageCached>(), [] { return uint64_t(10001); },
      [dir](const std::string& name) { return tolvan::KWCache::withFullDirectoryPath(dir / name); });
  tolvan::KWCachingURLProtocol::registerClass(caching);

  tolvan::KWWebCachedData entry;
  entry.data.assign(64 << 10, 'x');
  entry.response.url = kPage;
  entry.response.statusCode = 200;
  entry.response.headers.add("Content-Type", "text/html; charset=utf-8");
  entry.request.url = kPage;
  auto cache = caching->webHTMLCache();
  bool stored = false;
  auto subscription =
      cache->storeData(*entry.archivedDataForKey(kPage), std::string(kPage)).subscribeCompleted([&] {
        stored = true;
      });
  platform::RunLoop::main().runUntil([&] { return stored; });

  const int loads = bench::sized(100, 3);
  bench::runPaired(
      state,
      [&] {
        int done = 0;
        for (int i = 0; i < loads; ++i) {
          platform::net::URLRequest request(kPage);
          request.setHeader("X-KWCache", "alwaysUseCache");
          auto task = platform::net::URLSession::shared().dataTask(
              std::move(request), [&done](const auto&, const platform::Bytes& body, const auto& error) {
                if (!error && body.size() == (64u << 10)) ++done;
              });
          task->resume();
        }
        platform::RunLoop::main().runUntil([&] { return done == loads; });
        if (done != loads) state.SkipWithError("a load was not served from the cache");
      },
      [&] {
        for (int i = 0; i < loads; ++i)
          benchmark::DoNotOptimize(
              tolvan::KWWebCachedData::cachedWithData(cache->syncCachedDataForKey(kPage), kPage));
      },
      "served_ms", "cache_read_ms");
  platform::net::URLProtocol::unregisterClass(tolvan::KWCachingURLProtocol::kClassName);
  caching.reset();
  cache.reset();
  platform::RunLoop::main().runUntilIdle();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_CachedPageThroughURLProtocol)->Unit(benchmark::kMillisecond);

}  // namespace
