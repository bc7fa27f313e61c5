// The unread poll: red dots from the per-region records, the region check,
// one timer per manager, notification pages and read marks.
#include <gtest/gtest.h>

#include "comments/KWCommentTestFixture.h"
#include "comments/KWCommentWebService.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

class KWCommentUnreadTest : public KWCommentTest {};

// Covers a record's three outcomes: game 7 has a count and a time and raises a dot, game 8 has a
// count but time 0 and changes no dot, and game 9 has count 0 and clears the dot set beforehand.
// The answer still lists all three.
TEST_F(KWCommentUnreadTest, RecordsSetAndClearGameRedDots) {
  service_->setUnreadRecord(kUser, {{"game_id", 7}, {"count", 2}, {"last_modify_time", 1700000000}});
  service_->setUnreadRecord(kUser, {{"game_id", 8}, {"count", 3}, {"last_modify_time", 0}});
  service_->setUnreadRecord(kUser, {{"game_id", 9}, {"count", 0}, {"last_modify_time", 1700000000}});
  redDots_["com.tolvan.reddot.game.9"] = true;
  auto byGame = value(manager_->requestUnreadCountByRegion());
  EXPECT_EQ(byGame.size(), 3u);
  EXPECT_TRUE(redDots_["com.tolvan.reddot.game.7"]);
  EXPECT_FALSE(redDots_.count("com.tolvan.reddot.game.8"));  // no time: no dot, none cleared
  EXPECT_FALSE(redDots_["com.tolvan.reddot.game.9"]);
  EXPECT_EQ(cleared_, (std::vector<std::string>{"com.tolvan.reddot.game.9"}));
  EXPECT_EQ(manager_->unreadCountByRegionAfterRedDotForGameID(7), 2u);
  // The record says 3, but a count is only given while the game's dot shows.
  EXPECT_EQ(manager_->unreadCountByRegionAfterRedDotForGameID(8), 0u);  // its dot is not showing
  // A screen that redraws as the dot is raised reads the answer's count.
  service_->clearUnreadRecords(kUser);
  service_->setUnreadRecord(kUser, {{"game_id", 7}, {"count", 5}, {"last_modify_time", 1700000100}});
  std::optional<uint64_t> countAtTheDot;
  // The hook runs inside addRedDots, while the manager is still handling the answer. Reading 5
  // there shows that the new counts are stored before the dots are raised; in the other order it
  // would read the earlier 2.
  onAddRedDots_ = [&] { countAtTheDot = manager_->unreadCountByRegionAfterRedDotForGameID(7); };
  (void)value(manager_->requestUnreadCountByRegion());
  EXPECT_EQ(countAtTheDot, 5u);
  EXPECT_TRUE(manager_->shouldShowNotifsForGameID(7));
  EXPECT_FALSE(manager_->shouldShowNotifsForGameID(8));
  // A portal whose configuration (registered now) has the older forum's tab
  // shows the game's notifications there; the newer forum's tab does not.
  portalConfigs_->registerGameConfig({{"tabs", {{{"type", "ForumV2"}}}}}, 7);
  EXPECT_TRUE(manager_->shouldShowNotifsForGameID(7));
  portalConfigs_->registerGameConfig(
      {{"tabs", {{{"type", "Tabs"}, {"subtabs", {{{"type", "Forum"}, {"forum", {{"forumID", 101}}}}}}}}}}, 7);
  EXPECT_FALSE(manager_->shouldShowNotifsForGameID(7));
  // Seen: no count, even with unread notifications.
  redDots_["com.tolvan.reddot.game.7"] = false;
  EXPECT_EQ(manager_->unreadCountByRegionAfterRedDotForGameID(7), 0u);
  // Index 0 is the first of the two polls above; the region is the one SetUp chose.
  const json body = requests("notifications/game/unread/get/").at(0).json();
  EXPECT_EQ(body["region"], "SG");
  EXPECT_EQ(body["uid"], kUser);
}

TEST_F(KWCommentUnreadTest, AnAnswerForARegionNoLongerCurrentChangesNothing) {
  service_->setUnreadRecord(kUser, {{"game_id", 7}, {"count", 2}, {"last_modify_time", 1700000000}});
  // A recorder is used because value() would wait for the answer, leaving no moment to change the
  // region while the request is under way.
  auto recorder = rx::testing::Recorder<std::map<uint32_t, KWCommentNotificationUnreadByGame>>(
      manager_->requestUnreadCountByRegion());
  hub_->manuallySetRegion("TW");
  runUntil([&] { return recorder->terminated(); });
  ASSERT_TRUE(recorder->error);
  EXPECT_EQ(recorder->error->localizedDescription(),
            "Region when recieving response is different from requested region");
  EXPECT_TRUE(redDots_.empty());
  // The counts are dropped along with the dots, so the late answer leaves no trace of the old
  // region.
  EXPECT_FALSE(manager_->unreadCountByRegionForGameID(7));
}

