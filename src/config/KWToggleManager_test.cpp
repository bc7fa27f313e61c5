// Feature toggles against the devserver's CDN: the region rules, the first
// question before anything is stored, files of the wrong shape leaving the
// toggles in force, and the separate copy of the test environment.
#include "config/KWToggleManager.h"

#include <gtest/gtest.h>

#include "config/KWConfigTestFixture.h"
#include "rx/SignalTesting.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
// Each environment has its own path, so the server counts their requests separately.
constexpr const char* kLive = "/zub/toggles/ios.json";
constexpr const char* kTest = "/zub_dev/toggles/ios.json";

class KWToggleManagerTest : public testing::KWConfigTest {
 protected:
  void SetUp() override {
    KWConfigTest::SetUp();
    // Built after the base fixture, which provides the hub, and released before it in TearDown.
    toggles_ = KWManager::make<KWToggleManager>(*hub_);
  }
  void TearDown() override {
    toggles_.reset();
    KWConfigTest::TearDown();
  }
  // What becoming active does, waited for until the answer (stored or not) has come.
  void refresh() {
    // The outcome is ignored on purpose: the tests also call this for downloads that fail, and
    // then look at the toggles.
    rx::testing::wait(toggles_->cache_objectWithOptions(toggles_->cacheOptionForCurrentEnv()));
  }
  std::shared_ptr<KWToggleManager> toggles_;
};

// "broken" has a text where a flag belongs, so its entry is left out and it reads as off, just
// like "missing", which is not in the file.
TEST_F(KWToggleManagerTest, RegionRules) {
  files_->setFile(kLive, {{"toggles",
                           {{"off", {{"enable_all_regions", false}}},
                            {"all", {{"enable_all_regions", true}, {"enabled_regions", {"VN"}}}},
                            {"listed", {{"enabled_regions", {"sg", "MY"}}}},
                            {"broken", {{"enable_all_regions", "yes"}}}}}});
  // Nothing stored yet: the first question answers NO and starts the download.
  EXPECT_FALSE(toggles_->isFeatureActive("all"));
  // Each pass asks again, and the answer turns to true once the download is stored.
  ASSERT_TRUE(runUntil([&] { return toggles_->isFeatureActive("all"); }));

  struct Case {
    std::string region, feature;
    bool active;
  } cases[] = {
      {"SG", "off", false},   {"SG", "all", true},     {"SG", "listed", false},  // "sg" is not "SG"
      {"MY", "listed", true}, {"MY", "broken", false}, {"MY", "missing", false},
  };
  for (const auto& c : cases) {
    // The region is looked up at each question and is not stored with the toggles, so the one copy
    // serves both "SG" and "MY".
    hub_->manuallySetRegion(c.region);
    // Stops the test if the region did not take effect; the cases below would otherwise check the
    // wrong one.
    ASSERT_EQ(hub_->region(), c.region);
    EXPECT_EQ(toggles_->isFeatureActive(c.feature), c.active) << c.region << " " << c.feature;
  }
}

// Starts from a toggle that is on, so losing the stored copy would show as off.
TEST_F(KWToggleManagerTest, AFileOfTheWrongShapeOrAFailedDownloadKeepsTheTogglesInForce) {
  files_->setFile(kLive, {{"toggles", {{kToggleForumVideo, {{"enable_all_regions", true}}}}}});
  refresh();
  ASSERT_TRUE(toggles_->isFeatureActive(kToggleForumVideo));

  // An array, a "toggles" that is an array, and an object without "toggles": each is valid JSON of
  // the wrong shape.
  for (const json& wrong : {json::array({1, 2}), json{{"toggles", json::array()}}, json{{"other", 1}}}) {
    files_->setFile(kLive, wrong);
    // Moves past the 300 s limit so the wrong body is really fetched; a younger copy would answer
    // without looking at it.
    advance(301s);
    refresh();
    EXPECT_TRUE(toggles_->isFeatureActive(kToggleForumVideo)) << wrong.dump();
  }
  files_->setVariant(kLive, devserver::ContentFiles::Variant::Malformed);
  advance(301s);
  refresh();
  EXPECT_TRUE(toggles_->isFeatureActive(kToggleForumVideo));

  // Within 300 s of the last stored copy nothing is fetched.
  files_->setFile(kLive, {{"toggles", json::object()}});
  // An empty "toggles" object has the right shape, unlike the empty array above, so it replaces
  // the stored copy and the feature goes off.
  advance(301s);
  refresh();
  EXPECT_FALSE(toggles_->isFeatureActive(kToggleForumVideo));
  const size_t count = files_->requestCount(kLive);
  // The copy was stored just now, so at 299 s becoming active must not add a request.
  advance(299s);
  toggles_->didBecomeActive(nullptr);
  // Lets a request made by mistake arrive before the count is compared.
  runUntilIdle();
  EXPECT_EQ(files_->requestCount(kLive), count);
}

