// The live manager's channels: by id (shared while in flight) and alias,
// the current channel kept fresh, follow and unfollow, polling every 60 s
// until told to stop, the stream list of an offline channel, the choice of
// a stream by network, and the recommendations with their file.

#include <gtest/gtest.h>

#include "live/KWTVError.h"
#include "live/KWTVLiveTestFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "rx/Subject.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWTVManagerTest : public testing::KWTVLiveTest {};

TEST_F(KWTVManagerTest, ChannelByIdIsSharedWhileInFlightAndByAliasIsNot) {
  auto tv = makeManager();
  rx::testing::Recorder<KWTVChannel> a(tv->channelInfoForID(1001));
  rx::testing::Recorder<KWTVChannel> b(tv->channelInfoForID(1001));
  ASSERT_TRUE(runUntil([&] { return a->completed && b->completed; }));
  EXPECT_EQ(api_->requestCount("channel_info_get"), 1);
  EXPECT_EQ(b->values.at(0).channelID, 1001u);
  // After the reply a new call asks again.
  value(tv->channelInfoForID(1001));
  EXPECT_EQ(api_->requestCount("channel_info_get"), 2);
  EXPECT_EQ(value(tv->channelInfoForAlias(std::string("demo")))->channelID, 1001u);
  EXPECT_EQ(failure(tv->channelInfoForID(4242)).code(), KWTVChannelErrorChannelNotExist);
  // A missing session key sends the request without the session cookie.
  auto guest = makeManager(std::nullopt);
  value(guest->channelInfoForID(1002));
  EXPECT_FALSE(liveRequests("channel_info_get").back().cookies().count("sso_session"));
}

TEST_F(KWTVManagerTest, FetchedChannelsRefreshTheCurrentChannelOfTheSameIdOnly) {
  auto tv = makeManager();
  asGuest();
  auto demo = value(tv->channelInfoForID(1001));
  value(tv->joinRoomWithChannel(demo));
  ASSERT_TRUE(tv->currentChannel());
  auto changed = api_->channel(1001).value();
  changed["name"] = "Renamed";
  api_->putChannel(changed);
  value(tv->channelInfoForID(1003));
  EXPECT_EQ(tv->currentChannel()->name, "Kesk Arena");
  value(tv->channelInfoForID(1001));
  EXPECT_EQ(tv->currentChannel()->name, "Renamed");
  tv->disconnectChat();
}

TEST_F(KWTVManagerTest, FollowAnnouncesAcceptedChangesOnly) {
  auto tv = makeManager();
  rx::testing::Recorder<std::map<uint64_t, bool>> changes(tv->didUpdateChannelFollow());
  value(tv->follow(true, 1001));
  value(tv->follow(false, 1001));
  failure(tv->follow(true, 4242));
  EXPECT_EQ(changes->values, (std::vector<std::map<uint64_t, bool>>{{{1001, true}}, {{1001, false}}}));
  auto guest = makeManager(std::nullopt);
  EXPECT_EQ(failure(guest->follow(true, 1001)).localizedDescription(), "error_login_required");
}

// Each trigger waits for the previous round's replies: a trigger that comes
// while a channel's poll is in flight joins that request (calls by id are
// shared while in flight), so an overlapping round would neither send a new
// request nor fail on its own.
TEST_F(KWTVManagerTest, PollsAtOnceEverySixtySecondsAndWhenTheNetworkComesBackUntilStopped) {
  using platform::net::NetworkStatus;
  auto tv = makeManager();
  rx::Subject<rx::Unit> stop;
  rx::testing::Recorder<KWTVChannel> polled(tv->didUpdateTVChannelWithID(1001));
  rx::testing::Recorder<KWTVChannel> all(tv->didUpdateTVChannel());
  auto rounds = [&](size_t ofFirst, size_t ofBoth) {
    return runUntil([&] { return polled->values.size() == ofFirst && all->values.size() == ofBoth; });
  };
  auto networkComesBack = [&] {
    reachability_->setStatus(NetworkStatus::NotReachable);
    reachability_->setStatus(NetworkStatus::ReachableViaWiFi);
  };
  // Joins any poll still in flight, so that its reply has been handled.
  auto settle = [&] {
    wait(tv->channelInfoForID(1001));
    wait(tv->channelInfoForID(1003));
  };
  tv->setupPollingForChannelID(1001, stop.signal(), rx::Signal<rx::Unit>::never());
  tv->setupPollingForChannelID(1003, rx::Signal<rx::Unit>::never(), rx::Signal<rx::Unit>::never());
  ASSERT_TRUE(rounds(1, 2));
  advance(std::chrono::seconds(59));
  runUntilIdle();
  EXPECT_EQ(all->values.size(), 2u);
  advance(std::chrono::seconds(1));
  ASSERT_TRUE(rounds(2, 4));

  // A poll that fails sends nothing; the network coming back polls both again.
  api_->setAnswer("channel_info_get", 503, json::object(), 2);
  const int before = api_->requestCount("channel_info_get");
  networkComesBack();
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_info_get") == before + 2; }));
  settle();
  EXPECT_EQ(all->values.size(), 4u);
  networkComesBack();
  ASSERT_TRUE(rounds(3, 6));

  // Stopped: no more polls of that channel; the other one goes on.
  stop.sendNext(rx::Unit());
  networkComesBack();
  ASSERT_TRUE(runUntil([&] { return all->values.size() == 7; }));
  EXPECT_EQ(all->values.back().channelID, 1003u);
  settle();
  EXPECT_EQ(polled->values.size(), 3u);
  EXPECT_EQ(all->values.size(), 7u);
}

