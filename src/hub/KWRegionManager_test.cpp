// The region pair: where it is kept, how it comes over from the older
// places (and that those are cleared only once the new file holds it), and
// that only the seven regions are ever stored.

#include "hub/KWRegionManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWEvents.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {
namespace {

// Counts region announcements, so a test can tell a repeated or refused change from a real one.
class RegionChangeCounter : public KWEvents {
 public:
  void didChangeRegion() override { ++changes; }
  int changes = 0;
};

class KWRegionManagerTest : public platform::testing::PlatformTest {
 protected:
  // A hub as a fresh process makes it, its settings store standing in for
  // the session's.
  std::shared_ptr<KWClientStream> makeHub() {
    KWClientStream::Options options;
    // HK is a country but not a region code, so a hub that falls back to it has to map it to TW
    // first.
    options.deviceCountryCode = [] { return std::optional<std::string>("HK"); };
    auto hub = KWTestHub::create(std::move(options));
    KWRegionManager::LegacySettings legacy;
    // Reads the fixture's member at call time, so a test can change the settings after the hub is
    // made, as a login would.
    legacy.read = [this] { return settings; };
    // The user ID is ignored: these tests cover when the keys are removed, not whose session they
    // belong to.
    legacy.remove = [this](uint64_t, const std::vector<std::string>& keys) {
      for (const auto& key : keys) settings.erase(key);
    };
    hub->managerRegion()->setLegacySettings(std::move(legacy));
    // Replaced with each new hub, so the count starts at zero and belongs to the latest one.
    counter = std::make_shared<RegionChangeCounter>();
    hub->multicastDelegate().addDelegate(counter, rx::Scheduler::main());
    return hub;
  }
  std::filesystem::path legacyFile(const char* name, KWClientStream& hub) const {
    return hub.managerFile()->rootPath() / name;
  }
  static void put(const std::filesystem::path& path, const std::vector<uint8_t>& data) {
    std::filesystem::create_directories(path.parent_path());
    // A fatal assertion needs a function returning void; a failure here leaves put but does not
    // end the test that called it.
    ASSERT_TRUE(platform::writeFileAtomically(path, data).ok());
  }
  static void put(const std::filesystem::path& path, std::string_view text) {
    put(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  bool currentFileHolds(const KWRegions& pair) {
    // The write finishes on another queue, so the file is polled. Comparing decoded pairs keeps
    // the test independent of the archive's byte layout.
    return runUntil([&] {
      auto data = platform::readFile(KWSharedCacheLocations::regionsPath());
      return data && KWRegions::fromArchivedData(*data) == pair;
    });
  }

  nlohmann::json settings = nlohmann::json::object();
  std::shared_ptr<RegionChangeCounter> counter;
};

TEST_F(KWRegionManagerTest, AFreshInstallHasNoPairAndTheDeviceCountryGivesTheRegion) {
  auto hub = makeHub();
  EXPECT_EQ(hub->managerRegion()->regions(), std::nullopt);
  EXPECT_EQ(hub->region(), "TW");  // Hong Kong
  runUntilIdle();
  // The device country is a fallback for reading and must not be saved as if a server or user had
  // given it.
  EXPECT_FALSE(std::filesystem::exists(KWSharedCacheLocations::regionsPath()));
}

// The files are read once a process; a login brings the session's settings
// later, and those are still found.
TEST_F(KWRegionManagerTest, ASessionsSettingsAreFoundAfterTheFilesHeldNoPair) {
  auto hub = makeHub();
  EXPECT_EQ(hub->managerRegion()->regions(), std::nullopt);
  // A second miss, by now with the files already marked as read, must not stop the later look into
  // the settings.
  EXPECT_EQ(hub->managerRegion()->serverRegion(), std::nullopt);
  settings = {{"kKWServerRegionSetting", "SG"}};
  EXPECT_EQ(hub->managerRegion()->regions(), (KWRegions{"SG", std::nullopt}));
  ASSERT_TRUE(currentFileHolds(KWRegions{"SG", std::nullopt}));
  // The keys go in a callback posted after the read-back, so they may still be there when the file
  // already holds the pair.
  EXPECT_TRUE(runUntil([&] { return settings.empty(); }));
}

TEST_F(KWRegionManagerTest, OlderPlacesMoveToTheAppGroupAndAreClearedOnceItHoldsThePair) {
  struct Case {
    const char* name;
    std::optional<KWRegions> legacyArchive;
    std::optional<std::string> legacyServerFile;
    nlohmann::json legacyKeys;
    std::optional<KWRegions> expected;
  };
  // The cases follow the search order. In the second one all three older places disagree (TH, MY,
  // PH) and the regions file has to win; in the last, JP is unlisted and tw has the wrong case.
  const Case cases[] = {
      {"regions file", KWRegions{"TW", "VN"}, std::nullopt, {}, KWRegions{"TW", "VN"}},
      {"regions file before the others",
       KWRegions{"TH", std::nullopt},
       "MY",
       {{"kKWServerRegionSetting", "PH"}},
       KWRegions{"TH", std::nullopt}},
      {"server region file", std::nullopt, "MY", {}, KWRegions{"MY", std::nullopt}},
      {"server key only",
       std::nullopt,
       std::nullopt,
       {{"kKWServerRegionSetting", "MY"}},
       KWRegions{"MY", std::nullopt}},
      {"both keys",
       std::nullopt,
       std::nullopt,
       {{"kKWServerRegionSetting", "SG"}, {"kKWRegionSettingV2", "ID"}},
       KWRegions{"SG", "ID"}},
      {"unknown codes are not taken",
       std::nullopt,
       "Atlantis",
       {{"kKWServerRegionSetting", "JP"}, {"kKWRegionSettingV2", "tw"}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The app group's file is looked up first, so one left by the previous case would hide the
    // older places of this one.
    std::filesystem::remove_all(platform::appPaths().appGroup());
    auto hub = makeHub();
    const auto archive = legacyFile(KWRegionManager::kLegacyRegionsFile, *hub);
    const auto serverFile = legacyFile(KWRegionManager::kLegacyServerRegionFile, *hub);
    std::filesystem::remove(archive);
    std::filesystem::remove(serverFile);
    if (c.legacyArchive) put(archive, c.legacyArchive->archivedData());
    if (c.legacyServerFile) put(serverFile, *c.legacyServerFile);
    // An empty initializer leaves the JSON value null, but the manager takes settings from an
    // object alone.
    settings = c.legacyKeys.is_null() ? nlohmann::json::object() : c.legacyKeys;
    const nlohmann::json keysBefore = settings;

    EXPECT_EQ(hub->managerRegion()->regions(), c.expected);
    if (!c.expected) {
      runUntilIdle();
      EXPECT_FALSE(std::filesystem::exists(KWSharedCacheLocations::regionsPath()));
      // Nothing was migrated, so even unusable codes must stay where they were.
      EXPECT_EQ(settings, keysBefore);
      continue;
    }
    ASSERT_TRUE(currentFileHolds(*c.expected));
    // Only the place the pair came from is cleared.
    const bool fromArchive = c.legacyArchive.has_value();
    const bool fromServerFile = !fromArchive && c.legacyServerFile.has_value();
    // Waits just when the pair came from the archive; otherwise the second half of the condition
    // is true at once.
    ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(archive) == false || !fromArchive; }));
    if (fromServerFile)
      ASSERT_TRUE(runUntil([&] { return !std::filesystem::exists(serverFile); }));
    else
      EXPECT_EQ(std::filesystem::exists(serverFile), c.legacyServerFile.has_value());
    // The settings are cleared only if neither file supplied the pair; in the TH case the PH key
    // has to survive.
    if (!fromArchive && !fromServerFile)
      EXPECT_TRUE(runUntil([&] { return settings.empty(); }));
    else
      EXPECT_EQ(settings, keysBefore);

    // The next process reads the app group's file.
    auto next = makeHub();
    // A new hub starts with an empty cache, so this answer comes from storage and not from the
    // first manager's memory.
    EXPECT_EQ(next->managerRegion()->regions(), c.expected);
  }
}

TEST_F(KWRegionManagerTest, AnOlderPlaceStaysWhenTheNewFileCannotBeWritten) {
  auto hub = makeHub();
  settings = {{"kKWRegionSettingV2", "PH"}};
  const auto serverFile = legacyFile(KWRegionManager::kLegacyServerRegionFile, *hub);
  put(serverFile, std::string_view("MY"));
  // A directory where the file should go: every write of it fails.
  std::filesystem::create_directories(KWSharedCacheLocations::regionsPath() / "blocked");

  // The server file ranks before the settings, so MY is returned and PH is not read, although the
  // save is going to fail.
  EXPECT_EQ(hub->managerRegion()->regions(), (KWRegions{"MY", std::nullopt}));
  runUntilIdle();
  hub->managerFile()->loadFromFullPath(serverFile);  // waits for the write queue
  // Gives a removal posted by the write's check its turn, so that the checks below would notice
  // it.
  runUntilIdle();
  EXPECT_TRUE(std::filesystem::exists(serverFile));
  EXPECT_EQ(settings, (nlohmann::json{{"kKWRegionSettingV2", "PH"}}));
  // The pair is still in use for the rest of the process.
  EXPECT_EQ(hub->region(), "MY");
}

TEST_F(KWRegionManagerTest, OnlyTheSevenRegionsAreStoredAndOnlyChangesAreAnnounced) {
  auto hub = makeHub();
  // HK is refused although the country table lists it, because it maps to TW and not to itself;
  // "SG " fails on its trailing space.
  for (const char* refused : {"JP", "tw", "HK", "", "SG "}) {
    SCOPED_TRACE(refused);
    hub->manuallySetRegion(refused);
    EXPECT_FALSE(hub->managerRegion()->setServerRegion(refused));
    EXPECT_FALSE(hub->managerRegion()->setUserRegion(refused));
  }
  // Announcements arrive through the main scheduler, so the loop has to run before a count of zero
  // means anything.
  runUntilIdle();
  EXPECT_EQ(counter->changes, 0);
  EXPECT_EQ(hub->managerRegion()->regions(), std::nullopt);

  hub->reloadRegionForServerRegion("FR");  // no region serves it: nothing stored
  // MO is stored as its region, TW. With TW in place the TH call changes nothing, so the three
  // calls make one announcement.
  hub->reloadRegionForServerRegion("MO");
  hub->reloadRegionForServerRegion("TH");  // a stored server region stays
  runUntilIdle();
  EXPECT_EQ(counter->changes, 1);
  EXPECT_EQ(hub->serverRegion(), "TW");

  hub->manuallySetRegion("ID");
  // The repeated choice adds no announcement: the count goes from 1 to 2, not 3.
  hub->manuallySetRegion("ID");
  runUntilIdle();
  EXPECT_EQ(counter->changes, 2);
  // The user's ID now wins over the server's TW, while the saved pair keeps both.
  EXPECT_EQ(hub->region(), "ID");
  ASSERT_TRUE(currentFileHolds(KWRegions{"TW", "ID"}));
}

TEST(KWRegionsArchive, ADamagedOrForeignArchiveGivesNoPair) {
  EXPECT_EQ(KWRegions::fromArchivedData(std::vector<uint8_t>{'{', '1'}), std::nullopt);
  EXPECT_EQ(KWRegions::fromArchivedData(std::vector<uint8_t>{}), std::nullopt);
  // The absent half must come back as absent, not as an empty string.
  const KWRegions pair{"VN", std::nullopt};
  EXPECT_EQ(KWRegions::fromArchivedData(pair.archivedData()), pair);
}

}  // namespace
}  // namespace tolvan
