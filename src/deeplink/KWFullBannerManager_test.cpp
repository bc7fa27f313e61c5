/*
 * Drives the full-banner manager with an in-memory host, a test hub and a clock that the tests
 * move by hand. The showing tests put files and pictures on the host, refresh the manager, ask for
 * a showing and then read the host's logs. The host answers inside the call, but pictures are
 * stored on a queue, so `publish` waits for them before a test goes on. The last test checks a
 * static function from a table and needs no fixture.
 */
#include "deeplink/KWFullBannerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deeplink/KWBannerHost.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The CDN and UI stack of a test: files and pictures by address, answered at
// once; what the stack was asked to show, one line each.
class FakeBannerHost : public KWBannerHost {
 public:
  // Keyed by the path the manager asks for; a path left out is answered as a failed fetch.
  std::map<std::string, json> files;
  std::set<std::string> pictures;
  std::vector<std::string> fetched;  // paths and picture addresses, in order
  std::vector<std::string> shown;
  // The defaults let a banner through, so a test sets just the condition it wants to fail.
  bool atPortalHome = true;
  uint32_t gameID = 7;

  void fetchBannerFile(const std::string& path, std::function<void(std::optional<json>)> done) override {
    fetched.push_back(path);
    auto it = files.find(path);
    // `done` runs before this call returns, so a test can read `fetched` right after a refresh
    // without waiting.
    done(it == files.end() ? std::nullopt : std::optional(it->second));
  }
  void fetchBannerImage(const std::string& url,
                        std::function<void(std::optional<platform::Bytes>)> done) override {
    fetched.push_back(url);
    done(pictures.count(url) ? std::optional(platform::toBytes("\x89PNG")) : std::nullopt);
  }
  bool isAtPortalHome() override { return atPortalHome; }
  uint32_t portalGameID() override { return gameID; }
  void navigateToFullBanner(const KWFullBannerItem& item) override {
    shown.push_back("splash " + item.bannerURL);
  }
  void presentPopupBanner(const KWPopupBannerItem& item) override {
    shown.push_back("popup " + item.bannerURL);
  }
  // Answers at once with one value. The "remove" line lands in the same list as the showings, so a
  // test that compares `shown` sees it too.
  rx::Signal<rx::Unit> removeAllBanners() override {
    shown.push_back("remove");
    return rx::Signal<rx::Unit>::just(rx::unit);
  }
};

// The "sg" in both names is the region chosen in SetUp; after a change of region the manager asks
// for other names.
constexpr const char* kSplashPath = "/zub/ad_banner/splash_banner_sg.json";
constexpr const char* kPopupPath = "/zub/ad_banner/popup_banner_sg.json";

class KWFullBannerManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    hub->manuallySetRegion("SG");
    manager = KWManager::make<KWFullBannerManager>(*hub);
    // Manager and test share this one host, so a file changed in a test is what the next fetch
    // gets.
    manager->setHost(host);
  }

  double now() { return clock().secondsSince1970(); }
  // Due as it stands: started 10 seconds ago, ends in a day, fits both platforms. The window is
  // fixed when the item is made, so a later `advance` moves the clock through it.
  json item(const std::string& name, int cooldown = 3600) {
    return json{{"banner", "https://cdn.example/" + name + ".png"},
                {"cool_down", cooldown},
                {"start_time", now() - 10},
                {"end_time", now() + 86400},
                {"platform", {"ios", "android"}},
                {"link", "https://promo.example/" + name}};
  }
  // Both files on the CDN with their pictures, fetched once so that the next
  // opportunity can show them.
  void publish(json splashItems, json popupItems = json::array(), bool enabled = true) {
    host->files[kSplashPath] = json{{"enabled", enabled}, {"banners", splashItems}};
    host->files[kPopupPath] = json{{"popup", popupItems}};
    for (const auto& i : splashItems) host->pictures.insert(i["banner"].get<std::string>());
    for (const auto& i : popupItems) host->pictures.insert(i["banner"].get<std::string>());
    manager->refreshConfigs();
    // Pictures are stored on the file manager's queue.
    ASSERT_TRUE(runUntil([&] {
      // The set also holds addresses of earlier calls, so those need a stored picture as well. A
      // new picture arrives only if the refresh really fetches, so a second call with new items
      // needs a stale file first.
      return std::all_of(host->pictures.begin(), host->pictures.end(), [&](const std::string& url) {
        return manager->imagePathForBannerURL(url).has_value();
      });
    }));
  }
  std::string png(const std::string& name) { return "https://cdn.example/" + name + ".png"; }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<FakeBannerHost> host = std::make_shared<FakeBannerHost>();
  std::shared_ptr<KWFullBannerManager> manager;
};

