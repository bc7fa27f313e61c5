// The partner's schedule reply read into one game's schedule: only the
// game of the alias, days in order, channels by title, programmes on the
// partner's clock, and the replies that fail or are skipped.
#include "videochannel/KWZeltScheduleReply.h"

#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"
#include "util/JSONNumberEdgeValues.h"
#include "util/KWErrorUtility.h"
#include "videochannel/KWZeltTestTimes.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;

using testing::utc;

// The id is a number on purpose, so that reading it into a text field is covered too. The alias
// also serves as the title.
json game(const char* alias, json channels) {
  return {{"game_alias", alias},
          {"game_id", 3},
          {"game_icon", "https://img.test/g.png"},
          {"game_title", alias},
          {"channels", std::move(channels)}};
}
// `details` may be empty, which stands for a channel without programmes.
json channel(const char* id, const char* title, json details) {
  return {{"channel_id", id}, {"channel_title", title}, {"details", std::move(details)}};
}

class KWZeltScheduleReplyTest : public platform::testing::PlatformTest {};

TEST_F(KWZeltScheduleReplyTest, OnlyTheAliasGameInDayOrderWithChannelsByTitle) {
  // The reply is out of order on purpose: 1 June stands before 31 May and "Zeta" before "Alpha".
  // The later entries are a day with another game alone, a date that does not exist, a day beyond
  // the clock, an entry without "day" and one without "games".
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
        // Past what the clock holds: no day.
        {{"day", "9999-12-31"},
         {"games", json::array({game("arena", json::array({channel("c1", "Alpha",
                                                                   json::array({{{"time", "20:00"}}}))}))})}},
        {{"games", json::array({game("arena", json::array())})}},
        {{"day", "2026-06-03"}}}}};
  // Naming the zone keeps the expected midnights independent of the device's own.
  auto schedule = kwZeltScheduleFromReply(reply, "arena", "Asia/Singapore");
  ASSERT_TRUE(schedule.ok()) << schedule.error().describe();
  // Singapore is at UTC+8, so its midnight of 1 June is 16:00 UTC on 31 May, and the other two
  // follow the same pattern.
  const auto may31 = utc(2026, 5, 30, 16), june1 = utc(2026, 5, 31, 16), june2 = utc(2026, 6, 1, 16);
  EXPECT_EQ(schedule->sortedDate, (std::vector<platform::WallTime>{may31, june1}));
  ASSERT_TRUE(schedule->game);
  EXPECT_EQ(schedule->game->gameAlias, "arena");
  EXPECT_EQ(schedule->game->gameID, "3");
  // "c1" appears on two days but is one entry, which with "c2" makes two.
  EXPECT_EQ(schedule->channelMap.size(), 2u);
  EXPECT_FALSE(schedule->channelMap.count("x9"));
  EXPECT_EQ(schedule->sortedDateChannelMap.at(june1), (std::vector<std::string>{"c1", "c2"}));
  // A day whose games are all of other aliases keeps an empty list only.
  EXPECT_TRUE(schedule->sortedDateChannelMap.at(june2).empty());
  EXPECT_FALSE(schedule->dateChannelDetailMap.count(june2));

  // Reaching "Final" under 1 June also shows that 20:00 at the partner, 21:00 in Singapore, does
  // not change the day.
  const auto& final = schedule->dateChannelDetailMap.at(june1).at("c2").at(0);
  EXPECT_EQ(final.title, "Final");
  EXPECT_EQ(final.scheduleId, "s3");
  EXPECT_EQ(final.channel->channelTitle, "Zeta");
  EXPECT_EQ(final.channel->game->gameAlias, "arena");
  EXPECT_EQ(final.dateTime, utc(2026, 6, 1, 13));  // 20:00 at UTC+7
  // "Opener" has no time, so it has no start and stays under the day the reply gives.
  EXPECT_FALSE(schedule->dateChannelDetailMap.at(may31).at("c1").at(0).dateTime);
}

