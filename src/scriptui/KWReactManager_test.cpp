/*
 * Runs the manager and the loaded scheduler against real script bridges, with bundles, manifests
 * and settings written to a temporary directory. The fixture builds a test hub and a manager whose
 * hooks read maps the tests fill, and makeManager() stands for a restart: memory is lost, files
 * remain. installBundle() puts a correctly signed bundle in place, which tests then damage or
 * outdate to see which bundle runs. The scheduling tests add a manual clock, so they separate real
 * loading time from the half-second and five-second limits.
 */
#include "scriptui/KWReactManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "devserver/signing/RsaSigner.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/testing/PlatformTest.h"
#include "ports/KWPortalPage.h"
#include "scriptui/KWRNLoadedScheduler.h"
#include "scriptui/KWSchedulingManager.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Declared ahead because SetUp() needs the public key before the definition further down.
devserver::RsaSigner& bundleSigner();

class KWReactManagerTest : public platform::testing::PlatformTest {
 protected:
  // The configuration must be in place before the manager is used, since the bundle directory and
  // the signing key are read from it. It starts from the saved document, so other settings keep
  // their values, and TearDown() puts the saved one back.
  void SetUp() override {
    PlatformTest::SetUp();
    savedConfiguration_ = platform::Configuration::current();
    bundleDir_ = tempDir() / "bundle";
    std::filesystem::create_directories(bundleDir_);
    // A script that defines __host is enough for a bridge to load without failing.
    writeBundle("var __host = { run: function () {} };");
    json doc = savedConfiguration_ ? savedConfiguration_->document() : json::object();
    doc["scriptui"]["bundleDirectory"] = bundleDir_.string();
    doc["keys"]["scriptBundlePEM"] = bundleSigner().publicKeyPEM();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(tempDir() / "theme"));
    hub_ = KWTestHub::create();
    // The testers' switches, open.
    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
    KWInternalSettings::sharedInstance().setIsEnabled(true);
    makeManager();
  }
  void TearDown() override {
    // The manager goes before the hub whose stream it uses, and the shared instances are reset
    // after both.
    react_.reset();
    hub_.reset();
    KWThemeManager::setSharedInstance(nullptr);
    KWInternalSettings::resetSharedInstance();
    platform::Configuration::setCurrent(savedConfiguration_);
    PlatformTest::TearDown();
  }
  void writeBundle(const std::string& source, const char* name = "main.jsbundle") {
    std::ofstream(bundleDir_ / name) << source;
  }
  // Replaces the manager on the same hub, so cached files survive while the in-memory
  // configurations and the failed bundle address start empty. The hooks look into the maps at each
  // call, so a test may add entries after this.
  void makeManager() {
    KWReactManager::Hooks hooks;
    hooks.detailConfigURL = [this](uint32_t gameID) -> std::optional<platform::URL> {
      auto it = configURLs_.find(gameID);
      return it == configURLs_.end() ? std::nullopt : platform::URL::parse(it->second);
    };
    hooks.detailBundleConfigURL = [this](uint32_t gameID) -> std::optional<platform::URL> {
      auto it = bundleConfigs_.find(gameID);
      if (it == bundleConfigs_.end()) return std::nullopt;
      return platform::URL::make("file", "", std::nullopt, it->second.string());
    };
    react_ = KWManager::make<KWReactManager>(*hub_, std::move(hooks));
  }
  void setTheme(KWThemeType type) { KWThemeManager::sharedInstance()->setCurrentThemeType(type); }
  void flushFiles() { hub_->managerFile()->loadFromCache("flush"); }
  // A small configuration that maps, with one tab; the title tells which source a lookup answered
  // from.
  static json configTitled(const std::string& title) {
    return {{"title", title}, {"tabs", json::array({{{"name", "Home"}, {"type", "Home"}}})}};
  }

  std::shared_ptr<const platform::Configuration> savedConfiguration_;
  std::filesystem::path bundleDir_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWReactManager> react_;
  // Game 7 has a configuration address; games 8 and 9 have none, which the tests use for the
  // missing-address cases.
  std::map<uint32_t, std::string> configURLs_ = {{7, "https://cdn.tolvan.test/zub/game_portal/7.dark.json"}};
  std::map<uint32_t, std::filesystem::path> bundleConfigs_;
};

