/*
 * Checks record mapping, validation, merging and the choice of portal on JSON built in memory. The
 * mapping and merge tests start from one small valid record and add, replace or erase keys, so the
 * outcome depends on the changed keys. Two tests walk tables of cases and print the input of a
 * case that fails. The last test covers helpers beside the records: session parameters and secure
 * addresses.
 */
#include "games/KWGameObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/KWGameWebParams.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Holds the five keys that the full record lists in kRequiredKeys, so when a test patches one of
// them, a failure comes from that patch.
json fullRecordOf(uint32_t id, const std::string& name) {
  return {{"app_id", id},
          {"name", name},
          {"icon_url", "https://cdn.tolvan.test/" + std::to_string(id) + ".png"},
          {"client_type", 1},
          {"recommended", false}};
}

TEST(KWGameObjectTest, KeysMapToTheirFieldsAndTimesImagesAndFlagsReadAsTheServiceMeansThem) {
  json record = fullRecordOf(7, "Puzzle Night");
  record.update({{"detail_page_url", "https://games.tolvan.test/7"},
                 {"detail_info_url", "zub://deeplink?type=forum"},
                 {"flag", 6},
                 {"description", "Long text"},
                 {"bg_image", " https://cdn.tolvan.test/bg.png "},
                 {"update_time", 1700000000.75},
                 {"images", {"https://cdn.tolvan.test/a b.png"}},
                 {"category_id", "12"},
                 {"package_size", ""},
                 {"unknown_key", "ignored"}});
  auto game = KWGameObject::gameObjectWithJSONDictionary(record);
  // Has to stop the test on failure, because the lines below dereference the result.
  ASSERT_TRUE(game) << game.error().describe();
  EXPECT_EQ(game->gameID, 7u);
  EXPECT_EQ(game->homeURL->absoluteString(), "https://games.tolvan.test/7");
  EXPECT_EQ(game->menuURL->scheme(), "zub");
  EXPECT_EQ(game->details, "Long text");
  EXPECT_EQ(game->backgroundImageURL->absoluteString(), "https://cdn.tolvan.test/bg.png");
  EXPECT_EQ(game->updateTime, platform::WallTime(std::chrono::seconds(1700000000)));
  EXPECT_EQ(game->images, std::vector<std::string>{"https://cdn.tolvan.test/a%20b.png"});
  // The record sends the category as the text "12", which must arrive as a number.
  EXPECT_EQ(game->categoryID, 12);
  EXPECT_EQ(game->packageSize, 0.0);
  // The record's flag is 6, binary 110: bit 0 is clear, while bits 1 and 2 are set.
  EXPECT_FALSE(game->isRecommended());
  EXPECT_TRUE(game->isNew());
  EXPECT_TRUE(game->isHot());
  // The time now comes as text and is one second later than before, so the earlier value could not
  // pass here.
  record["update_time"] = "1700000001";
  EXPECT_EQ(KWGameObject::gameObjectWithJSONDictionary(record)->updateTime,
            platform::WallTime(std::chrono::seconds(1700000001)));
}

TEST(KWGameObjectTest, ARecordWithoutIdOrNameOrWithAnIdOutOfRangeIsNoRecord) {
  // The id 4294967296 is 2^32, one more than uint32_t holds. Wrapped, it would become 0 and -1
  // would become 4294967295, so both must fail during mapping.
  const struct {
    json patch;
    const char* reason;  // null: any mapping error
  } cases[] = {
      {{{"app_id", 0}}, "Expected app_id"},   {{{"name", ""}}, "Expected game name"},
      {{{"app_id", 4294967296ull}}, nullptr}, {{{"app_id", -1}}, nullptr},
      {{{"app_id", 7.5}}, nullptr},           {{{"icon_url", "not a url"}}, nullptr},
      {{{"category_id", "twelve"}}, nullptr},
  };
  for (const auto& c : cases) {
    json record = fullRecordOf(7, "Puzzle Night");
    record.update(c.patch);
    auto game = KWGameObject::gameObjectWithJSONDictionary(record);
    ASSERT_FALSE(game) << c.patch.dump();
    if (c.reason) {
      EXPECT_EQ(game.error().userInfo().value(kKWLocalizedFailureReasonKey, ""), c.reason) << c.patch.dump();
    }
  }
  // Erasing the key tests true absence, which the table does not: its rows replace or add values.
  json nameless = fullRecordOf(7, "x");
  nameless.erase("name");
  EXPECT_FALSE(KWGameLiteObject::gameObjectWithJSONDictionary(nameless));
}