TEST_F(KWFullBannerManagerTest, FirstLaunchShowsNothingThenTheNextOpportunityShowsTheFirstDueBanner) {
  host->files[kSplashPath] = json{{"enabled", true}, {"banners", {item("a"), item("b")}}};
  host->pictures = {png("a"), png("b")};
  // No copy is stored yet, so there is nothing to show; the call's refresh fills the store for the
  // next opportunity.
  EXPECT_FALSE(manager->appLaunchHandleShowingBanner());
  EXPECT_TRUE(host->shown.empty());
  // The refresh fetched the file and every picture of it.
  EXPECT_EQ(host->fetched, (std::vector<std::string>{kSplashPath, png("a"), png("b"), kPopupPath}));
  EXPECT_TRUE(runUntil([&] { return manager->imagePathForBannerURL(png("b")).has_value(); }));

  EXPECT_TRUE(manager->appLaunchHandleShowingBanner());
  EXPECT_EQ(host->shown, (std::vector<std::string>{"splash " + png("a")}));
  // B is judged by A's showing in this run, not by its own (empty) store.
  EXPECT_FALSE(manager->presentFullBanner());
}

TEST_F(KWFullBannerManagerTest, CooldownCountsFromTheLastShowingAcrossLaunches) {
  publish(json::array({item("a", 3600)}));
  ASSERT_TRUE(manager->presentFullBanner());
  // Shown at 0 with a "cool_down" of 3600, the banner is held back at 3599 and due at 3600: the
  // last second of the wait already counts as due.
  advance(std::chrono::seconds(3599));
  EXPECT_FALSE(manager->presentFullBanner());
  // A new run reads the stored date.
  auto next = KWManager::make<KWFullBannerManager>(*hub);
  next->setHost(host);
  EXPECT_FALSE(next->presentFullBanner());
  advance(std::chrono::seconds(1));
  EXPECT_TRUE(next->presentFullBanner());

  advance(std::chrono::seconds(300));  // the stored file is stale again
  publish(json::array({item("z", 0)}));
  EXPECT_TRUE(manager->presentFullBanner());
  EXPECT_TRUE(manager->presentFullBanner());  // "cool_down" 0: due every time
}

TEST_F(KWFullBannerManagerTest, ItemsThatDoNotQualifyAreSkipped) {
  // Each item up to "nopic" breaks one rule and is otherwise due. Here it is letter case: "iOS"
  // does not match "ios".
  auto wrongPlatform = item("ios-caps");
  wrongPlatform["platform"] = {"iOS"};
  auto android = item("android");
  android["platform"] = {"android"};
  auto ended = item("ended");
  // Neither end belongs to the window: an end equal to now is already over, and below, a start
  // equal to now has not come yet.
  ended["end_time"] = now();
  auto notStarted = item("later");
  notStarted["start_time"] = now();
  auto plainHTTP = item("plain");
  plainHTTP["banner"] = "http://cdn.example/plain.png";
  auto noPicture = item("nopic");
  // "ok" stands last, so it is shown only if all six before it are passed over.
  host->files[kSplashPath] =
      json{{"enabled", true},
           {"banners", {wrongPlatform, android, ended, notStarted, plainHTTP, noPicture, item("ok")}}};
  // The other unfit items do have a picture here, so a missing picture can't be what rules them
  // out; "nopic" alone is left out.
  host->pictures = {
      png("ios-caps"), png("android"), png("ended"), png("later"), "http://cdn.example/plain.png", png("ok")};
  manager->refreshConfigs();
  // Cleared so that the counts below cover the showing alone, not the refresh before it.
  host->fetched.clear();
  EXPECT_TRUE(manager->presentFullBanner());
  EXPECT_EQ(host->shown, (std::vector<std::string>{"splash " + png("ok")}));
  // A plain-http picture is never fetched; a missing one is asked for again.
  EXPECT_EQ(std::count(host->fetched.begin(), host->fetched.end(), "http://cdn.example/plain.png"), 0);
  EXPECT_EQ(std::count(host->fetched.begin(), host->fetched.end(), png("nopic")), 1);
}