// The two files disagree on "f", on in the live one and off in the test one, so the answer shows
// which copy is used.
TEST_F(KWToggleManagerTest, TheTestEnvironmentHasItsOwnFileAndCopy) {
  files_->setFile(kLive, {{"toggles", {{"f", {{"enable_all_regions", true}}}}}});
  files_->setFile(kTest, {{"toggles", {{"f", {{"enable_all_regions", false}}}}}});
  refresh();
  ASSERT_TRUE(toggles_->isFeatureActive("f"));

  // The switch is read from the shared settings, so the existing manager moves to the other
  // environment without being rebuilt.
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  KWInternalSettings::sharedInstance().setImServerUseTest(true);
  EXPECT_EQ(toggles_->storePathForCurrentEnv(), "com.tolvan.quorvalen.toggleFeature.dev.v2");
  EXPECT_EQ(toggles_->urlForCurrentEnv()->path(), kTest);
  EXPECT_FALSE(toggles_->isFeatureActive("f"));  // nothing stored for it yet
  refresh();
  // The question above has already started a download. A count of one shows that the refresh did
  // not fetch the file a second time.
  EXPECT_EQ(files_->requestCount(kTest), 1u);
  EXPECT_FALSE(toggles_->isFeatureActive("f"));

  // Back to the live environment: its copy was left alone, so "f" is on again without a new wait.
  // The reset also keeps the switch from reaching later tests, since the instance is shared.
  KWInternalSettings::resetSharedInstance();
  EXPECT_TRUE(toggles_->isFeatureActive("f"));
}

// Runs without the fixture, as the mapping needs neither hub nor server. The number 1 is accepted
// as a flag, while one region that is not a text costs the whole entry, "SG" included.
TEST(KWToggleFeature, TheMappingReadsEachEntryAndLeavesOutWhatItRefuses) {
  auto mapped = KWToggleFeature::fromJSON({{"toggles",
                                            {{"all", {{"enable_all_regions", true}}},
                                             {"number", {{"enable_all_regions", 1}}},
                                             {"listed", {{"enabled_regions", {"SG", "MY"}}}},
                                             {"notAnObject", 5},
                                             {"regionsNotAList", {{"enabled_regions", "SG"}}},
                                             {"regionNotAText", {{"enabled_regions", {"SG", {{"x", 1}}}}}},
                                             {"flagNotAFlag", {{"enable_all_regions", "yes"}}}}}});
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<KWToggleFeature>>(mapped));
  const auto& toggles = *std::get<std::shared_ptr<KWToggleFeature>>(mapped);
  std::vector<std::string> keys;
  // Joins the map's key with the item's `feature` to show that both agree. The map is sorted, so
  // the expected list is alphabetical and not in file order.
  for (const auto& [key, item] : toggles.toggleMap()) keys.push_back(key + "=" + item.feature);
  EXPECT_EQ(keys, (std::vector<std::string>{"all=all", "listed=listed", "number=number"}));
  EXPECT_TRUE(toggles.toggleMap().at("number").enableAllRegions);
  EXPECT_EQ(toggles.toggleMap().at("listed").enabledRegions, (std::vector<std::string>{"SG", "MY"}));
  // Written back as the file writes it, and read again to the same toggles.
  auto again = KWToggleFeature::fromJSON({{"toggles", toggles.jsonDictionary()}});
  // Compares the written form, so a member lost on the way out or back in would show.
  EXPECT_EQ(std::get<std::shared_ptr<KWToggleFeature>>(again)->jsonDictionary(), toggles.jsonDictionary());

  for (const json& wrong :
       {json::array({1}), json{{"other", 1}}, json{{"toggles", json::array()}}, json{{"toggles", nullptr}}}) {
    // A null "toggles" is refused like a missing one; neither is read as an empty set of toggles.
    auto refused = KWToggleFeature::fromJSON(wrong);
    EXPECT_TRUE(std::holds_alternative<platform::Error>(refused)) << wrong.dump();
  }
}

}  // namespace
}  // namespace tolvan