TEST(KWGameObjectTest, AMergeChangesOnlyTheFieldsWhoseKeysItHolds) {
  json record = fullRecordOf(7, "Puzzle Night");
  record["description"] = "Kept";
  record["scheme"] = "puzzlenight://";
  auto game = *KWGameObject::gameObjectWithJSONDictionary(record);
  // The call returns an optional error, so false here means that the merge succeeded.
  EXPECT_FALSE(game.updatedGameObjectWithJSONDictionary({{"app_id", 7}, {"name", "Puzzle Night 2"}}));
  EXPECT_EQ(game.name, "Puzzle Night 2");
  EXPECT_EQ(game.details, "Kept");
  EXPECT_EQ(game.scheme, "puzzlenight://");
  // A dictionary that does not map changes nothing.
  EXPECT_TRUE(game.updatedGameObjectWithJSONDictionary({{"app_id", 7}, {"name", "X"}, {"icon_url", 5}}));
  // The name "X" in that dictionary is valid by itself and only the icon fails, so the old name
  // shows that no part of a failed merge is kept.
  EXPECT_EQ(game.name, "Puzzle Night 2");
}

TEST(KWGameObjectTest, ThePortalTypeFollowsConfigurationMenuLinkAndDetailPage) {
  // The first row has a web menu link yet expects 0, so a configuration wins over the links. The
  // capital TOLVAN row shows that the app's own schemes match in either case.
  const struct {
    bool configured;
    const char* menu;
    const char* home;
    int type;
  } cases[] = {
      {true, "https://games.tolvan.test/menu", nullptr, 0},
      {false, "zub://deeplink?type=forum", "https://games.tolvan.test/7", 2},
      {false, "TOLVAN://x", nullptr, 2},
      {false, "https://games.tolvan.test/menu", nullptr, 1},
      {false, "ftp://games.tolvan.test/menu", "https://games.tolvan.test/7", 3},
      {false, nullptr, nullptr, 4},
  };
  for (const auto& c : cases) {
    KWGameObject game;
    // A null entry leaves the URL unset instead of parsing it.
    if (c.menu) game.menuURL = platform::URL::parse(c.menu);
    if (c.home) game.homeURL = platform::URL::parse(c.home);
    EXPECT_EQ(game.portalType(c.configured), c.type) << (c.menu ? c.menu : "-");
  }
  KWGameObject named;
  named.gameID = 7;
  named.name = "Puzzle Night";
  // No icon was set, so the iconURL key must be absent, not null.
  EXPECT_EQ(named.RCTJSON(), (json{{"gameID", 7}, {"name", "Puzzle Night"}}));
}

TEST(KWGameObjectTest, UserRequestsSendTheSessionKeyOnlyWhenThereIsOneAndNeverAnAppID) {
  EXPECT_EQ(KWWebGameRequestParams(std::string()).params(), json::object());
  EXPECT_EQ(KWWebGameRequestParams(std::string("k")).params(), (json{{"session_key", "k"}}));
  // The two addresses differ in their scheme alone, so https decides the result.
  EXPECT_TRUE(kwSecureURL("https://api.tolvan.test/api/", "user/x"));
  EXPECT_FALSE(kwSecureURL("http://api.tolvan.test/api/", "user/x"));
}

}  // namespace
}  // namespace tolvan