TEST_F(KWFullBannerManagerTest, DisabledFileAwayFromPortalAndAfterAnOpenedURLShowNothing) {
  // With a "cool_down" of 0 and the picture stored, the file's "enabled" is all that holds this
  // banner back.
  publish(json::array({item("a", 0)}), json::array(), false);
  EXPECT_FALSE(manager->presentFullBanner());

  // The disabled copy was stored at this same moment and is not stale yet, so the enabled file is
  // sure to be read only by the refresh 301 seconds on.
  publish(json::array({item("a", 0)}));
  advance(std::chrono::seconds(301));
  manager->refreshConfigs();
  host->atPortalHome = false;
  host->fetched.clear();
  EXPECT_FALSE(manager->appLaunchHandleShowingBanner());
  EXPECT_TRUE(host->fetched.empty());  // not refreshed either

  host->atPortalHome = true;
  // Removing banners at launch also blocks later launch showings until `appLaunchEnableBanners`.
  // File, picture and portal are all fit by now, so the block alone explains the refusal that
  // follows.
  ASSERT_TRUE(manager->appLaunchHandleRemoveBanners());
  EXPECT_FALSE(manager->appLaunchHandleShowingBanner());
  manager->appLaunchEnableBanners();
  EXPECT_TRUE(manager->appLaunchHandleShowingBanner());
}

TEST_F(KWFullBannerManagerTest, PopupFollowsTheGameOfThePortal) {
  auto popup = item("p7", 3600);
  // The list mixes a text id and a number; the number 7 is what lets the card through below. The
  // splash list is empty, so the card is the one candidate.
  popup["game_ids"] = {"12", 7};
  publish(json::array(), json::array({popup}));
  host->gameID = 8;
  EXPECT_FALSE(manager->appLaunchHandleShowingBanner());
  host->gameID = 7;
  // A change of game is an opportunity of its own: the card appears without another launch call.
  manager->didChangeGame();
  EXPECT_EQ(host->shown, (std::vector<std::string>{"popup " + png("p7")}));
  host->gameID = 12;
  manager->didChangeGame();  // the memo is forgotten, but p7's own store still holds it back
  EXPECT_EQ(host->shown.size(), 1u);
}

TEST_F(KWFullBannerManagerTest, BadFilesKeepTheStoredCopy) {
  publish(json::array({item("a", 0)}));
  // The four forms fail in different places: one unreadable item beside a good one, a switch that
  // is text, a list instead of an object, and banners that are text.
  for (const json& bad : {json{{"enabled", true}, {"banners", {item("a"), {{"cool_down", "soon"}}}}},
                          json{{"enabled", "yes"}}, json::array(), json{{"banners", "none"}}}) {
    // Past the 300 seconds for which a stored file is fresh, so the bad file is really fetched in
    // each round.
    advance(std::chrono::seconds(301));
    host->files[kSplashPath] = bad;
    manager->refreshConfigs();
    ASSERT_TRUE(manager->cachedConfig()) << bad.dump();
    EXPECT_EQ(manager->cachedConfig()->banners.size(), 1u) << bad.dump();
  }
  host->files.erase(kSplashPath);  // unreachable CDN
  advance(std::chrono::seconds(301));
  manager->refreshConfigs();
  // Five steps of 301 seconds make 1505, well inside the item's window of a day, so the kept copy
  // still has a banner that is due.
  EXPECT_TRUE(manager->presentFullBanner());
}

TEST_F(KWFullBannerManagerTest, FileNamesFollowRegionAndTestSwitches) {
  // The names are worked out at the call, so a region changed after the manager was made takes
  // effect at once. The store names carry the region too, which keeps the copies of two regions
  // apart.
  hub->manuallySetRegion("TW");
  EXPECT_EQ(manager->bannerConfigPathForCurrentEnv(), "/zub/ad_banner/splash_banner_tw.json");
  EXPECT_EQ(manager->popupBannerConfigPathForCurrentEnv(), "/zub/ad_banner/popup_banner_tw.json");
  EXPECT_EQ(manager->bannerConfigStorePathForCurrentEnv(), "com.quorvalen.fullbanner_tw.v4");
  EXPECT_EQ(manager->popupBannerConfigStorePathForCurrentEnv(), "com.quorvalen.popupbanner_tw.v1");
}

TEST(KWFullBannerTapTarget, OnlyWebPagesAndOwnDeepLinksOpen) {
  struct Case {
    const char* deeplink;
    const char* link;
    std::optional<std::string> target;
  };
  // A deep link that is not empty decides alone: the "javascript:" row gives no target although
  // its web link would be allowed. The link counts only when the deep link is empty.
  const Case cases[] = {
      {"zub://deeplink?type=tarpo_home", "https://a.example/", "zub://deeplink?type=tarpo_home"},
      {"", "https://a.example/", "https://a.example/"},
      {"", "", std::nullopt},
      {"javascript:alert(1)", "https://a.example/", std::nullopt},
      {"", "file:///etc/passwd", std::nullopt},
      {"otherapp://pay", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KWFullBannerManager::tapTarget(c.deeplink, c.link), c.target) << c.deeplink << " " << c.link;
  }
}

}  // namespace
}  // namespace tolvan
