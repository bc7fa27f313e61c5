// The page and static-file caches under the app's URL loading, against the
// devserver's cache pages.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ports/KWSitesCachingRules.h"
#include "devserver/Faults.h"
#include "devserver/NetTestFixture.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "platform/ui/Application.h"
#include "platform/webview/WebEngineDouble.h"
#include "util/KWCache.h"
#include "web/KWCachingURLProtocol.h"
#include "web/KWSitesCaching.h"
#include "web/KWWebCache.h"
#include "web/KWWebCachedData.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"

namespace tolvan {
namespace {

using platform::net::URLRequest;

struct CachingLoad {
  int status = 0;
  std::string body;
  bool failed = false;
};

class KWWebCachingTest : public devserver::testing::NetTest {
 protected:
  // The sites registry's answers: pages under "/cache/" are cached (while
  // pagesCached), and the static files under "/cache/static/" of such pages.
  struct Rules : KWSitesCachingRules {
    explicit Rules(KWWebCachingTest& test) : test(test) {}
    bool isHTMLCachingEnabledForURL(const platform::URL& url) override {
      return test.pagesCached && url.path().rfind("/cache/", 0) == 0;
    }
    URLRequest HTMLCachingRequestForURLIfNeeded(const platform::URL& url) override {
      URLRequest request(url.absoluteString());
      if (isHTMLCachingEnabledForURL(url)) request.setHeader("X-KWCache", "updateCacheWithoutReload");
      return request;
    }
    bool isStaticFileCachingEnabledForRequest(const URLRequest& request) override {
      auto referer = request.header("Referer").value_or("");
      return referer.find("/cache/") != std::string::npos &&
             request.url.find("/cache/static/") != std::string::npos;
    }
    std::shared_ptr<const KWSitesRegistry> sitesRegistry() override { return nullptr; }
    void cacheHandlerDidUpdateCache(const URLRequest& request) override {
      test.updates.push_back(request.url);
    }
    KWWebCachingTest& test;
  };

  void SetUp() override {
    NetTest::SetUp();
    rules = std::make_shared<Rules>(*this);
    caching = platform::makeStarted<KWSitesCaching>(
        rules, [this] { return userID; },
        [this](const std::string& directory) {
          return KWCache::withFullDirectoryPath(tempDir() / "caches" / directory);
        });
    KWCachingURLProtocol::registerClass(caching);
  }

  CachingLoad fetch(URLRequest request) {
    auto result = std::make_shared<std::optional<CachingLoad>>();
    auto task = platform::net::URLSession::shared().dataTask(
        std::move(request),
        [result](const std::optional<platform::net::HTTPURLResponse>& response, const platform::Bytes& body,
                 const std::optional<platform::Error>& error) {
          CachingLoad load;
          load.failed = error.has_value();
          load.status = response ? response->statusCode : 0;
          load.body.assign(body.begin(), body.end());
          *result = load;
        });
    task->resume();
    EXPECT_TRUE(runUntil([&] { return result->has_value(); }));
    return result->value_or(CachingLoad{});
  }
  static URLRequest page(const std::string& path, const std::string& marker = "1") {
    URLRequest request("https://www.devserver.test" + path);
    request.setHeader("X-KWCache", marker);
    return request;
  }
  static URLRequest staticFile(const std::string& name) {
    URLRequest request("https://www.devserver.test/cache/static/" + name);
    request.setHeader("User-Agent", "Tolvan/1.0 WebView");
    request.setHeader("Referer", "https://www.devserver.test/cache/page");
    return request;
  }
  size_t loadsOf(const std::string& path) { return server().requestLog().count("GET", path); }
  // The body stored under the address, once the store has it.
  std::optional<std::string> storedBody(const std::shared_ptr<KWCache>& cache, const std::string& url) {
    auto entry = KWWebCachedData::cachedWithData(cache->syncCachedDataForKey(url), url);
    if (!entry) return std::nullopt;
    return std::string(entry->data.begin(), entry->data.end());
  }
  bool waitForStored(const std::shared_ptr<KWCache>& cache, const std::string& url, const std::string& part) {
    return runUntil([&] { return storedBody(cache, url).value_or("").find(part) != std::string::npos; });
  }
  void settle() {
    runUntil([&] { return caching->liveHandlerCount() == 0; });
    runUntilIdle();
  }

