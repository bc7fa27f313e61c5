#include "deeplink/KWBannerConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST(KWBannerConfig, ValuesConvertAsTheFilesWriteThem) {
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
  EXPECT_EQ(banners[0].duration, 0);
  EXPECT_EQ(banners[0].startTime, 100.5);
  EXPECT_EQ(banners[1].startTime, 0.0);  // an unreadable text is 1970 itself
  EXPECT_FALSE(banners[1].endTime);
  EXPECT_EQ(banners[0].title, "");
  EXPECT_EQ(banners[0].deeplinkURL, "zub://deeplink?type=tarpo_home");
  EXPECT_TRUE(banners[0].isInWindow(150));
  EXPECT_FALSE(banners[0].isInWindow(200));
  EXPECT_FALSE(banners[0].isInWindow(100.5));
}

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
  EXPECT_FALSE(KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [{"game_ids": [{}]}]})")));
  EXPECT_FALSE(KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [{"game_ids": 7}]})")));
}

TEST(KWBannerConfig, PlatformsAndGames) {
  auto config = KWPopupBannerConfig::fromJSON(json::parse(R"({"popup": [
      {"platform": ["iOS"], "game_ids": ["12", 34]}, {"platform": ["android"]}, {"platform": ["ios", "android"]}]})"));
  ASSERT_TRUE(config);
  const auto& items = config.value().itemArr;
  EXPECT_FALSE(items[0].iOSEnabled());
  EXPECT_FALSE(items[1].iOSEnabled());
  EXPECT_TRUE(items[2].iOSEnabled());
  EXPECT_TRUE(items[0].containsGameID(12));
  EXPECT_TRUE(items[0].containsGameID(34));
  EXPECT_FALSE(items[0].containsGameID(1));
  EXPECT_FALSE(items[2].containsGameID(0));
}

}  // namespace
}  // namespace tolvan