TEST_F(KWReactManagerTest, PropertiesCarryTheGameItsAddressesAndWhatADeepLinkNames) {
  setTheme(KWThemeTypeLight);
  auto props = react_->initialPropsForGameDetailWithGameID(7);
  EXPECT_EQ(props["gameID"], 7);
  EXPECT_EQ(props["configURL"], "https://cdn.tolvan.test/zub/game_portal/7.dark.json");
  EXPECT_FALSE(props.contains("bundleConfigURL"));
  EXPECT_EQ(props["theme"], "light");
  for (const char* key : {"currentUserID", "region", "lang", "isTest", "appTheme"})
    EXPECT_TRUE(props.contains(key)) << key;
  // Built anew: a theme change shows in the next properties.
  setTheme(KWThemeTypeDark);
  EXPECT_EQ(react_->commonProps()["theme"], "dark");

  // Game 8 has no address, so "configURL" must be absent and not null, and a bare link must add
  // none of its optional keys.
  KWPortalPageLink link(8);
  EXPECT_FALSE(react_->initialPropsForGameDetailWithDeeplink(link).contains("configURL"));
  for (const char* key : {"tab", "moreItem", "tabKey", "me"})
    EXPECT_FALSE(react_->initialPropsForGameDetailWithDeeplink(link).contains(key)) << key;
  link.tab = 2;
  link.tabKey = "news";
  link.me = 1;
  auto linked = react_->initialPropsForGameDetailWithDeeplink(link);
  EXPECT_EQ(linked["gameID"], 8);
  EXPECT_EQ(linked["tab"], 2);
  EXPECT_EQ(linked["tabKey"], "news");
  EXPECT_EQ(linked["me"], true);
}

TEST_F(KWReactManagerTest, CacheNamesFollowTheGameItsAddressAndTheTheme) {
  setTheme(KWThemeTypeDark);
  const auto dark = react_->gameConfigCachePathForID(7);
  // The field before "v1" is the theme type: 0 for dark here, 1 for light in the names below.
  EXPECT_EQ(dark, "com.tolvan.quorvalen.portal.7." +
                      platform::md5Hex("https://cdn.tolvan.test/zub/game_portal/7.dark.json") + ".0.v1");
  setTheme(KWThemeTypeLight);
  EXPECT_NE(react_->gameConfigCachePathForID(7), dark);
  // No configuration address: one fixed digest field, the same on every call.
  EXPECT_EQ(react_->gameConfigCachePathForID(9), "com.tolvan.quorvalen.portal.9.none.1.v1");
  // The switch changes the prefix alone, which keeps development and normal entries of one game
  // apart.
  KWInternalSettings::sharedInstance().setGamesListUseDev(true);
  EXPECT_EQ(react_->gameConfigCachePathForID(9), "com.tolvan.quorvalen.portal.dev.9.none.1.v1");
  KWInternalSettings::sharedInstance().setGamesListUseDev(false);
}

TEST_F(KWReactManagerTest, LookUpGoesMemoryThenTheThemesCacheThenTheShippedFileAndGameZeroStoresNothing) {
  setTheme(KWThemeTypeDark);
  bundleConfigs_[7] = tempDir() / "portal.7.json";
  std::ofstream(bundleConfigs_[7]) << configTitled("Shipped").dump();
  makeManager();
  ASSERT_TRUE(react_->gameConfigForGameID(7));
  // Nothing has been reported and no archive exists yet, so the lookup reaches the shipped file.
  EXPECT_EQ(react_->gameConfigForGameID(7)->title, "Shipped");

  // Reported while the theme is dark, so the archive carries the dark name; the lookups after the
  // restart depend on this.
  react_->registerGameConfig(configTitled("Reported"), 7);
  react_->registerGameConfig(json::array({1}), 7);  // does not map: the previous one stays
  EXPECT_EQ(react_->gameConfigForGameID(7)->title, "Reported");
  react_->registerGameConfig(configTitled("Zero"), 0);
  flushFiles();
  EXPECT_FALSE(hub_->managerFile()->fileExistsInCache(react_->gameConfigCachePathForID(0)));

  // The memory map answers whatever the theme; after a restart only the
  // entry of the current theme is found.
  setTheme(KWThemeTypeLight);
  EXPECT_EQ(react_->gameConfigForGameID(7)->title, "Reported");
  // The new manager has no memory map, and no archive exists under the light name, so the shipped
  // file answers. That answer is not remembered, which is why switching back to dark then finds
  // the archived "Reported".
  makeManager();
  EXPECT_EQ(react_->gameConfigForGameID(7)->title, "Shipped");
  setTheme(KWThemeTypeDark);
  EXPECT_EQ(react_->gameConfigForGameID(7)->title, "Reported");
  EXPECT_FALSE(react_->gameConfigForGameID(8));
}

