// The video channel manager on a hub without other managers: the requests
// it fronts, the three app-wide caches (per key, replaced by every
// delivered value, untouched by failures) and its null arguments.

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "media/model/ports/KWVideoPlayback.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/KWZeltTestFixture.h"

namespace tolvan {
namespace {

using nlohmann::json;
using namespace std::chrono;
using testing::kChannel;

// Runs each test against a fresh hub holding one manager, with the servers that the base fixture
// provides. The helpers read a cached list back as video ids, so a test compares what the cache
// file holds, not what a signal delivered.
class KWZeltManagerTest : public testing::KWZeltTest {
 protected:
  void SetUp() override {
    KWZeltTest::SetUp();
    hub_ = KWTestHub::create();
    // The two nulls are the logins and the player: no login arms reminders by itself, and a live
    // channel has nothing to play it, so tests that need either supply it or call the manager
    // directly.
    manager_ = KWManager::make<KWZeltManager>(*hub_, nullptr, nullptr);
  }
  // Taken down in the reverse order of SetUp, so the manager goes before the hub it was made on,
  // and both go before the base fixture.
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    KWZeltTest::TearDown();
  }
  std::vector<std::string> cachedTop(const std::string& id) {
    return ids(manager_->cachedTopViewedVideosForChannel(id));
  }
  std::vector<std::string> cachedRecent(const std::string& id) {
    return ids(manager_->cachedRecentVideosForChannel(id));
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWZeltManager> manager_;
};

TEST_F(KWZeltManagerTest, NothingCachedAndNullArguments) {
  EXPECT_TRUE(manager_->cachedTopViewedVideosForChannel(std::nullopt).empty());
  EXPECT_TRUE(cachedTop(kChannel).empty());
  EXPECT_TRUE(cachedRecent(kChannel).empty());
  EXPECT_FALSE(manager_->cachedScheduleForGameAlias(std::string("aov")));

  // The signal must deliver one empty list, not merely complete: at(0) throws when no value came.
  EXPECT_TRUE(wait(manager_->topViewedVideosForChannel(std::nullopt)).values.at(0).empty());
  // Here the one delivered value is itself an empty optional, which differs from a page with no
  // videos.
  EXPECT_FALSE(wait(manager_->recentVideosForChannel(std::nullopt, std::nullopt)).values.at(0));
  auto schedule = wait(manager_->zeltScheduleForGameAlias(std::nullopt));
  ASSERT_TRUE(schedule.error);
  EXPECT_EQ(schedule.error->domain(), "KWZeltManager nil param error");
  EXPECT_EQ(schedule.error->code(), 2457);
  // None of the three calls above may reach a server; a null argument is answered inside the
  // manager.
  EXPECT_TRUE(requests("/").empty());
}

TEST_F(KWZeltManagerTest, VideoListsAreCachedPerChannel) {
  // Twelve videos exceed both the top-viewed list, which holds five, and a first page of recent
  // videos, which holds ten, so both limits show below.
  addVideos(12);
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string(kChannel))).error);
  // Ordered by views, highest first: v12 has 1200 views and leads, and v08 is the fifth and last.
  EXPECT_EQ(cachedTop(kChannel), (std::vector<std::string>{"v12", "v11", "v10", "v09", "v08"}));
  auto cached = manager_->cachedTopViewedVideosForChannel(std::string(kChannel));
  EXPECT_EQ(cached.at(0).viewCount, 1200);
  EXPECT_EQ(cached.at(0).title, "Video v12");

  // Another channel's empty list sits beside it.
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string("UCempty"))).error);
  EXPECT_TRUE(cachedTop("UCempty").empty());
  // Both lists share one file under separate keys. Storing the empty list must merge into the
  // file; replacing the whole file would lose these five videos.
  EXPECT_EQ(cachedTop(kChannel).size(), 5u);

  // Only the first page of recent videos is kept.
  auto first = wait(manager_->recentVideosForChannel(std::string(kChannel), std::nullopt));
  // Ten of the twelve videos fill the first page, so a token for the rest must come with it.
  ASSERT_TRUE(first.values.at(0) && first.values[0]->pageToken);
  EXPECT_EQ(cachedRecent(kChannel).front(), "v12");
  auto second = wait(manager_->recentVideosForChannel(std::string(kChannel), first.values[0]->pageToken));
  ASSERT_FALSE(second.error);
  // The second page carries the remaining two videos, 12 - 10. Had it been cached, the next check
  // would find two entries instead of ten.
  EXPECT_EQ(second.values.at(0)->videoArr.size(), 2u);
  EXPECT_EQ(cachedRecent(kChannel).size(), 10u);
  EXPECT_EQ(cachedRecent(kChannel).front(), "v12");
}

