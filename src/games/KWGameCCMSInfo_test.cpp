// The content info maps both ways: the script gets back the JSON it came
// as, with the keys only others read (a feature's banner) unchanged.
#include "games/KWGameCCMSInfo.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

using nlohmann::json;

TEST(KWGameCCMSInfoTest, KeysTheModelDoesNotReadGoBackAsTheyCame) {
  const json document = {
      {"games",
       {{{"gameID", 7},
         {"netErrorImage", "https://cdn.example/7/error.png"},
         {"tournamentBanner", "https://cdn.example/7/banner.png"},
         {"extra", {{"nested", {1, 2}}}},
         {"portals", {{{"theme", "dark"}, {"configURL", "https://cdn.example/7/dark.json"}}}}},
        {{"gameID", 8}, {"portals", json::array()}}}}};
  auto info = KWGameCCMSInfo::fromJSON(document);
  ASSERT_TRUE(info) << info.error().describe();
  ASSERT_EQ(info->games.size(), 2u);
  EXPECT_EQ(info->games[0].netErrorImage->absoluteString(), "https://cdn.example/7/error.png");
  EXPECT_EQ(info->games[0].otherFields.size(), 2u);
  EXPECT_TRUE(info->games[1].otherFields.empty());
  EXPECT_EQ(info->toJSON(), document);
  // The archive keeps them too (its JSON is the same), and equal infos compare equal.
  auto again = KWGameCCMSInfo::fromJSON(info->toJSON());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *info);

  // A field the model reads still spoils the info when it does not map.
  EXPECT_FALSE(KWGameCCMSInfo::fromJSON({{"games", {{{"gameID", "x"}, {"tournamentBanner", 3}}}}}));
}

}  // namespace
}  // namespace tolvan
