// Schedule reminders as records: built from a programme, their payload read
// back to the same moment, and the per-user map (apart per user, started
// ones dropped, unreadable entries skipped).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "videochannel/KWZeltReminderMap.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;

// Key and start second are the parameters; the other values are fixed, so two records differ in
// those two alone.
KWZeltScheduleNotification reminder(const std::string& key, int64_t secs) {
  return {platform::WallTime(seconds(secs)), "Final", key, "aov", "c1"};
}

TEST(KWZeltReminderRecordTest, FromAProgrammeAndBackThroughItsPayload) {
  auto game = std::make_shared<KWZeltGame>();
  game->gameAlias = "aov";
  auto channel = std::make_shared<KWZeltScheduleChannel>(KWZeltScheduleChannel{game, "c1", "One"});
  KWZeltScheduleDetail detail;
  // The day is 2026-05-31 00:00 UTC and the viewer is on UTC, so the date is 31 May. 23:30 on the
  // partner's clock (UTC+7) is then 16:30 UTC, or 1780245000.
  detail.updateWithDate(platform::WallTime(seconds(1780185600)), channel,
                        json{{"title", "Final"}, {"schedule_id", "s1"}, {"time", "23:30"}}, "UTC");
  auto r = kwZeltScheduleNotificationWithDetail(detail, "VN");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->date, *detail.dateTime);
  // The key works out as "VN.c1.2026-05-31 16:30:00 +0000".
  EXPECT_EQ(r->scheduleKey, *detail.keyForSchedule("VN"));
  EXPECT_EQ(r->gameAlias, "aov");
  EXPECT_EQ(r->channelID, "c1");

  auto payload = r->payload();
  EXPECT_EQ(payload["data"]["type"], "kesklive");
  EXPECT_TRUE(payload["data"]["data"]["date"].is_number_float());
  // Going through dumped text checks the format as it would be stored or sent, not just the json
  // value in memory. A whole second this size is exact in a double, so the dates can be compared
  // for equality.
  auto back = KWZeltScheduleNotification::fromPayload(json::parse(payload.dump()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->date, r->date);
  EXPECT_EQ(back->scheduleKey, r->scheduleKey);

  // A default detail has no dateTime, hence no key and no record.
  KWZeltScheduleDetail noStart;
  EXPECT_FALSE(kwZeltScheduleNotificationWithDetail(noStart, "VN"));
}

TEST(KWZeltReminderRecordTest, OtherPayloadsAreNotReminders) {
  // The cases fail one step later each time: not an object, "data" not an object, a good reminder
  // under another type, no inner reminder, an inner reminder without a date, and one whose date is
  // not a number.
  const std::vector<json> payloads = {
      json(),
      json::array(),
      json{{"data", "x"}},
      json{{"data", {{"type", "chat"}, {"data", reminder("k", 1).toJSON()}}}},
      json{{"data", {{"type", "kesklive"}}}},
      json{{"data", {{"type", "kesklive"}, {"data", {{"scheduleKey", "k"}}}}}},
      json{{"data", {{"type", "kesklive"}, {"data", {{"scheduleKey", "k"}, {"date", "soon"}}}}}}};
  for (const auto& p : payloads) EXPECT_FALSE(KWZeltScheduleNotification::fromPayload(p)) << p.dump();
  // A date sent as digits in text must give the same moment as the number would.
  auto text = KWZeltScheduleNotification::fromJSON(json{{"scheduleKey", "k"}, {"date", "1780245000"}});
  ASSERT_TRUE(text);
  EXPECT_EQ(text->date, platform::WallTime(seconds(1780245000)));
}

TEST(KWZeltReminderRecordTest, EachUserKeepsTheirOwnAndStartedOnesGo) {
  KWZeltReminderMap map;
  map.put(1, reminder("a", 100));
  map.put(1, reminder("b", 300));
  map.put(2, reminder("a", 200));
  EXPECT_TRUE(map.contains(1, "b"));
  EXPECT_FALSE(map.contains(2, "b"));
  EXPECT_TRUE(map.remove(2, "a"));
  // The second removal finds the user but no longer the key, so it reports false.
  EXPECT_FALSE(map.remove(2, "a"));
  ASSERT_TRUE(map.remindersOf(2));  // an emptied user stays until the next drop

  // At this point user 2 is written as an empty object, which the reader turns into no user at
  // all.
  auto copy = KWZeltReminderMap::fromJSON(json::parse(map.toJSON().dump()));
  EXPECT_EQ(copy.toJSON()["1"], map.toJSON()["1"]);
  EXPECT_FALSE(copy.remindersOf(2));  // a user without reminders is not kept

  // User 1 loses "a" at 100 and keeps "b" at 300, while user 2, emptied above, is erased in the
  // same pass.
  EXPECT_TRUE(map.dropStarted(platform::WallTime(seconds(100))));  // due now counts as started
  EXPECT_FALSE(map.contains(1, "a"));
  EXPECT_TRUE(map.contains(1, "b"));
  EXPECT_FALSE(map.remindersOf(2));
  // Nothing due is left, so a second drop at the same moment reports no removal.
  EXPECT_FALSE(map.dropStarted(platform::WallTime(seconds(100))));

  // "x" is read because its record carries the same key; "y" holds a record keyed "other" and is
  // refused. "nope" is not a number and the value of "8" is not an object, so user 7 alone
  // remains.
  auto read = KWZeltReminderMap::fromJSON(
      json{{"7", {{"x", reminder("x", 5).toJSON()}, {"y", reminder("other", 5).toJSON()}}},
           {"nope", json::object()},
           {"8", 3}});
  EXPECT_TRUE(read.contains(7, "x"));
  EXPECT_FALSE(read.contains(7, "y"));
  EXPECT_EQ(read.users().size(), 1u);
}

}  // namespace
}  // namespace tolvan