TEST_F(KWReactManagerTest, TheBridgeIsRemadeOnlyWhenTheBundleToRunChanged) {
  const auto& first = react_->reactBridge();
  ASSERT_TRUE(first);
  // `first` refers to the manager's own member and would follow a replacement. The copy keeps the
  // old pointer for comparison, and keeps the old bridge alive so that a new one cannot get the
  // same address.
  auto kept = first;
  int updates = 0;
  auto subscription = react_->didUpdateReactBridge().subscribe([&](const rx::Unit&) { ++updates; });
  react_->reInitViewsIfNeeded();
  react_->reInitViewsIfNeeded();
  EXPECT_EQ(react_->reactBridge(), kept);
  EXPECT_EQ(updates, 0);
  // The development setting names another bundle file.
  writeBundle("var __host = {};", "main.dev.jsbundle");
  KWInternalSettings::sharedInstance().setReactGameDetailUseDev(true);
  react_->reInitViewsIfNeeded();
  // Turning the switch off again does not undo the replacement: reactBridge() returns the bridge
  // it has and does not compare source keys.
  KWInternalSettings::sharedInstance().setReactGameDetailUseDev(false);
  EXPECT_NE(react_->reactBridge(), kept);
  EXPECT_EQ(updates, 1);
}

// The publisher's key of the test (short: it is made once for the file).
devserver::RsaSigner& bundleSigner() {
  // Shared by the fixture and installBundle(), so the configured public key matches the
  // signatures.
  static devserver::RsaSigner signer(1024);
  return signer;
}

// The installed copy as the updater leaves it: the bundle, then its signed manifest.
void installBundle(const KWReactBundleUpdater::Paths& paths, const std::string& version,
                   const std::string& source) {
  std::filesystem::create_directories(paths.bundle.parent_path());
  std::filesystem::create_directories(paths.manifest.parent_path());
  std::ofstream(paths.bundle) << source;
  KWReactManifest manifest;
  manifest.version = version;
  // The address contains the version, so a failure of 1.11 does not rule out 1.10 or any later
  // version by address.
  manifest.bundleURL = "https://cdn.tolvan.test/b/main." + version + ".jsbundle";
  manifest.md5 = platform::md5Hex(source);
  manifest.sha256 = platform::sha256Hex(source);
  // Signing comes after the other fields are filled in, because the signature covers text made
  // from the manifest.
  manifest.signature = bundleSigner().sign(manifest.signedText());
  std::ofstream(paths.manifest) << manifest.toJSON().dump();
}

TEST_F(KWReactManagerTest, AnInstalledNewerBundleRunsEachInstallRemakesTheBridgeAndABrokenOneGivesWay) {
  // Written after the manager was made, which works because a missing manifest is looked for again
  // at the next use. The "md5" here need only be a string.
  std::ofstream(bundleDir_ / "bundle.manifest.v6.json")
      << json{{"version", "1.9"}, {"bundleURL", "main.1.9.jsbundle"}, {"md5", "x"}}.dump();
  const auto shipped = react_->bundleURL();
  auto first = react_->reactBridge();
  int updates = 0;
  auto subscription = react_->didUpdateReactBridge().subscribe([&](const rx::Unit&) { ++updates; });
  const auto paths = react_->bundlePaths();
  installBundle(paths, "1.10", "var __host = { run: function () {} };");
  // 1.10 counts as newer than 1.9, so versions are not compared as plain text, where "1.10" would
  // sort first.
  EXPECT_EQ(react_->bundleURL().path(), std::filesystem::absolute(paths.bundle).string());
  EXPECT_EQ(react_->bundleVersion(), "1.10");
  react_->reInitViewsIfNeeded();
  EXPECT_EQ(updates, 1);
  // A newer install under the same file name is a new bundle too.
  ASSERT_TRUE(runUntil([&] { return !react_->reactBridge()->isLoading(); }));
  // Signature and digest are right for this source, so the failure can come only from running it.
  installBundle(paths, "1.11", "throw new Error('broken');");
  react_->reInitViewsIfNeeded();
  EXPECT_EQ(updates, 2);
  // It does not run: the shipped bundle takes over, and says so.
  ASSERT_TRUE(runUntil([&] { return updates == 3; }));
  EXPECT_EQ(react_->bundleURL(), shipped);
  EXPECT_EQ(react_->bundleVersion(), "1.9");
  EXPECT_EQ(*react_->reactBridge()->bundleURL(), shipped);
  // The replacement recorded the shipped bundle's source key, so a further check finds no change
  // and sends no fourth update.
  react_->reInitViewsIfNeeded();
  EXPECT_EQ(updates, 3);
}