TEST_F(KWTVManagerTest, StreamsOfAnOfflineChannelAreEmptyAndTheChoiceFollowsTheNetwork) {
  auto tv = makeManager();
  auto offline = value(tv->tvChannelStreamWithChannelID(1002));
  EXPECT_EQ(offline.channelID, 1002u);
  ASSERT_TRUE(offline.streams);
  EXPECT_TRUE(offline.streams->empty());
  EXPECT_FALSE(tv->optimalStreamFromStreams(offline));
  EXPECT_EQ(failure(tv->tvChannelStreamWithChannelID(4242)).code(), KWTVChannelErrorChannelNotExist);

  auto streams = value(tv->tvChannelStreamWithChannelID(1001));
  EXPECT_EQ(tv->optimalStreamFromStreams(streams)->resolution, 1080u);
  EXPECT_EQ(tv->choosableStreamsFromStreams(streams).size(), 3u);
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWWAN);
  EXPECT_EQ(tv->optimalStreamFromStreams(streams)->resolution, 360u);
  EXPECT_EQ(tv->optimalStreamFromStreams(streams)->format, kKWTVStreamFormatHLS);
  auto vod = value(tv->playbackStreamForVideo(7001));
  EXPECT_EQ(tv->optimalVODStreamFromStreamList(*vod.streams)->resolution, 360u);
}

TEST_F(KWTVManagerTest, RecommendationsLoadTheFirstBatchAndAreKeptOnDisk) {
  auto tv = makeManager();
  std::vector<uint64_t> ids = {1001};
  for (uint64_t id = 2000; id < 2030; ++id) {
    api_->putChannel(api_->makeChannel(id, "", id % 2 == 0));
    ids.push_back(id);
  }
  api_->setRecommendations(1001, ids);
  auto list = value(tv->initialChannelRecommendationForChannelID(1001));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->channelArr().size(), 20u);
  EXPECT_EQ(list->channelIDArr().size(), 10u);
  EXPECT_EQ(list->channelArr().front().channelID, 2000u);
  EXPECT_FALSE(liveRequests("channel_info_list_get").back().cookies().count("sso_session"));
  ASSERT_TRUE(runUntil([&] { return tv->cachedChannelRecommendationForChannelID(1001) != nullptr; }));
  auto stored = tv->cachedChannelRecommendationForChannelID(1001);
  EXPECT_EQ(stored->channelArr().size(), 20u);
  EXPECT_EQ(tv->channelRecommendationCachePathForChannelID(9),
            "com.tolvan.quorvalen.tvmanager.channelrecommendation.9");
  useTestServers_ = true;
  EXPECT_EQ(tv->channelRecommendationCachePathForChannelID(9),
            "com.tolvan.quorvalen.tvmanager.channelrecommendation.dev.9");
  EXPECT_FALSE(tv->cachedChannelRecommendationForChannelID(1001));
}

TEST_F(KWTVManagerTest, PlainValues) {
  auto tv = makeManager();
  EXPECT_EQ(tv->shareURLForChannel(42), "https://live.devserver.test/42");
  EXPECT_EQ(KWTVManager::TVChatRoomUsernameColorForTheme(0).size(), 10u);
  EXPECT_EQ(KWTVManager::TVChatRoomUsernameColorForTheme(1).at(0), 0xEA2727u);
  EXPECT_TRUE(KWTVManager::TVChatRoomUsernameColorForTheme(2).empty());
  EXPECT_EQ(tv->chatURLForCurrentEnv(), "wss://chat.devserver.test:19600/");
  rx::testing::Recorder<bool> foreign(tv->foreignContentPlaying());
  platform::NotificationCenter::defaultCenter().postNotificationName(
      "KWVideoPlayingNotification", nullptr, json{{"KWVideoPlayingNotificationKey", true}});
  EXPECT_EQ(foreign->values, std::vector<bool>{true});
}

}  // namespace
}  // namespace tolvan