  std::shared_ptr<KWSitesCaching> caching;
  std::vector<std::string> updates;
  uint64_t userID = 10001;
  std::shared_ptr<Rules> rules;
  bool pagesCached = true;
};

TEST_F(KWWebCachingTest, APageIsServedFromItsStoreThenRefreshed) {
  const auto request = page("/cache/page");
  auto first = fetch(request);
  EXPECT_NE(first.body.find("load 1"), std::string::npos);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 1"));

  // The stored copy comes at once; the refresh then stores the new body and
  // reports the change.
  auto second = fetch(request);
  EXPECT_NE(second.body.find("load 1"), std::string::npos);
  EXPECT_EQ(second.status, 200);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 2"));
  settle();
  EXPECT_EQ(loadsOf("/cache/page"), 2u);
  EXPECT_EQ(updates, std::vector<std::string>{request.url});

  // A body that stays the same is stored again without a report.
  const auto same = page("/cache/page?same=1");
  fetch(same);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), same.url, "the same"));
  fetch(same);
  settle();
  EXPECT_EQ(updates.size(), 1u);
}

TEST_F(KWWebCachingTest, AlwaysUseCacheSkipsTheNetworkOnlyWithACopy) {
  const auto request = page("/cache/page", "alwaysUseCache");
  EXPECT_NE(fetch(request).body.find("load 1"), std::string::npos);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 1"));
  EXPECT_NE(fetch(request).body.find("load 1"), std::string::npos);
  settle();
  EXPECT_EQ(loadsOf("/cache/page"), 1u);
}

TEST_F(KWWebCachingTest, WhichLoadsArePagesToStore) {
  struct Case {
    std::string path;
    std::string marker;
    std::string method;
    bool stored;
  };
  const std::vector<Case> cases = {
      {"/cache/page?type=text/html", "1", "GET", true},
      {"/cache/page?status=201", "1", "GET", false},
      {"/cache/page?type=text/plain", "1", "GET", false},
      {"/cache/page?type=application/json", "1", "GET", false},
      {"/cache/page?marker=empty", "", "GET", false},
      {"/cache/page?method=post", "1", "POST", false},
  };
  for (const auto& c : cases) {
    auto request = page(c.path, c.marker);
    request.method = c.method;
    auto load = fetch(request);
    EXPECT_FALSE(load.failed) << c.path;
    settle();
    EXPECT_EQ(storedBody(caching->webHTMLCache(), request.url).has_value(), c.stored) << c.path;
  }
  // A request without the header is not the page cache's at all.
  URLRequest plain("https://www.devserver.test/cache/page?plain=1");
  EXPECT_FALSE(caching->canInitCachingWithRequest(plain));
  // A site whose caching was switched off meanwhile keeps its old copy only.
  pagesCached = false;
  EXPECT_FALSE(caching->canInitCachingWithRequest(page("/cache/page")));
}

TEST_F(KWWebCachingTest, ARedirectIsStoredUnderTheFirstAddress) {
  const auto request = page("/cache/moved");
  EXPECT_NE(fetch(request).body.find("load 1"), std::string::npos);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 1"));
  EXPECT_EQ(fetch(request).body.find("load 1") != std::string::npos, true);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 2"));
}

TEST_F(KWWebCachingTest, StaticFilesAreFetchedOnceAndSharedByUsers) {
  EXPECT_FALSE(fetch(staticFile("app.js")).failed);
  ASSERT_TRUE(waitForStored(caching->webStaticFileCache(), staticFile("app.js").url, "app.js"));
  advance(std::chrono::hours(24 * 30));
  userID = 10002;
  EXPECT_NE(fetch(staticFile("app.js")).body.find("app.js"), std::string::npos);
  settle();
  EXPECT_EQ(loadsOf("/cache/static/app.js"), 1u);

  // A file its server calls private stays out of the store every user shares.
  fetch(staticFile("private.js"));
  fetch(staticFile("private.js"));
  settle();
  EXPECT_EQ(loadsOf("/cache/static/private.js"), 2u);

  auto noAgent = staticFile("a.js");
  noAgent.setHeader("User-Agent", "curl");
  auto handled = staticFile("b.js");
  handled.setHeader("X-KWStaticCache", "handled");
  auto noReferer = staticFile("c.js");
  noReferer.headers.remove("Referer");
  auto otherSite = staticFile("d.js");
  otherSite.setHeader("Referer", "https://www.devserver.test/news");
  for (const auto& request : {noAgent, handled, noReferer, otherSite})
    EXPECT_FALSE(caching->canInitCachingWithRequest(request)) << request.url;
}

