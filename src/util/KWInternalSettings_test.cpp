/*
 * Checks the settings class against a dictionary placed in the same suite and key it loads from.
 * Each test stores first and constructs afterwards, because the constructor is what reads the
 * suite. Both tester flags are passed directly to the constructor, and the shared instance is
 * looked at only under the default configuration.
 */
#include "util/KWInternalSettings.h"

#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

class KWInternalSettingsTest : public platform::testing::PlatformTest {
 protected:
  void store(const nlohmann::json& dictionary) {
    platform::UserDefaults::suite(KWInternalSettings::kGroupSuite)
        ->setObject(dictionary, KWInternalSettings::kDictionaryKey);
  }
  // The shared instance outlives a test, so it is dropped here, before the base class tears down;
  // otherwise the next test would get this one's flag and dictionary.
  void TearDown() override {
    KWInternalSettings::resetSharedInstance();
    platform::testing::PlatformTest::TearDown();
  }
};

TEST_F(KWInternalSettingsTest, ShippedConfigurationReadsEveryStoredSwitchAsOffAndIgnoresSetters) {
  store({{"RZISVersionKey", 1},
         {"RZISEnableKey", true},
         {"KWUseTestEnv", true},
         {"KWMobileGameListUseDevKey", 1}});
  KWInternalSettings settings(false);
  EXPECT_FALSE(settings.isEnabled());
  EXPECT_FALSE(settings.imServerUseTest());
  EXPECT_FALSE(settings.isGameListTest());
  settings.setImServerUseTest(true);
  settings.setIsEnabled(true);
  EXPECT_FALSE(settings.imServerUseTest());
  EXPECT_FALSE(settings.isEnabled());
  // The dictionary is still loaded as stored; nothing reads through it.
  EXPECT_EQ(settings.dictionary().value("KWUseTestEnv", false), true);
  // A text no switch could hold, so any write by setObject() would show.
  nlohmann::json out = "kept";
  settings.setObject(out, "KWUseTestEnv");
  EXPECT_EQ(out, "kept");
  // The shared instance of the default configuration is the closed one.
  EXPECT_FALSE(KWInternalSettings::sharedInstance().isTesterConfiguration());
  EXPECT_FALSE(KWInternalSettings::sharedInstance().imServerUseTest());
}

TEST_F(KWInternalSettingsTest, AStoredDictionaryOfAnotherVersionIsReplacedByTheNewOne) {
  // Three ways to miss the version: another number, no version key, and the right digit as a text.
  // Each also stores a switch that is on, to show that nothing of the old dictionary survives.
  for (const nlohmann::json& stored :
       {nlohmann::json{{"RZISVersionKey", 2}, {"KWUseTestEnv", true}}, nlohmann::json{{"KWUseTestEnv", true}},
        nlohmann::json{{"RZISVersionKey", "1"}, {"KWUseTestEnv", true}}}) {
    store(stored);
    KWInternalSettings settings(true);
    EXPECT_EQ(settings.dictionary(), (nlohmann::json{{"RZISEnableKey", false}, {"RZISVersionKey", 1}}))
        << stored.dump();
    EXPECT_FALSE(settings.imServerUseTest());
  }
}

TEST_F(KWInternalSettingsTest, TesterConfigurationKeepsAndSavesItsSwitches) {
  store({{"RZISVersionKey", 1}, {"KWShowUserID", true}});
  KWInternalSettings settings(true);
  EXPECT_TRUE(settings.showUserID());
  settings.setGamesListUseDev(true);
  EXPECT_TRUE(settings.isGameListTest());
  // isGameListTest() is true if either of two switches is on; this shows that the list switch
  // alone did it.
  EXPECT_FALSE(settings.imServerUseTest());
  nlohmann::json out = "kept";
  settings.setObject(out, "KWMobileGameListUseDevKey");
  EXPECT_EQ(out, true);
  settings.saveDictionary();
  // A second instance has only the suite to read from, so this passes only if saveDictionary()
  // wrote the switch.
  EXPECT_TRUE(KWInternalSettings(true).gamesListUseDev());
  settings.removeSettingForKey("KWShowUserID");
  EXPECT_FALSE(settings.showUserID());
}

}  // namespace
}  // namespace tolvan