TEST_F(KWReactManagerTest, AnInstalledBundleChangedOnDiskOrUnsignedDoesNotRunAndTheShippedOneDoes) {
  std::ofstream(bundleDir_ / "bundle.manifest.v6.json")
      << json{{"version", "1.9"}, {"bundleURL", "main.1.9.jsbundle"}, {"md5", "x"}}.dump();
  const auto shipped = react_->bundleURL();
  const auto paths = react_->bundlePaths();
  // Changed after its install: the manifest still names it, its bytes differ.
  installBundle(paths, "1.10", "var __host = { run: function () {} };");
  std::ofstream(paths.bundle) << "var __host = { run: function () {} }; var changed = 1;";
  // The choice of address checks the manifest and not the bytes, so the changed file is still
  // named here; the bridge finds the wrong digest when it loads.
  ASSERT_EQ(react_->bundleURL().path(), std::filesystem::absolute(paths.bundle).string());
  int updates = 0;
  // Subscribed before the first bridge is made. That first creation sends nothing, so the one
  // update counted is the replacement after the failure.
  auto subscription = react_->didUpdateReactBridge().subscribe([&](const rx::Unit&) { ++updates; });
  // A copy, so hasFailed() can still be asked of the first bridge after the manager has dropped
  // it.
  auto first = react_->reactBridge();
  ASSERT_TRUE(runUntil([&] { return updates == 1; }));
  EXPECT_TRUE(first->hasFailed());
  EXPECT_EQ(*react_->reactBridge()->bundleURL(), shipped);
  ASSERT_TRUE(runUntil([&] { return !react_->reactBridge()->isLoading(); }));
  EXPECT_FALSE(react_->reactBridge()->hasFailed());

  // A manifest on disk that its signature does not cover, or with no key
  // configured, is not run at all.
  makeManager();
  installBundle(paths, "1.11", "var __host = {};");
  auto manifest = KWReactBundleUpdater::installedManifest(paths);
  ASSERT_TRUE(manifest);
  EXPECT_EQ(react_->bundleVersion(), "1.11");
  // The signature was made for 1.11. Changing the version alone leaves it not matching, and the
  // shipped 1.9 is chosen without a bridge having to fail.
  manifest->version = "1.12";
  std::ofstream(paths.manifest) << manifest->toJSON().dump();
  EXPECT_EQ(react_->bundleURL(), shipped);
  EXPECT_EQ(react_->bundleVersion(), "1.9");
  // Installs a valid copy again, so that the missing key is the one reason left for refusing it.
  // The key is read from the current configuration at each check, so the same manager sees its
  // removal.
  installBundle(paths, "1.11", "var __host = {};");
  json doc = platform::Configuration::current()->document();
  doc["keys"].erase("scriptBundlePEM");
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  EXPECT_EQ(react_->bundleURL(), shipped);
}

TEST_F(KWReactManagerTest, ShippedBundleNewerThanTheInstalledOneRuns) {
  std::ofstream(bundleDir_ / "bundle.manifest.v6.json")
      << json{{"version", "1.10"}, {"bundleURL", "main.1.10.jsbundle"}, {"md5", "x"}}.dump();
  // The installed copy is properly signed; its lower version is what keeps it from running.
  installBundle(react_->bundlePaths(), "1.9", "var x;");
  EXPECT_EQ(react_->bundleURL(), react_->jsBundleURLInBundle());
  EXPECT_EQ(react_->bundleVersion(), "1.10");
  // Nothing installed yet: the shipped bundle's version.
  std::filesystem::remove(react_->bundlePaths().bundle);
  EXPECT_FALSE(react_->cachedManifest());
}