TEST_F(KWWebCachingTest, PagesAreKeptPerUser) {
  const auto request = page("/cache/page");
  fetch(request);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 1"));
  auto first = caching->webHTMLCache();
  // The copy on disk, where the user's next cache of this folder reads it.
  first->syncOnDiskQueue([] {});
  userID = 10002;
  EXPECT_NE(caching->webHTMLCache(), first);
  EXPECT_EQ(caching->webHTMLCache()->diskCachePath().filename(), "web_10002");
  EXPECT_NE(fetch(request).body.find("load 2"), std::string::npos);
  settle();
  userID = 10001;
  EXPECT_EQ(storedBody(caching->webHTMLCache(), request.url).value_or("").find("load 1") != std::string::npos,
            true);
}

TEST_F(KWWebCachingTest, EntriesHoldNoSecretsAndReadBackOnlyForTheirKey) {
  KWWebCachedData entry;
  entry.data = platform::toBytes("<html>hi</html>");
  entry.response.url = "https://www.tolvan.test/cache/page?session_key=SECRET1&x=1";
  entry.response.statusCode = 200;
  entry.response.headers.add("Content-Type", "text/html");
  entry.response.headers.add("Set-Cookie", "sso_key=SECRET2");
  entry.request.url = entry.response.url;
  entry.request.headers.add("Cookie", "sso_key=SECRET3");
  entry.request.headers.add("Authorization", "Bearer SECRET4");
  entry.request.headers.add("X-KWCache", "1");
  auto bytes = entry.archivedDataForKey("k");
  ASSERT_TRUE(bytes);
  const std::string text(bytes->begin(), bytes->end());
  EXPECT_EQ(text.find("SECRET"), std::string::npos);

  auto back = KWWebCachedData::cachedWithData(bytes, "k");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->data, entry.data);
  EXPECT_EQ(back->response.statusCode, 200);
  EXPECT_EQ(back->response.url, "https://www.tolvan.test/cache/page?x=1");
  EXPECT_EQ(back->response.mimeType(), "text/html");
  EXPECT_EQ(back->request.header("X-KWCache"), "1");
  EXPECT_FALSE(back->request.header("Cookie"));
  // Another key, damaged bytes, nothing and a body past the limit are no entry.
  EXPECT_FALSE(KWWebCachedData::cachedWithData(bytes, "other"));
  EXPECT_FALSE(KWWebCachedData::cachedWithData(platform::toBytes("{\"key_sha256\":1}"), "k"));
  EXPECT_FALSE(KWWebCachedData::cachedWithData(std::nullopt, "k"));
  entry.data.assign(KWWebCachedData::kMaxBodyBytes + 1, 'x');
  EXPECT_FALSE(entry.archivedDataForKey("k"));
}

// A damaged copy counts as none: the page comes from the network and replaces it.
TEST_F(KWWebCachingTest, ADamagedCopyIsReplaced) {
  const auto request = page("/cache/page");
  bool written = false;
  auto subscription = caching->webHTMLCache()
                          ->storeData(platform::toBytes("not an entry"), request.url)
                          .subscribeCompleted([&] { written = true; });
  ASSERT_TRUE(runUntil([&] { return written; }));
  EXPECT_NE(fetch(request).body.find("load 1"), std::string::npos);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), request.url, "load 1"));
}

TEST_F(KWWebCachingTest, AMemoryWarningEmptiesTheStoresMemoryAndKeepsTheirFiles) {
  const auto request = page("/cache/page", "alwaysUseCache");
  const auto file = staticFile("memory.js");
  fetch(request);
  fetch(file);
  settle();
  auto pages = caching->webHTMLCache();
  auto statics = caching->webStaticFileCache();
  for (const auto& cache : {pages, statics}) cache->syncOnDiskQueue([] {});
  ASSERT_TRUE(storedBody(pages, request.url));
  ASSERT_TRUE(storedBody(statics, file.url));

  // Files stay: after the warning both are read back from disk.
  platform::ui::Application::shared().simulateMemoryWarning();
  runUntilIdle();
  EXPECT_TRUE(storedBody(pages, request.url));
  EXPECT_TRUE(storedBody(statics, file.url));
  // Read back, they are in memory again: a file gone behind the store's back
  // is still answered from there, until the next warning empties it.
  std::filesystem::remove(pages->pathForKey(request.url));
  std::filesystem::remove(statics->pathForKey(file.url));
  EXPECT_TRUE(storedBody(pages, request.url));
  EXPECT_TRUE(storedBody(statics, file.url));
  platform::ui::Application::shared().simulateMemoryWarning();
  runUntilIdle();
  EXPECT_FALSE(storedBody(pages, request.url));
  EXPECT_FALSE(storedBody(statics, file.url));
}