TEST_F(KWCommentUnreadTest, OnePollPerManagerTicksAtOnceThenEveryMinute) {
  service_->setUnreadRecord(kUser, {{"game_id", 7}, {"count", 1}, {"last_modify_time", 1700000000}});
  manager_->didLaunchMessenger(nullptr);
  manager_->didLaunchMessenger(nullptr);  // a later launch keeps the running timer
  runUntil([&] { return requests("notifications/game/unread/get/").size() == 1; });
  // Running until idle gives a second timer the chance to send its request; without it the count
  // of 1 could pass too early.
  runUntilIdle();
  EXPECT_EQ(requests("notifications/game/unread/get/").size(), 1u);
  // Moves the clock by one poll interval. A single timer brings the total from 1 to 2, and a
  // second one would push it past that.
  advance(std::chrono::seconds(60));
  runUntil([&] { return requests("notifications/game/unread/get/").size() == 2; });
  runUntilIdle();
  EXPECT_EQ(requests("notifications/game/unread/get/").size(), 2u);
  // The server has the request; its answer reaches the app a moment later.
  EXPECT_TRUE(runUntil([&] { return redDots_["com.tolvan.reddot.game.7"]; }));
  // Guests never poll.
  signIn(0);
  manager_->didLaunchMessenger(nullptr);
  EXPECT_FALSE(manager_->isPollingForUnread());
}

TEST_F(KWCommentUnreadTest, NotificationPagesAndReadMarks) {
  service_->addDemo(kUser);
  auto page = value(manager_->requestCommentNotifFromOffset(0, 7));
  // Stops the test here on a short page, since page[0] is read next.
  ASSERT_EQ(page.size(), 10u);
  EXPECT_EQ(page[0].notifType, 1u);  // newest first
  EXPECT_EQ(page[0].status, 0u);
  // The demo data holds 12 notifications for the game: a full page of 10, then 2 from offset 10.
  EXPECT_EQ(value(manager_->requestCommentNotifFromOffset(10, 7)).size(), 2u);
  EXPECT_EQ(requests("notifications/get/").at(0).json()["size"], 10);
  int triggers = 0;
  rx::Lifetime lifetime;
  manager_->triggerNotifUnread().subscribe(lifetime, [&](const rx::Unit&) { ++triggers; });
  (void)value(manager_->requestReadCommentNotif({page[0].notifID}, 7));
  // A successful read mark fires the trigger once, whether it covers one notification or, as
  // below, all of them.
  EXPECT_EQ(triggers, 1);
  // The demo user starts with 5 unread, so marking one leaves 4 on the service itself.
  EXPECT_EQ(value(manager_->webService().requestUnreadCount(7)).unreadCount, 4u);
  (void)value(manager_->reqestReadAllCommentNotifWithGameID(7));
  EXPECT_EQ(triggers, 2);
  EXPECT_EQ(value(manager_->webService().requestUnreadCount(7)).unreadCount, 0u);
}

TEST_F(KWCommentUnreadTest, TheDemoThreadReadsWithRepliesMentionsAndPictures) {
  service_->addDemo(kUser);
  auto first = value(manager_->requestCommentFirstBatchForObject(kObject));
  ASSERT_EQ(first.size(), 20u);
  const auto& newest = first[0];
  EXPECT_EQ(newest->totalCommentReplyCount, 3u);
  // A comment in the batch carries only some of its replies: 2 here, against a total of 3. The
  // reply request below, from offset 0, returns all 3, including those already carried.
  ASSERT_EQ(newest->replyComments.size(), 2u);
  EXPECT_EQ(newest->scopes().size(), 1u);
  EXPECT_EQ(first[1]->attachments.size(), 1u);
  auto replies = value(manager_->requestCommentReplyForObject(kObject, newest, 0));
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[2]->taggedName, "Chidi");  // the reply to a reply
  // The tag is a placeholder in front of the reply's text, so the tagged name is filled in at
  // rendering.
  EXPECT_EQ(replies[2]->fullContentTemplate(), "{{userTag}} Thanks both");
  auto more = value(manager_->requestCommentForObject(kObject, 20));
  // Offset 20 follows the first batch of 20 and returns the remaining 5 of the thread's 25.
  EXPECT_EQ(more.size(), 5u);
  // The answer is itself optional, so this checks for a present true and not merely for a value.
  EXPECT_EQ(value(manager_->isAdminForThreadID(kObject)), std::optional<bool>(true));
  auto byGame = value(manager_->requestUnreadCountByRegion());
  EXPECT_EQ(byGame.at(7).unreadCount, 5u);
}

}  // namespace
}  // namespace tolvan::testing
