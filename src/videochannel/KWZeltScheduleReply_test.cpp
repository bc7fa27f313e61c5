// The partner's schedule reply read into one game's schedule: only the
// game of the alias, days in order, channels by title, programmes on the
// partner's clock, and the replies that fail or are skipped.
#include "videochannel/KWZeltScheduleReply.h"

#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"
#include "util/KWErrorUtility.h"
#include "videochannel/KWZeltTestTimes.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;

using testing::utc;

json game(const char* alias, json channels) {
  return {{"game_alias", alias},
          {"game_id", 3},
          {"game_icon", "https://img.test/g.png"},
          {"game_title", alias},
          {"channels", std::move(channels)}};
}
json channel(const char* id, const char* title, json details) {
  return {{"channel_id", id}, {"channel_title", title}, {"details", std::move(details)}};
}

class KWZeltScheduleReplyTest : public platform::testing::PlatformTest {};

TEST_F(KWZeltScheduleReplyTest, OnlyTheAliasGameInDayOrderWithChannelsByTitle) {
  const json reply = {
      {"v2",
       {{{"day", "2026-06-01"},
         {"games",
          {game("arena",
                {channel("c2", "Zeta",
                         json::array({{{"title", "Final"}, {"schedule_id", "s3"}, {"time", "20:00"}}})),
                 channel("c1", "Alpha", json::array({{{"title", "Semi"}, {"time", "18:00"}}}))}),
           game("other", json::array({channel("x9", "Elsewhere",
                                              json::array({{{"title", "Other"}, {"time", "10:00"}}}))}))}}},
        {{"day", "2026-05-31"},
         {"games", json::array({game("arena", json::array({channel(
                                                  "c1", "Alpha", json::array({{{"title", "Opener"}}}))}))})}},
        {{"day", "2026-06-02"}, {"games", json::array({game("other", json::array())})}},
        {{"day", "2026-02-30"}, {"games", json::array({game("arena", json::array())})}},
        {{"games", json::array({game("arena", json::array())})}},
        {{"day", "2026-06-03"}}}}};
  auto schedule = kwZeltScheduleFromReply(reply, "arena", "Asia/Singapore");
  ASSERT_TRUE(schedule.ok()) << schedule.error().describe();
  const auto may31 = utc(2026, 5, 30, 16), june1 = utc(2026, 5, 31, 16), june2 = utc(2026, 6, 1, 16);
  EXPECT_EQ(schedule->sortedDate, (std::vector<platform::WallTime>{may31, june1}));
  ASSERT_TRUE(schedule->game);
  EXPECT_EQ(schedule->game->gameAlias, "arena");
  EXPECT_EQ(schedule->game->gameID, "3");
  EXPECT_EQ(schedule->channelMap.size(), 2u);
  EXPECT_FALSE(schedule->channelMap.count("x9"));
  EXPECT_EQ(schedule->sortedDateChannelMap.at(june1), (std::vector<std::string>{"c1", "c2"}));
  // A day whose games are all of other aliases keeps an empty list only.
  EXPECT_TRUE(schedule->sortedDateChannelMap.at(june2).empty());
  EXPECT_FALSE(schedule->dateChannelDetailMap.count(june2));

  const auto& final = schedule->dateChannelDetailMap.at(june1).at("c2").at(0);
  EXPECT_EQ(final.title, "Final");
  EXPECT_EQ(final.scheduleId, "s3");
  EXPECT_EQ(final.channel->channelTitle, "Zeta");
  EXPECT_EQ(final.channel->game->gameAlias, "arena");
  EXPECT_EQ(final.dateTime, utc(2026, 6, 1, 13));  // 20:00 at UTC+7
  EXPECT_FALSE(schedule->dateChannelDetailMap.at(may31).at("c1").at(0).dateTime);
}

TEST_F(KWZeltScheduleReplyTest, RepliesThatFailOrAreEmpty) {
  EXPECT_EQ(kwZeltScheduleFromReply(json{{"v1", json::array()}}, "arena").error().code(),
            KWErrorUtility::nilResultError().code());
  auto unreadable = kwZeltScheduleFromReply(
      json{{"v2",
            {{{"day", "2026-06-01"}, {"games", {{{"game_alias", "arena"}, {"game_title", {{"x", 1}}}}}}}}}},
      "arena");
  ASSERT_FALSE(unreadable.ok());
  EXPECT_EQ(unreadable.error().localizedDescription(), "game is unparesable");
  auto empty = kwZeltScheduleFromReply(json{{"v2", json::array()}}, "arena");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->sortedDate.empty());
  EXPECT_TRUE(empty->channelMap.empty());
  EXPECT_FALSE(empty->game);
}

}  // namespace
}  // namespace tolvan