// What a web view shows of a page its site keeps: the page load goes
// through the page store, and the engine gets the body as the page at its
// address; with the server down the stored copy still shows.
class CachingTestDelegate : public KWWebViewProviderDelegate {
 public:
  void providerDidFailNavigation(KWWebViewProvider&, const platform::Error& e) override {
    failures.push_back(e.code());
  }
  std::vector<int64_t> failures;
};

TEST_F(KWWebCachingTest, AWebViewShowsKeptPagesFromTheStore) {
  auto delegate = std::make_shared<CachingTestDelegate>();
  auto links = std::make_shared<testing::KWWebTestLinks>();
  auto open = [&](const std::function<void(KWWebViewProvider&, platform::webview::WebEngineDouble&)>& load) {
    auto engine = std::make_shared<platform::webview::WebEngineDouble>();
    auto provider = KWWebViewProvider::make(engine, {}, {}, std::nullopt, "TolvanZub/1.0 (WebView)",
                                            {.caching = caching, .links = links});
    provider->setDelegate(delegate);
    load(*provider, *engine);
    runUntil([&] { return !engine->documents.empty() || !delegate->failures.empty(); });
    return engine;
  };
  const std::string url = "https://www.devserver.test/cache/page";
  auto first = open([&](KWWebViewProvider& p, auto&) { p.loadRequest(url); });
  ASSERT_EQ(first->documents.size(), 1u);
  EXPECT_TRUE(first->loads.empty());  // not the engine's own load
  EXPECT_NE(first->documents[0].body.find("load 1"), std::string::npos);
  EXPECT_EQ(first->documents[0].mimeType, "text/html");
  EXPECT_EQ(first->documents[0].baseURL, url);
  ASSERT_TRUE(waitForStored(caching->webHTMLCache(), url, "load 1"));
  const auto request = server().requestLog().last("GET", "/cache/page");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header("User-Agent"), "TolvanZub/1.0 (WebView)");
  settle();

  // A link the page follows to it, the server down: the stored copy, and the
  // engine's own navigation to it is let through.
  server().faults().set("GET", "/cache/page", devserver::Fault::dropped());
  auto second = open([&](KWWebViewProvider&, platform::webview::WebEngineDouble& engine) {
    EXPECT_EQ(engine.askPolicy({.url = url, .navigationType = "link"}),
              platform::webview::NavigationPolicy::Cancel);
  });
  ASSERT_EQ(second->documents.size(), 1u);
  EXPECT_NE(second->documents[0].body.find("load 1"), std::string::npos);
  EXPECT_EQ(second->askPolicy({.url = url}), platform::webview::NavigationPolicy::Allow);
  second->finishLoad(url, "Cached page");
  // A link to a place in the same page scrolls there.
  EXPECT_EQ(second->askPolicy({.url = url + "#end", .navigationType = "link"}),
            platform::webview::NavigationPolicy::Allow);
  runUntilIdle();
  EXPECT_EQ(second->documents.size(), 1u);
  EXPECT_TRUE(delegate->failures.empty());
  settle();

  // The engine's own navigation meanwhile (a link the page followed, back)
  // wins over the kept page still on its way.
  auto racedEngine = std::make_shared<platform::webview::WebEngineDouble>();
  auto raced = KWWebViewProvider::make(racedEngine, {}, {}, std::nullopt, std::nullopt,
                                       {.caching = caching, .links = links});
  raced->setDelegate(delegate);
  raced->loadRequest(url + "?raced=1");
  racedEngine->loadURL("https://www.devserver.test/news");
  settle();
  EXPECT_TRUE(racedEngine->documents.empty());
  EXPECT_TRUE(delegate->failures.empty());

  // A page never stored, its server down: the load's failure, as the engine's.
  auto third = open([&](KWWebViewProvider& p, auto&) { p.loadRequest(url + "?other=1"); });
  EXPECT_TRUE(third->documents.empty());
  EXPECT_EQ(delegate->failures.size(), 1u);
  // Pages of other sites are the engine's own loads.
  auto plainEngine = std::make_shared<platform::webview::WebEngineDouble>();
  auto plain = KWWebViewProvider::make(plainEngine, {}, {}, std::nullopt, std::nullopt,
                                       {.caching = caching, .links = links});
  plain->loadRequest("https://www.devserver.test/news");
  EXPECT_EQ(plainEngine->loads, std::vector<std::string>{"https://www.devserver.test/news"});
  EXPECT_TRUE(plainEngine->documents.empty());
  server().faults().clearAll();
}

}  // namespace
}  // namespace tolvan