TEST_F(KWZeltManagerTest, FailuresLeaveTheCacheAndAnUnreadableFileCountsAsEmpty) {
  addVideos(3);
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string(kChannel))).error);
  // The list of three is cached before the quota runs out, so the refused request has something it
  // could wrongly erase.
  site_->setQuotaExceeded(true);
  auto refused = wait(manager_->topViewedVideosForChannel(std::string(kChannel)));
  ASSERT_TRUE(refused.error);
  // The site's own reason travels in the error's user info. The empty default turns a missing
  // reason into a failed comparison instead of an exception.
  EXPECT_EQ(refused.error->userInfo().value(kKWZeltSiteReasonKey, ""), "quotaExceeded");
  EXPECT_EQ(cachedTop(kChannel).size(), 3u);

  // Replaces the whole cache file with text that does not parse, so the lookup finds no entry for
  // a channel that had one a moment ago.
  hub_->managerFile()->writeToRoot(kKWZeltTopViewedCacheFile, platform::toBytes("not json"));
  EXPECT_TRUE(cachedTop(kChannel).empty());
  site_->setQuotaExceeded(false);
  // An unreadable file must not block later writes: the next delivered list starts the file afresh
  // and can be read back.
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string(kChannel))).error);
  EXPECT_EQ(cachedTop(kChannel).size(), 3u);
}

TEST_F(KWZeltManagerTest, ScheduleIsCachedPerAlias) {
  // One day, one game, one channel and one programme, nested as the partner sends them, which is
  // enough to follow a programme through every level of the cached map.
  partner_->setSchedule(
      "aov",
      json{{"v2",
            json::array(
                {{{"day", "2026-03-20"},
                  {"games",
                   json::array({{{"game_alias", "aov"},
                                 {"game_id", "1"},
                                 {"game_title", "AOV"},
                                 {"channels",
                                  json::array({{{"channel_id", "c1"},
                                                {"channel_title", "One"},
                                                {"details", json::array({{{"title", "Final"},
                                                                          {"schedule_id", "s1"},
                                                                          {"time", "19:00"}}})}}})}}})}}})}});
  auto r = wait(manager_->zeltScheduleForGameAlias(std::string("aov")));
  ASSERT_FALSE(r.error) << r.error->describe();
  auto cached = manager_->cachedScheduleForGameAlias(std::string("aov"));
  ASSERT_TRUE(cached);
  // Compared with the delivered schedule, so the trip through the file must keep the order of the
  // dates and, below, the exact start of the programme.
  EXPECT_EQ(cached->sortedDate, r.values.at(0).sortedDate);
  // An entry of sortedDate is a key of the outer map; below it come the channel id and then the
  // position in that channel's list.
  const auto& detail = cached->dateChannelDetailMap.at(cached->sortedDate.at(0)).at("c1").at(0);
  EXPECT_EQ(detail.title, "Final");
  EXPECT_EQ(detail.dateTime,
            r.values[0].dateChannelDetailMap.at(cached->sortedDate[0]).at("c1").at(0).dateTime);
  EXPECT_FALSE(manager_->cachedScheduleForGameAlias(std::string("other")));
}

