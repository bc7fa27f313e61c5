/*
 * Runs the preload manager against engine doubles, which record the addresses they are asked to
 * load and let a test end, fail or terminate a load by hand. The bridge is the real manager class
 * with recording screens behind it, so a page's message travels from the engine through the bridge
 * to the preload manager. Time moves only by advance(), and runUntilIdle() lets pending work
 * finish before a test looks at the result. Records go through real files, which lets a second
 * manager stand for the next launch.
 */
#include "web/KWPreloadManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HTTPCache.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"
#include "platform/webview/WebEngineDouble.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeAppOperationsTestSupport.h"
#include "web/bridge/KWJSBridgeFlowOperations.h"
#include "web/bridge/KWJSBridgeUIOperations.h"

namespace tolvan {
namespace {

using nlohmann::json;
using platform::webview::WebEngineDouble;
using UnitSignal = rx::Signal<rx::Unit>;

// Every screen the bridge could open, recorded: a hidden page must reach none.
class PreloadOpenedScreens : public KWJSBridgeUIOperations, public KWJSBridgeFlowOperations {
 public:
  // Answers at once with success, so a request that wrongly got through would be recorded here and
  // would not hang.
  UnitSignal opened(std::string what) {
    screens.push_back(std::move(what));
    return UnitSignal::just(rx::Unit{});
  }
  UnitSignal navigateToWebViewControllerWithURL(const std::string& url, bool) override {
    return opened("web " + url);
  }
  UnitSignal navigateToUserProfileWithUserID(uint64_t) override { return opened("profile"); }
  UnitSignal navigateToCommentListWithThreadID(const std::string&, std::optional<uint64_t>) override {
    return opened("comments");
  }
  UnitSignal navigateToCommentReplyListWithThreadID(const std::string&, uint64_t) override {
    return opened("replies");
  }
  UnitSignal presentShareViewControllerWithURL(const std::string&, uint32_t) override {
    return opened("share");
  }
  UnitSignal presentLoginViewControllerForGuest() override { return opened("login"); }
  void presentVideoPlayerForJSBridgeReq(const KWDiscoverJSBridgePlayVideoRequest&) override {
    opened("video");
  }
  UnitSignal navigateToTolvanTVWithChannelID(uint64_t) override { return opened("tv"); }
  UnitSignal presentImageFullScreenWithURL(const std::string&) override { return opened("image"); }
  UnitSignal navigateToForumV2UserThreadsWithForumID(uint64_t, const std::optional<KWForumUser>&) override {
    return opened("threads");
  }
  UnitSignal navigateToForumV2UserProfile(uint64_t) override { return opened("forum profile"); }
  // Hands back a made-up choice of one user, so this request too would complete if the bridge let
  // it through.
  rx::Signal<std::vector<uint64_t>> presentContactSelectWithLimit(int64_t, std::vector<uint64_t>) override {
    screens.push_back("contacts");
    return rx::Signal<std::vector<uint64_t>>::just({10002});
  }
  std::vector<std::string> screens;
};

// Builds the hub, the bridge and the manager for each test, and keeps every engine double the
// manager causes to be made.
class KWPreloadManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    previous_ = platform::Configuration::current();
    // Put in place before the hub and the bridge are made, so both are built with tolvan.test as a
    // publisher domain. TearDown restores the earlier configuration for the tests that follow.
    platform::Configuration::setCurrent(
        std::make_shared<platform::Configuration>(json{{"web", {{"publisherDomains", {"tolvan.test"}}}}}));
    hub = KWTestHub::create();
    // The same recorder is passed twice, once as the UI operations and once as the flow
    // operations, so one list shows everything that was opened.
    bridge = KWManager::make<KWDiscoverJSBridgeManager>(
        *hub, std::make_shared<testing::KWJSBridgeTestAppOperations>(), opened, opened);
    makeManager();
  }
  void TearDown() override {
    // Released in the reverse of the order they were made: the manager was built on the hub, and
    // its web views use the bridge.
    manager.reset();
    bridge.reset();
    hub.reset();
    platform::Configuration::setCurrent(previous_);
    PlatformTest::TearDown();
  }
  // A new manager over the same files: what the next launch finds.
  void makeManager() {
    manager = KWManager::make<KWPreloadManager>(
        *hub, [this](std::weak_ptr<KWJSBridgeViewController> host,
                     std::weak_ptr<KWClosableViewControllerDelegate> closer) {
          // The manager calls this only when it needs a web view, so the size of engines tells how
          // many hidden views were made.
          engines.push_back(std::make_shared<WebEngineDouble>());
          return KWWebViewProvider::make(
              engines.back(), std::move(host), std::move(closer), std::nullopt, "Tolvan WebView-Preload",
              {.bridge = bridge, .links = std::make_shared<testing::KWWebTestLinks>()});
        });
  }
  // The newest double. At least one load must have started, and after makeManager() this is still
  // the old manager's double until the new one loads something.
  WebEngineDouble& engine() { return *engines.back(); }
  // Every address the hidden web views were asked to load, in order.
  std::vector<std::string> loads() const {
    std::vector<std::string> all;
    // Doubles of dropped web views are counted too, since engines keeps them alive.
    for (const auto& e : engines) all.insert(all.end(), e->loads.begin(), e->loads.end());
    return all;
  }
  // The navigation ends first, which starts the settle timer; the message then ends the load
  // without that wait. The "data" field is itself JSON text inside the message, hence the two
  // dumps.
  void pageSaysEndLoading(const std::string& url) {
    engine().finishLoad(url);
    engine().postScriptMessage(
        "bridge",
        json{{"messageId", "1"}, {"data", json{{"type", "end_loading"}, {"url", url}}.dump()}}.dump());
    runUntilIdle();
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<PreloadOpenedScreens> opened = std::make_shared<PreloadOpenedScreens>();
  std::shared_ptr<KWDiscoverJSBridgeManager> bridge;
  std::shared_ptr<KWPreloadManager> manager;
  std::vector<std::shared_ptr<WebEngineDouble>> engines;
};

const std::string kA = "https://www.tolvan.test/cache/preload?a";
const std::string kB = "https://www.tolvan.test/cache/preload?b";
const std::string kC = "https://www.tolvan.test/cache/preload?c";

TEST_F(KWPreloadManagerTest, AQueueLoadsOneAfterAnotherOncePerHour) {
  // The first address starts at once and is not in the queue. The second kB is already waiting,
  // and the last two are not http(s), so kB and kC remain.
  manager->preloadURLs({kA, kB, kC, kB, "file:///etc/passwd", "tolvan://x"});
  EXPECT_EQ(manager->currentURL(), kA);
  EXPECT_EQ(manager->preloadQueue(), (std::deque<std::string>{kB, kC}));
  EXPECT_EQ(engine().applicationName, "Tolvan WebView-Preload");

  // The page's "end_loading" ends it at once; a page that says nothing 10 s after its navigation.
  pageSaysEndLoading(kA);
  EXPECT_EQ(manager->currentURL(), kB);
  engine().finishLoad(kB);
  runUntilIdle();
  // Nine seconds are one short of kSettleSeconds, so kB must still be current; the tenth fires the
  // timer and kC starts.
  advance(std::chrono::seconds(9));
  runUntilIdle();
  EXPECT_EQ(manager->currentURL(), kB);
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(manager->currentURL(), kC);
  pageSaysEndLoading(kC);
  EXPECT_FALSE(manager->currentURL());
  EXPECT_EQ(loads(), (std::vector<std::string>{kA, kB, kC}));

  // Within the hour nothing loads again, after it everything does; records survive a restart.
  manager->preloadURL(kA);
  EXPECT_FALSE(manager->currentURL());
  // The new manager has an empty memory, so the time it finds for kA can only come from the saved
  // file.
  makeManager();
  EXPECT_TRUE(manager->preloadTimeForURL(kA));
  manager->preloadURL(kA);
  EXPECT_FALSE(manager->currentURL());
  // kA ended 10 s before kC did, so its record is now 3610 s old, past the 3600 s limit.
  advance(std::chrono::seconds(3600));
  manager->preloadURL(kA);
  EXPECT_EQ(manager->currentURL(), kA);
}

// Nobody sees the hidden page: what it asks of the app through the bridge
// is refused and opens nothing; only its "end_loading" is heard.
TEST_F(KWPreloadManagerTest, TheHiddenPageIsRefusedEverythingButEndLoading) {
  manager->preloadURL(kA);
  // The page is committed but its navigation has not ended, so no settle timer runs and only
  // "end_loading" can finish this load.
  engine().commitLoad(kA);
  const json asks[] = {
      {{"type", "open_link"}, {"url", "https://www.tolvan.test/news"}},
      {{"type", "contact_select"}, {"limit", 2}},
      {{"type", "show_login"}},
      {{"type", "enter_comment_list"}, {"object_id", "o1"}},
  };
  int id = 0;
  for (const auto& ask : asks)
    engine().postScriptMessage("bridge",
                               json{{"messageId", std::to_string(++id)}, {"data", ask.dump()}}.dump());
  runUntilIdle();
  EXPECT_TRUE(opened->screens.empty());
  // Counts the scripts sent back to the page that carry an error. One for each of the four
  // requests shows that they were answered and not just dropped.
  int refusals = 0;
  for (const auto& script : engine().evaluated)
    if (script.find("_receive(") != std::string::npos && script.find("error_unknown") != std::string::npos)
      ++refusals;
  EXPECT_EQ(refusals, 4);
  EXPECT_EQ(manager->currentURL(), kA);
  pageSaysEndLoading(kA);
  EXPECT_FALSE(manager->currentURL());
  EXPECT_TRUE(manager->preloadTimeForURL(kA));
}

// A screen that asks for more pages than the hidden view could ever load
// waits for at most kMaxQueued of them.
TEST_F(KWPreloadManagerTest, TheQueueIsBounded) {
  std::vector<std::string> many;
  // Makes 75 addresses, numbered 0 to 74. Number 0 loads, 1 to 64 wait and 65 to 74 are dropped,
  // so the last one waiting is number 64.
  for (size_t i = 0; i <= KWPreloadManager::kMaxQueued + 10; ++i)
    many.push_back("https://www.tolvan.test/cache/preload?n=" + std::to_string(i));
  manager->preloadURLs(many);
  EXPECT_EQ(manager->currentURL(), many[0]);
  ASSERT_EQ(manager->preloadQueue().size(), KWPreloadManager::kMaxQueued);
  EXPECT_EQ(manager->preloadQueue().back(), many[KWPreloadManager::kMaxQueued]);
}

TEST_F(KWPreloadManagerTest, ClearingTheWebCachesLetsPreloadedPagesLoadAgain) {
  manager->preloadURL(kA);
  pageSaysEndLoading(kA);
  platform::net::URLRequest request(kB);
  platform::net::HTTPURLResponse response;
  response.url = kB;
  response.statusCode = 200;
  response.headers.set("Cache-Control", "max-age=600");
  platform::net::HTTPCache::shared().store(request, response, platform::toBytes("kept"));
  // Shows that the cache took the response; otherwise the failed lookup after clearing would prove
  // nothing.
  ASSERT_TRUE(platform::net::HTTPCache::shared().lookup(request));
  const auto engineFolder = platform::appPaths().caches() / "WebKit";
  // A folder inside the folder, so the clearing has to remove a tree that is not empty.
  std::filesystem::create_directories(engineFolder / "NetworkCache");

  // One call must clear three stores: the HTTP cache, the engine's folder and the manager's
  // records.
  KWWebViewProvider::clearCache(manager.get());
  EXPECT_FALSE(platform::net::HTTPCache::shared().lookup(request));
  EXPECT_FALSE(std::filesystem::exists(engineFolder));
  EXPECT_FALSE(manager->preloadTimeForURL(kA));
  manager->preloadURL(kA);  // within the hour, yet loaded again
  EXPECT_EQ(manager->currentURL(), kA);
  // The load just started has not ended, so it has written no record that could hide a failure
  // here.
  makeManager();  // and the records on disk are empty too
  EXPECT_FALSE(manager->preloadTimeForURL(kA));
}

TEST_F(KWPreloadManagerTest, FailuresLeaveNoRecordAndSkippedAddressesLeaveTheQueue) {
  // A busy preloader queues an address preloaded within the hour: once its turn comes it is skipped.
  manager->preloadURL(kA);
  manager->preloadURL(kB);
  pageSaysEndLoading(kA);
  pageSaysEndLoading(kB);
  // kC keeps the preloader busy, so the next two calls take the queueing path, where the fresh
  // records of kA and kB turn them away.
  manager->preloadURL(kC);
  manager->preloadURL(kA);  // preloaded: not queued
  manager->preloadURL(kB);
  EXPECT_TRUE(manager->preloadQueue().empty());

  // An error ends the load without a record, which is why kC may start again with no hour to wait.
  engine().failLoad(platform::Error("NSURLErrorDomain", -1004));
  runUntilIdle();
  EXPECT_FALSE(manager->currentURL());
  EXPECT_FALSE(manager->preloadTimeForURL(kC));
  manager->preloadURL(kC);  // tried again at once
  EXPECT_EQ(manager->currentURL(), kC);
  // The second way to fail: the web view's process ends during the repeated load.
  engine().terminate();
  runUntilIdle();
  EXPECT_FALSE(manager->currentURL());
  EXPECT_FALSE(manager->preloadTimeForURL(kC));
}

TEST_F(KWPreloadManagerTest, AMemoryWarningEndsTheLoadAndPausesAMinute) {
  const std::string kD = "https://www.tolvan.test/cache/preload?d";
  // kA is loading and kB waits when the warning comes, so one warning tests both the failed load
  // and the skipped queue.
  manager->preloadURLs({kA, kB});
  platform::ui::Application::shared().simulateMemoryWarning();
  runUntilIdle();
  // The load ended as a failure, and the queued address was skipped in the pause.
  EXPECT_FALSE(manager->preloader());
  EXPECT_FALSE(manager->currentURL());
  EXPECT_TRUE(manager->preloadQueue().empty());
  EXPECT_FALSE(manager->preloadTimeForURL(kA));
  manager->preloadURL(kD);
  EXPECT_FALSE(manager->currentURL());
  // The pause holds only while less than 60 s have passed, so at exactly 60 s kD may start.
  advance(std::chrono::seconds(60));
  manager->preloadURL(kD);
  EXPECT_EQ(manager->currentURL(), kD);
  // One view was made for kA and one for kD; kB was skipped before a view was needed.
  EXPECT_EQ(engines.size(), 2u);  // a new hidden web view
}

TEST_F(KWPreloadManagerTest, RecordsReadBackAndOldOnesAreDroppedAtSave) {
  KWPreloadRecords records;
  const auto now = platform::clock().now();
  records.preloadTimeByURL[kA] = now;
  // Two hours old, yet fromData must still return it: reading checks the form of a record, and
  // only dropOlderThan looks at its age.
  records.preloadTimeByURL[kB] = now - std::chrono::hours(2);
  auto back = KWPreloadRecords::fromData(records.data());
  EXPECT_EQ(back.preloadTimeByURL.size(), 2u);
  back.dropOlderThan(std::chrono::hours(1), now);
  EXPECT_EQ(back.preloadTimeByURL.size(), 1u);
  // Each text breaks one rule: no JSON, no object at the top, records that are no list, an address
  // that is not http(s), a fractional time, and two times out of range.
  for (const char* text :
       {"", "[]", R"({"records":{}})", R"({"records":[{"url":"file:///x","preload_time":1}]})",
        R"({"records":[{"url":"https://a.test/","preload_time":1.5}]})",
        R"({"records":[{"url":"https://a.test/","preload_time":1e300}]})",
        // Whole milliseconds past the years the clock holds (about 2517).
        R"({"records":[{"url":"https://a.test/","preload_time":17266800000000}]})"})
    EXPECT_TRUE(KWPreloadRecords::fromData(platform::toBytes(text)).preloadTimeByURL.empty()) << text;
  // Clearing with no records must work as well, and leaves none.
  manager->clearRecords();
  EXPECT_FALSE(manager->preloadTimeForURL(kA));
}

}  // namespace
}  // namespace tolvan