TEST_F(KWZeltScheduleReplyTest, ProgrammesStandUnderTheDayOfTheViewersClock) {
  // One programme on the partner's 1 June (UTC+7) at `time`: the day a
  // person in `zone` finds it under, as the midnight of that day.
  struct Case {
    // The time is the partner's, while the zone is the viewer's; the two are converted against
    // each other in each case.
    const char* zone;
    const char* time;
    platform::WallTime viewerDay;
  };
  // The pairs stand on either side of a midnight. For New York, 10:00 at the partner is 03:00 UTC
  // and 23:00 on 31 May, and 11:00 is 04:00 UTC and exactly 00:00, which already belongs to 1
  // June. London and New York are on summer time here, at UTC+1 and UTC-4.
  const Case cases[] = {
      {"Asia/Ho_Chi_Minh", "23:59", utc(2026, 5, 31, 17)},  // 1 June
      {"Asia/Singapore", "22:30", utc(2026, 5, 31, 16)},    // 23:30 on 1 June
      {"Asia/Singapore", "23:30", utc(2026, 6, 1, 16)},     // 00:30 on 2 June
      {"Asia/Tokyo", "22:30", utc(2026, 6, 1, 15)},         // 00:30 on 2 June
      {"Europe/London", "05:00", utc(2026, 5, 30, 23)},     // 23:00 on 31 May
      {"America/New_York", "10:00", utc(2026, 5, 31, 4)},   // 23:00 on 31 May
      {"America/New_York", "11:00", utc(2026, 6, 1, 4)},    // 00:00 on 1 June
  };
  for (const auto& c : cases) {
    // Names the failing zone and time, since the assertions in the loop are shared by the cases.
    SCOPED_TRACE(std::string(c.zone) + " " + c.time);
    // Single elements are wrapped in json::array because a braced list with one element may be
    // taken as that element and not as an array of it.
    const json reply = {
        {"v2",
         {{{"day", "2026-06-01"},
           {"games",
            json::array({game(
                "arena", json::array({channel("c1", "Alpha",
                                              json::array({{{"title", "Show"}, {"time", c.time}}}))}))})}}}}};
    auto schedule = kwZeltScheduleFromReply(reply, "arena", c.zone);
    ASSERT_TRUE(schedule.ok());
    // Comparing the whole list also proves that the reply's own day is not listed when the
    // programme has moved away from it.
    EXPECT_EQ(schedule->sortedDate, std::vector<platform::WallTime>{c.viewerDay});
    ASSERT_TRUE(schedule->dateChannelDetailMap.count(c.viewerDay));
    EXPECT_EQ(schedule->dateChannelDetailMap.at(c.viewerDay).at("c1").at(0).title, "Show");
    EXPECT_EQ(schedule->sortedDateChannelMap.at(c.viewerDay), std::vector<std::string>{"c1"});
  }
  // A show past the viewer's midnight joins the next day's list in time order.
  const json reply = {
      {"v2",
       {{{"day", "2026-06-01"},
         {"games",
          json::array(
              {game("arena", json::array({channel(
                                 "c1", "Alpha", json::array({{{"title", "Late"}, {"time", "23:30"}}}))}))})}},
        {{"day", "2026-06-02"},
         {"games",
          json::array({game(
              "arena",
              json::array(
                  {channel("c1", "Alpha", json::array({{{"title", "Next"}, {"time", "08:00"}}})),
                   channel("c0", "Beta", json::array({{{"title", "Other"}, {"time", "09:00"}}}))}))})}}}}};
  // In Singapore "Late" starts at 00:30 on 2 June and "Next" at 09:00 the same day. They come from
  // different days of the reply but end in one list of channel "c1".
  auto schedule = kwZeltScheduleFromReply(reply, "arena", "Asia/Singapore");
  ASSERT_TRUE(schedule.ok());
  const auto june1 = utc(2026, 5, 31, 16), june2 = utc(2026, 6, 1, 16);
  EXPECT_EQ(schedule->sortedDate, std::vector<platform::WallTime>{june2});  // nothing is left on 1 June
  EXPECT_FALSE(schedule->dateChannelDetailMap.count(june1));
  // 1 June was read as a day of the reply, so its entry exists although its programme moved on.
  EXPECT_TRUE(schedule->sortedDateChannelMap.at(june1).empty());
  const auto& c1 = schedule->dateChannelDetailMap.at(june2).at("c1");
  ASSERT_EQ(c1.size(), 2u);
  EXPECT_EQ(c1[0].title, "Late");
  EXPECT_EQ(c1[1].title, "Next");
  // "Alpha" sorts before "Beta", so "c1" precedes "c0"; ordering by id would give the reverse.
  EXPECT_EQ(schedule->sortedDateChannelMap.at(june2), (std::vector<std::string>{"c1", "c0"}));
}

TEST_F(KWZeltScheduleReplyTest, ChannelIdsFromNumbersOutOfRangeAreNoIds) {
  // Each value is parsed from its JSON text, so the id has the type the parser gives it, as in a
  // real reply.
  for (std::string_view edge : kJSONNumberEdgeValues) {
    SCOPED_TRACE(edge);
    const json id = json::parse(edge);
    const json reply = {
        {"v2", json::array({{{"day", "2026-06-01"},
                             {"games",
                              json::array({game("arena", json::array({{{"channel_id", id},
                                                                       {"channel_title", "T"},
                                                                       {"details", json::array()}}}))})}}})}};
    auto schedule = kwZeltScheduleFromReply(reply, "arena", "Asia/Singapore");
    ASSERT_TRUE(schedule.ok());
    // The channel is kept even when its id reads as empty, and it is found here although it has no
    // programmes.
    ASSERT_EQ(schedule->channelMap.size(), 1u);
    const std::string readId = schedule->channelMap.begin()->first;
    // A text id stays as sent, a whole number in range reads as its digits,
    // and anything else is no id at all (never a cast's garbage).
    const std::string expected = id.is_string() ? id.get<std::string>() : edge == "-1" ? "-1" : "";
    // Of the values that are not text, -1 alone is expected to give digits; it is read by the
    // signed helper after the unsigned one.
    EXPECT_EQ(readId, expected);
  }
}

TEST_F(KWZeltScheduleReplyTest, RepliesThatFailOrAreEmpty) {
  // The error is compared by code with the one nilResultError() makes, since "v2" is what the
  // reader looks for first.
  EXPECT_EQ(kwZeltScheduleFromReply(json{{"v1", json::array()}}, "arena").error().code(),
            KWErrorUtility::nilResultError().code());
  // The title is an object where the game model holds text, so the entry matches the alias but
  // cannot be read as a game.
  auto unreadable = kwZeltScheduleFromReply(
      json{{"v2",
            {{{"day", "2026-06-01"}, {"games", {{{"game_alias", "arena"}, {"game_title", {{"x", 1}}}}}}}}}},
      "arena");
  ASSERT_FALSE(unreadable.ok());
  EXPECT_EQ(unreadable.error().localizedDescription(), "game is unparesable");
  // An empty "v2" is a valid answer: the result succeeds, lists nothing and leaves the game null,
  // so callers must test `game` before using it.
  auto empty = kwZeltScheduleFromReply(json{{"v2", json::array()}}, "arena");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->sortedDate.empty());
  EXPECT_TRUE(empty->channelMap.empty());
  EXPECT_FALSE(empty->game);
}

}  // namespace
}  // namespace tolvan