TEST_F(KWZeltManagerTest, ALiveChannelPlaysItsDirectStreamWhereverItStands) {
  // Records the addresses it is asked to open and answers with one value at once, so the manager's
  // signal can finish without real playback.
  struct Player : KWVideoPlayback {
    std::vector<std::string> played;
    rx::Signal<rx::Unit> presentVideoPlayerForURL(const std::string& url, bool closeOnError) override {
      EXPECT_FALSE(closeOnError);
      played.push_back(url);
      return rx::Signal<rx::Unit>::just(rx::unit);
    }
  };
  auto player = std::make_shared<Player>();
  // A reference into the player, which the local shared pointer keeps alive for the whole test.
  auto& played = player->played;
  // The fixture's manager was made without a player, so it is replaced by one that has it.
  manager_ = KWManager::make<KWZeltManager>(*hub_, nullptr, player);
  auto stream = [](const char* url, const char* key = "") {
    KWZeltChannelStream s;
    s.mobileURL = platform::URL::parse(url);
    s.streamKey = key;
    return s;
  };
  // In the first case the direct stream stands last, behind a playable video-site stream, and
  // still wins. In the second there is none, so the key "abc" becomes the path /vod/abc/360.m3u8.
  // A Twitch stream alone gives nothing to open.
  struct Case {
    std::vector<KWZeltChannelStream> streams;
    std::optional<std::string> plays;  // none: "Invalid stream type", nothing opens
  } cases[] = {
      {{stream("https://www.youtube.com/watch?v=abc", "abc"), stream("https://www.twitch.tv/p"),
        stream("https://cdn.partner.test/live.m3u8")},
       "https://cdn.partner.test/live.m3u8"},
      {{stream("https://youtu.be/abc", "abc")}, "http://yt.devserver.test/vod/abc/360.m3u8"},
      {{}, std::nullopt},
      {{stream("https://www.twitch.tv/p")}, std::nullopt},
      // A direct stream elsewhere than the web, or a video id that could leave its path.
      {{stream("file:///etc/passwd"), stream("https://youtu.be/x", "../x")}, std::nullopt},
  };
  for (const auto& c : cases) {
    // One player serves all the cases, so an address left from the last one would break the
    // comparison and the check for an empty list.
    played.clear();
    KWZeltChannel channel{"c1", "One", c.streams};
    auto r = wait(manager_->presentVideoPlayerForLiveChannel(channel));
    if (c.plays) {
      EXPECT_FALSE(r.error) << *c.plays;
      EXPECT_EQ(played, std::vector<std::string>{*c.plays});
    } else {
      ASSERT_TRUE(r.error);
      EXPECT_TRUE(r.error->is(kKWClientErrorDomain, KWClientErrorNilResult));
      EXPECT_EQ(r.error->userInfo().value(platform::kLocalizedDescriptionKey, ""), "Invalid stream type");
      EXPECT_TRUE(played.empty());
    }
  }
}

// Reminders: a stand-in notification centre, programmes on 2026-03-15 (the
// clock's day) at the given UTC times.
class KWZeltReminderTest : public KWZeltManagerTest {
 protected:
  // The centre is installed after the base fixture has made the manager, which holds no centre in
  // a field of its own.
  void SetUp() override {
    KWZeltManagerTest::SetUp();
    center_ = std::make_shared<platform::notifications::StandInNotificationCenter>(
        platform::notifications::StandInNotificationCenter::Options{});
    platform::notifications::NotificationCenter::setShared(center_);
    game_ = std::make_shared<KWZeltGame>();
    game_->gameAlias = "aov";
    channel_ = std::make_shared<KWZeltScheduleChannel>(KWZeltScheduleChannel{game_, "c1", "One"});
  }
  void TearDown() override {
    // The shared centre is process-wide; clearing it keeps this test's reminders out of the next
    // one.
    platform::notifications::NotificationCenter::setShared(nullptr);
    KWZeltManagerTest::TearDown();
  }
  // The day passed in is 15 March 2026, 12:00 UTC, and only its date counts: "20:00" gives 13:00
  // UTC that day. The title doubles as the schedule id and comes back as the notification's text.
  KWZeltScheduleDetail programme(const std::string& title, const std::string& time) {
    KWZeltScheduleDetail d;
    // The partner's clock is UTC+7: "HH:mm" there is seven hours earlier in UTC.
    d.updateWithDate(platform::WallTime(seconds(1773576000)), channel_,
                     json{{"title", title}, {"schedule_id", title}, {"time", time}}, "UTC");
    return d;
  }
  // Sets the session directly, with no manual login behind it, so a test that wants the reminders
  // armed again calls rearmCurrentUser itself.
  void signIn(uint64_t uid) { hub_->setSession(std::make_shared<KWSessionUser>(uid)); }
  std::vector<std::string> pendingTitles() {
    std::vector<std::string> out;
    for (const auto& n : center_->pendingLocalNotifications()) out.push_back(n.alertBody);
    return out;
  }

  std::shared_ptr<platform::notifications::StandInNotificationCenter> center_;
  std::shared_ptr<KWZeltGame> game_;
  std::shared_ptr<KWZeltScheduleChannel> channel_;
};