TEST_F(KWReactManagerTest, TheManifestComesFromTheCDNFolderOverHTTPS) {
  auto url = react_->reactManifestURLForMetaVersion("v6");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_TRUE(url->path().ends_with("/zub/mobile/ios/react/bundle.manifest.v6.json")) << url->path();
  KWInternalSettings::sharedInstance().setReactGameDetailUseDev(true);
  EXPECT_TRUE(react_->reactManifestURLForMetaVersion("v6")->path().ends_with("bundle.manifest.dev.v6.json"));
  EXPECT_TRUE(react_->bundlePaths().bundle.filename() == "com.tolvan.quorvalen.react.jsbundle.dev.v6");
  KWInternalSettings::sharedInstance().setReactGameDetailUseDev(false);
  EXPECT_TRUE(react_->bundlePaths().manifest.filename() == "com.tolvan.quorvalen.react.bundle.manifest.v6");
}

class KWSchedulingManagerTest : public KWReactManagerTest {
 protected:
  void SetUp() override {
    KWReactManagerTest::SetUp();
    // The bridge is passed as a function, so the scheduling manager gets whichever bridge the
    // script manager holds when it asks.
    scheduling_ = KWManager::make<KWSchedulingManager>(*hub_, [this] { return react_->reactBridge(); });
  }
  void TearDown() override {
    // Released first, because its function captures the fixture and uses react_, which the base
    // TearDown() resets.
    scheduling_.reset();
    KWReactManagerTest::TearDown();
  }
  std::shared_ptr<KWSchedulingManager> scheduling_;
};

TEST_F(KWSchedulingManagerTest, TheValueComesHalfASecondAfterTheLoadOrAtFiveSeconds) {
  std::vector<int> order;
  auto a = scheduling_->onRNLoaded().subscribe([&](const rx::Unit&) { order.push_back(1); });
  auto b = scheduling_->onRNLoaded().subscribe([&](const rx::Unit&) { order.push_back(2); });
  // Loading takes real time while the clock stands still, so the half second starts from a known
  // point: 499 ms must give nothing, and 1 ms more makes 500 and releases both in order of
  // subscription.
  ASSERT_TRUE(runUntil([&] { return !scheduling_->rnLoadedScheduler().isLoading(); }));
  runUntilIdle();
  advance(499ms);
  runUntilIdle();
  EXPECT_TRUE(order.empty());
  advance(1ms);
  runUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // After the load: 0.5 s after subscription.
  auto c = scheduling_->onRNLoaded().subscribe([&](const rx::Unit&) { order.push_back(3); });
  advance(500ms);
  runUntilIdle();
  EXPECT_EQ(order.back(), 3);
}

TEST_F(KWSchedulingManagerTest, AScriptThatNeverLoadsReleasesEveryoneAtFiveSecondsAndTheBridgeCanGo) {
  // A bundle still loading when the clock passes five seconds (it takes a
  // moment of real time; the manual clock runs ahead of it).
  writeBundle("var t = Date.now(); while (Date.now() - t < 300) {} var __host = {};");
  react_->reInitViewsIfNeeded();
  scheduling_ = KWManager::make<KWSchedulingManager>(*hub_, [this] { return react_->reactBridge(); });
  int values = 0;
  auto a = scheduling_->onRNLoaded().subscribe([&](const rx::Unit&) { ++values; });
  auto b = scheduling_->onRNLoadedWithoutDelay().subscribe([&](const rx::Unit&) { ++values; });
  // One millisecond short of five seconds neither subscriber has a value; the next one releases
  // both, the delayed and the undelayed.
  advance(4999ms);
  EXPECT_EQ(values, 0);
  advance(1ms);
  loop().runUntilIdle();
  EXPECT_EQ(values, 2);
  // The late load sends nothing more.
  ASSERT_TRUE(runUntil([&] { return !react_->reactBridge()->isLoading(); }));
  // A second is longer than the half-second delay, so a value started by the late load would have
  // shown by now.
  advance(1s);
  runUntilIdle();
  EXPECT_EQ(values, 2);
  // The scheduler holds no bridge: replacing it lets the old one go.
  std::weak_ptr<platform::script::ScriptBridge> old = react_->reactBridge();
  writeBundle("var __host = {};", "main.dev.jsbundle");
  KWInternalSettings::sharedInstance().setReactGameDetailUseDev(true);
  react_->reInitViewsIfNeeded();
  KWInternalSettings::sharedInstance().setReactGameDetailUseDev(false);
  runUntilIdle();
  EXPECT_TRUE(old.expired());
}

}  // namespace
}  // namespace tolvan
