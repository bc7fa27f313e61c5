/*
 * Runs the settings manager on a test hub signed in as user 42. One manager's saved values are
 * read back through a second one, and files planted on disk bring up the damaged and null cases.
 * The region tests call static methods only and so need neither hub nor fixture.
 */
#include "settings/KWSettingsManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {
namespace {

class KWSettingsManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    hub->setUpSessionWithUserID(42);
  }
  // Each call gives a manager with an empty cache, so what it returns was loaded through the file
  // manager and not left over from an earlier manager's memory.
  std::shared_ptr<KWSettingsManager> make() { return KWManager::make<KWSettingsManager>(*hub); }
  // Builds the path from the root folder and the user's number, so a test can plant a file before
  // a manager looks for it.
  std::filesystem::path userFile(uint64_t user) const {
    return hub->managerFile()->rootPath() / std::to_string(user) / KWSettingsManager::kFileName;
  }
  std::shared_ptr<KWClientStream> hub;
};

TEST_F(KWSettingsManagerTest, ValuesSurviveInTheUsersOwnFileAndTheSharedCopy) {
  auto settings = make();
  EXPECT_TRUE(settings->dictionary().empty());
  EXPECT_TRUE(settings->objectForKeyedSubscript(kAppPreferedLanguageCodeKey).is_null());
  settings->setObject("th", kAppPreferedLanguageCodeKey);
  settings->setObject(3, kKWDefaultTabbarIndexKeyV5);
  settings->setObject(nullptr, kKWServerRegionSetting);  // refused
  settings->save();

  auto again = make();
  EXPECT_EQ(again->stringForKey(kAppPreferedLanguageCodeKey), "th");
  EXPECT_EQ(again->stringForKey(kKWDefaultTabbarIndexKeyV5), std::nullopt);  // not a string
  EXPECT_FALSE(again->dictionary().contains(kKWServerRegionSetting));
  again->removeObjectForKey(kKWDefaultTabbarIndexKeyV5);
  again->save();
  // Writes go through a queue, so the shared copy is polled. The first save's content does not
  // satisfy the check, as it still holds the tab index that was removed before the second save.
  ASSERT_TRUE(runUntil([&] {
    auto shared = platform::readFile(KWSharedCacheLocations::settingsPlistPathForUserID(42));
    return shared && nlohmann::json::parse(*shared, nullptr, false) ==
                         nlohmann::json{{"kAppPreferedLanguageCodeKey", "th"}};
  }));

  // A manager takes its user and path when it is made, so the one built after the switch looks in
  // user 43's folder and finds none of user 42's values.
  hub->setUpSessionWithUserID(43);
  EXPECT_TRUE(make()->dictionary().empty());
}

TEST_F(KWSettingsManagerTest, ADamagedFileIsSetAsideAndNullValuesInItAreSkipped) {
  std::filesystem::create_directories(userFile(42).parent_path());
  // An array that is cut off, so the parse itself fails.
  ASSERT_TRUE(platform::writeFileAtomically(userFile(42), std::string_view("[1,2")).ok());
  auto settings = make();
  EXPECT_TRUE(settings->dictionary().empty());
  EXPECT_TRUE(std::filesystem::exists(userFile(42).string() + ".corrupt"));

  // The damaged file has been moved away, so this is a new one. It stays unseen until
  // reloadSettings() drops the empty object cached above.
  ASSERT_TRUE(platform::writeFileAtomically(userFile(42), std::string_view(R"({"a":null,"b":"x"})")).ok());
  settings->reloadSettings();
  EXPECT_EQ(settings->dictionary(), (nlohmann::json{{"b", "x"}}));
}

TEST(KWSettingsRegions, CountryCodesMapToTheSevenRegionsAndTheirDomains) {
  // HK and MO fold into TW. JP is in no region's list, "sg" has the wrong case and "" is no code,
  // so these three fall back to SG.
  const std::pair<const char*, const char*> regions[] = {
      {"SG", "SG"}, {"MY", "MY"}, {"TW", "TW"}, {"HK", "TW"}, {"MO", "TW"}, {"VN", "VN"},
      {"TH", "TH"}, {"ID", "ID"}, {"PH", "PH"}, {"JP", "SG"}, {"sg", "SG"}, {"", "SG"}};
  for (const auto& [iso, region] : regions)
    EXPECT_EQ(KWSettingsManager::zubCountryCodeForISOCode(iso), region) << iso;
  const std::pair<const char*, const char*> domains[] = {
      {"TH", "in.th"}, {"ID", "co.id"}, {"MY", "my"}, {"SG", "sg"}};
  for (const auto& [region, domain] : domains)
    EXPECT_EQ(KWSettingsManager::domainCodeForZubCountryCode(region), domain) << region;
  EXPECT_TRUE(KWSettingsManager::isZubCountryCode("PH"));
  // HK is a known ISO code but maps to TW and not to itself; "tw" fails on its case.
  EXPECT_FALSE(KWSettingsManager::isZubCountryCode("HK"));
  EXPECT_FALSE(KWSettingsManager::isZubCountryCode("tw"));
}

TEST(KWSettingsRegions, DisplayNamesComeFromPhrasesOrTheLanguageWithEnglishFallbacks) {
  // The last entry is no well-formed language tag, and even so all seven names must come back
  // filled.
  for (const char* language : {"en", "th", "zh-Hant", "not a language"}) {
    SCOPED_TRACE(language);
    const auto names = KWSettingsManager::countryCodeToDisplayName(language);
    ASSERT_EQ(names.size(), 7u);
    // Without a phrase table a phrase reads as its key.
    EXPECT_EQ(names.at("TW"), "ky_text_region_tw_hk_mo");
    EXPECT_EQ(names.at("VN"), "ky_text_region_vn");
    EXPECT_EQ(names.at("TH"), "ky_text_region_th");
    for (const char* code : {"SG", "MY", "ID", "PH"}) EXPECT_FALSE(names.at(code).empty()) << code;
  }
  const auto english = KWSettingsManager::countryCodeToDisplayName("en");
  EXPECT_EQ(english.at("SG"), "Singapore");
  EXPECT_EQ(english.at("PH"), "Philippines");
  // Shows that the language argument reaches the lookup, since the English fallback would give the
  // same word as above.
  EXPECT_NE(KWSettingsManager::countryCodeToDisplayName("th").at("SG"), "Singapore");
}

}  // namespace
}  // namespace tolvan