TEST_F(KWZeltReminderTest, AReminderFiresAtTheStartAndTogglingTwiceLeavesNothing) {
  signIn(1);
  auto final = programme("Final", "20:00");  // 13:00 UTC, an hour from now
  manager_->toggleFollowForScheduleDetail(final);
  EXPECT_TRUE(manager_->isFollowingForScheduleDetail(final));
  ASSERT_EQ(pendingTitles(), std::vector<std::string>{"Final"});
  // The key is built with the hub's region, as the manager must build it too, or the lookup would
  // miss.
  auto pending = manager_->notificationForKey(final.keyForSchedule(hub_->region()));
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->fireDate, final.dateTime);
  auto payload = json::parse(pending->userInfoJSON);
  EXPECT_EQ(payload["data"]["type"], "kesklive");
  EXPECT_EQ(payload["data"]["data"]["channelID"], "c1");

  // From 12:00 to 12:59 UTC nothing is delivered; the next minute reaches 13:00, the start itself,
  // and the reminder fires.
  advance(minutes(59));
  EXPECT_TRUE(center_->localNotifications().empty());
  advance(minutes(1));
  ASSERT_EQ(center_->localNotifications().size(), 1u);
  EXPECT_EQ(center_->localNotifications()[0].alertBody, "Final");
  // Firing takes the notification off the pending list but does not by itself remove the followed
  // record; cleanUp does that, and a programme starting at this very moment already counts as
  // started.
  EXPECT_TRUE(manager_->allNotifications().empty());
  manager_->cleanUp();
  EXPECT_FALSE(manager_->isFollowingForScheduleDetail(final));

  // 15:00 UTC, two hours after the present 13:00, so only the second toggle can explain why
  // nothing is pending.
  auto later = programme("Later", "22:00");
  manager_->toggleFollowForScheduleDetail(later);
  manager_->toggleFollowForScheduleDetail(later);
  EXPECT_FALSE(manager_->isFollowingForScheduleDetail(later));
  EXPECT_TRUE(pendingTitles().empty());
  manager_->followWithSchedule(KWZeltScheduleDetail{});  // no start, no key
  EXPECT_TRUE(pendingTitles().empty());
}

TEST_F(KWZeltReminderTest, EachUserKeepsTheirOwnAcrossLogoutAndManualLogin) {
  // In UTC these start at 12:30, 16:00 and 14:00, with the clock at 12:00.
  auto soon = programme("Soon", "19:30");
  auto late = programme("Late", "23:00");
  auto other = programme("Other", "21:00");
  signIn(1);
  manager_->followWithSchedule(soon);
  manager_->followWithSchedule(late);
  // Called while user 1 is still the session's user: the armed notifications go, the records stay
  // for the later login.
  manager_->willLogout();
  EXPECT_TRUE(pendingTitles().empty());

  signIn(2);
  // Region, channel and start are the same for both users, so the key is too; only keeping records
  // per user makes this false.
  EXPECT_FALSE(manager_->isFollowingForScheduleDetail(late));
  manager_->followWithSchedule(other);
  manager_->willLogout();
  EXPECT_TRUE(pendingTitles().empty());

  // User 1 logs in by hand after the first programme started: only the
  // future one is armed, and only theirs.
  advance(minutes(45));
  signIn(1);
  // Needs the session set first, since it works on the current user. It is now 12:45: "Soon" has
  // started, while "Other" at 14:00 is still ahead and is left out only because it belongs to user
  // 2.
  manager_->rearmCurrentUser();
  EXPECT_EQ(pendingTitles(), std::vector<std::string>{"Late"});
  // The past reminder is dropped from the records as well, not just left unarmed.
  EXPECT_FALSE(manager_->isFollowingForScheduleDetail(soon));
  EXPECT_TRUE(manager_->isFollowingForScheduleDetail(late));

  // Each user's file in their own folder holds theirs alone; a new process reads them back.
  manager_.reset();
  // The new manager has read no user yet, so the first question about a reminder must load the
  // current user's file.
  manager_ = KWManager::make<KWZeltManager>(*hub_, nullptr, nullptr);
  EXPECT_TRUE(manager_->isFollowingForScheduleDetail(late));
  EXPECT_FALSE(manager_->isFollowingForScheduleDetail(other));
  // Reads from the folder of user 1, who is still signed in. The top level is keyed by user id,
  // and the single key "1" shows that user 2's reminder was not written here.
  auto mine = json::parse(platform::toString(*hub_->managerFile()->loadFromUserDisk(kKWZeltReminderFile)));
  EXPECT_EQ(mine.size(), 1u);
  EXPECT_TRUE(mine.contains("1"));
  // Having loaded user 1 must not count for user 2, whose file is read on the first question after
  // the switch.
  signIn(2);
  EXPECT_TRUE(manager_->isFollowingForScheduleDetail(other));
  EXPECT_FALSE(manager_->isFollowingForScheduleDetail(late));
}

}  // namespace
}  // namespace tolvan
