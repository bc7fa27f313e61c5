/*
 * Feeds literal JSON to the two fromJSON mappers and checks what comes out: the converted fields,
 * then the answers that the mapped items give about window, platform and game. The cases separate
 * three outcomes for a value: it converts, it counts as absent and leaves the default, or it
 * spoils the whole file. A change to the mapping rules should keep each value on its side of these
 * lines.
 */
#include "deeplink/KWBannerConfig.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "util/JSONNumberEdgeValues.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST(KWBannerConfig, ValuesConvertAsTheFilesWriteThem) {
  // The two items mix the accepted forms: numbers as texts or plain, an empty text, a null, and
  // keys left out. The number 1 also counts as true for "enabled".
  auto config = KWFullBannerConfig::fromJSON(json::parse(R"({"enabled": 1, "banners": [
      {"banner": "https://c.example/a.png", "cool_down": "600", "duration": "", "start_time": "100.5",
       "end_time": 200, "platform": ["ios"], "native_url": "zub://deeplink?type=tarpo_home", "title": null},
      {"banner": "https://c.example/b.png", "cool_down": 600, "start_time": "soon"}]})"));
  ASSERT_TRUE(config);
  const auto& banners = config.value().banners;
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_TRUE(config.value().enabled);
  EXPECT_EQ(banners[0].cooldown, 600);
  EXPECT_EQ(banners[1].cooldown, 600);
  // An empty duration text does not reject the file; the field stays at 0.
  EXPECT_EQ(banners[0].duration, 0);
  EXPECT_EQ(banners[0].startTime, 100.5);
  EXPECT_EQ(banners[1].startTime, 0.0);  // an unreadable text is 1970 itself
  EXPECT_FALSE(banners[1].endTime);
  EXPECT_EQ(banners[0].title, "");
  EXPECT_EQ(banners[0].deeplinkURL, "zub://deeplink?type=tarpo_home");
  EXPECT_TRUE(banners[0].isInWindow(150));
  // The window of this item runs from 100.5 to 200 with both ends excluded, so 150 is inside while
  // 200 and 100.5 are not.
  EXPECT_FALSE(banners[0].isInWindow(200));
  EXPECT_FALSE(banners[0].isInWindow(100.5));
}

// Each text holds one value of a wrong kind, and in the first the bad item follows a good one, so
// a mapper that kept the items read so far would fail here.
TEST(KWBannerConfig, OneBadValueRejectsTheWholeFile) {
  for (const char* text : {
           R"({"banners": [{"banner": "a"}, {"cool_down": "ten"}]})",
           R"({"banners": [{"start_time": true}]})",
           R"({"banners": [{"end_time": {}}]})",
           R"({"banners": [{"banner": 5}]})",
           R"({"banners": [{"platform": "ios"}]})",
           R"({"banners": [7]})",
           R"({"enabled": "yes"})",
           R"({"banners": {}})",
           R"([])",
       }) {
    auto config = KWFullBannerConfig::fromJSON(json::parse(text));
    ASSERT_FALSE(config) << text;
    EXPECT_EQ(config.error().domain(), kKWClientErrorDomain) << text;
    EXPECT_EQ(config.error().code(), 2) << text;
  }
  // The pop-up file keeps the same rule inside its id list: an object as an id, or a bare number
  // in place of the list, rejects it.
  EXPECT_FALSE(KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [{"game_ids": [{}]}]})")));
  EXPECT_FALSE(KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [{"game_ids": 7}]})")));
}

// A number no 32-bit count or game id holds is absent: the count keeps its
// value as for a missing key, the id is left out; neither is clamped.
TEST(KWBannerConfig, NumbersOutOfRangeAreAbsentNotClamped) {
  for (std::string_view edge : kJSONNumberEdgeValues) {
    if (edge == "-1") continue;  // a value these signed fields hold
    const std::string e(edge);
    // The edge value is pasted in as JSON text, so the parser meets it as a file would write it.
    // The duration of 4 beside it shows that the rest of the item still maps.
    auto full = KWFullBannerConfig::fromJSON(
        json::parse(R"({"banners": [{"banner": "a", "cool_down": )" + e + R"(, "duration": 4}]})"));
    ASSERT_TRUE(full) << edge;
    EXPECT_EQ(full.value().banners.at(0).cooldown, 0) << edge;
    EXPECT_EQ(full.value().banners.at(0).duration, 4) << edge;
    auto popup =
        KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [{"game_ids": [)" + e + R"(, 34]}]})"));
    ASSERT_TRUE(popup) << edge;
    const auto& ids = popup.value().itemArr.at(0).gameIDs;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "34"), 1) << edge;
    // 2147483647 is the largest signed 32-bit value, the result a clamping conversion would give
    // for a number that is too large.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "2147483647"), 0) << edge;
  }
  // A text with a fraction counts as absent, unlike "ten" above, which rejects the file.
  auto text = KWFullBannerConfig::fromJSON(json::parse(R"({"banners": [{"cool_down": "2.5"}]})"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text.value().banners.at(0).cooldown, 0);
}

TEST(KWBannerConfig, PlatformsAndGames) {
  auto config = KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [
      {"platform": ["iOS"], "game_ids": ["12", 34]}, {"platform": ["android"]}, {"platform": ["ios", "android"]}]})"));
  ASSERT_TRUE(config);
  const auto& items = config.value().itemArr;
  // The comparison is case-sensitive, so "iOS" does not count as "ios".
  EXPECT_FALSE(items[0].iOSEnabled());
  EXPECT_FALSE(items[1].iOSEnabled());
  EXPECT_TRUE(items[2].iOSEnabled());
  EXPECT_TRUE(items[0].containsGameID(12));
  EXPECT_TRUE(items[0].containsGameID(34));
  EXPECT_FALSE(items[0].containsGameID(1));
  // This item has no game_ids; a missing list matches no game, not even id 0.
  EXPECT_FALSE(items[2].containsGameID(0));
}

}  // namespace
}  // namespace tolvan
