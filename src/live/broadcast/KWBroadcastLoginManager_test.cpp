// The broadcast login against the devserver with the manual clock: session
// renewal through the refresh token, sign-in and its redirect, the channel,
// the category file, and the stream's life: heartbeats, drops, reconnects,
// kicks, pause and resume, stop.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVError.h"
#include "live/broadcast/KWBroadcastTestFixture.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class KWBroadcastLoginManagerTest : public testing::KWBroadcastTest {
 protected:
  // A signed-in streamer with a channel and a registered first stream.
  KWTVStreamInitReply startBroadcast() {
    storeSessionToken("bs-1");
    storeRefreshToken(20 * 24h);
    auto login = makeLogin();
    (void)value(login->setUpChannelWithName("Stream of 42"));
    auto reply = value(login->streamInitWithCategoryID(5u));
    login->registerExtensionContext(context_);
    login->registerFirstStreamInitReply(reply, 1500, 480);
    return reply;
  }
  std::string urlOf(const KWTVStreamInitReply& reply) { return reply.fullStreamURL()->absoluteString(); }
  // Drives the loop until the login has read the answer of the n-th stream check.
  bool checked(size_t n) {
    return runUntil([&] {
      return static_cast<size_t>(
                 std::count_if(logger_->lines.begin(), logger_->lines.end(),
                               [](const std::string& l) { return l.rfind("stream_verify", 0) == 0; })) == n;
    });
  }
};

TEST_F(KWBroadcastLoginManagerTest, SessionTokensAreRenewedThroughTheRefreshToken) {
  storeSessionToken("bs-1");
  auto refresh = storeRefreshToken(20 * 24h);
  auto login = makeLogin();
  EXPECT_TRUE(login->hasValidSession());

  // 3599 s after it was written the token is used as it is.
  advance(3599s);
  EXPECT_EQ(value(login->requestSessionKeyIfNeeded()), "bs-1");
  EXPECT_EQ(broadcast_->requestCount("session_token_get"), 0);

  // At 3600 s the refresh token buys a new one, which is stored fresh.
  advance(1s);
  EXPECT_FALSE(login->sessionKey());
  const std::string renewed = value(login->requestSessionKeyIfNeeded());
  EXPECT_EQ(renewed.rfind("bst-42-", 0), 0u);
  EXPECT_EQ(login->sessionKey(), renewed);
  EXPECT_EQ(broadcast_->requestCount("refresh_token_get"), 0);  // the refresh token had time left

  // A fresh token without a refresh token: one is fetched and stored first.
  useTestServers_ = true;  // another environment: nothing stored there yet
  storeSessionToken("bs-dev");
  login->cleanUpAfterSessionChange();
  EXPECT_EQ(value(login->requestSessionKeyIfNeeded()), "bs-dev");
  EXPECT_EQ(broadcast_->requestCount("refresh_token_get"), 1);
  auto stored = storedRefreshToken();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->token, refresh.token);
  EXPECT_EQ(stored->expiryTime, platform::clock().now() + 2592000s);
}

TEST_F(KWBroadcastLoginManagerTest, ADueRefreshTokenIsReplacedAndAnExpiredOneSignsOut) {
  signIn(kStreamer);
  auto old = storeRefreshToken(3 * 24h);
  auto login = makeLogin();
  const std::string key = value(login->requestSessionKeyIfNeeded());
  EXPECT_EQ(broadcast_->requestCount("session_token_get"), 1);
  EXPECT_EQ(broadcast_->requestCount("refresh_token_get"), 1);
  auto renewed = storedRefreshToken();
  ASSERT_TRUE(renewed);
  EXPECT_NE(renewed->token, old.token);
  EXPECT_EQ(broadcast_->requests().back()["session_token"], key);

  // No fresh token and an expired refresh token: wrong session, nothing sent.
  advance(3600s + 31 * 24h);
  login->cleanUpAfterSessionChange();
  const size_t sent = broadcast_->requests().size();
  EXPECT_FALSE(login->hasValidSession());
  EXPECT_EQ(failure(login->requestSessionKeyIfNeeded()), KWErrorUtility::wrongSessionError());
  EXPECT_EQ(broadcast_->requests().size(), sent);
}

TEST_F(KWBroadcastLoginManagerTest, SignInTakesTheKeyOnlyFromTheRegisteredRedirect) {
  auto login = makeLogin();
  EXPECT_EQ(login->loginURL(),
            "https://sso.devserver.test/ui/login?app_id=10042&redirect_uri="
            "https%3A%2F%2Flive.devserver.test%2Fdopper%2F&theme=dark");
  themeType_ = 1;
  EXPECT_TRUE(login->loginURL().ends_with("&theme=light"));

  const std::vector<std::pair<std::string, std::optional<std::string>>> redirects = {
      {"https://live.devserver.test/dopper/?session_key=live-key-42", "live-key-42"},
      {"https://live.devserver.test/dopper/?a=1&session_key=k%2B1", "k+1"},
      {"https://live.devserver.test/dopper/", std::nullopt},
      {"https://live.devserver.test/dopper/?session_key=", std::nullopt},
      {"https://evil.devserver.test/dopper/?session_key=x", std::nullopt},
      {"http://live.devserver.test/dopper/?session_key=x", std::nullopt},
      {"https://live.devserver.test:444/dopper/?session_key=x", std::nullopt},
      {"https://live.devserver.test/dopper/x?session_key=x", std::nullopt},
      {"https://live.devserver.test.evil.test/dopper/?session_key=x", std::nullopt},
      {"not a url", std::nullopt}};
  for (const auto& [url, key] : redirects) EXPECT_EQ(login->sessionKeyFromRedirectURL(url), key) << url;

  // The key names its account; the hub switches to that user and the key is stored.
  (void)value(login->setUpSessionKey(kKey));
  EXPECT_EQ(hub_->currentUserID(), 42u);
  EXPECT_EQ(login->sessionKey(), std::string(kKey));
  EXPECT_TRUE(login->hasValidSession());

  // An unknown key changes nothing.
  signIn(7);
  EXPECT_TRUE(failure(login->setUpSessionKey("unknown")).domain() == kKWTVChannelErrorDomain);
  EXPECT_EQ(hub_->currentUserID(), 7u);
}

TEST_F(KWBroadcastLoginManagerTest, TheChannelIsRegisteredOnceThenRenamed) {
  storeSessionToken("bs-1");
  storeRefreshToken(20 * 24h);
  auto login = makeLogin();
  auto created = value(login->setUpChannelWithName("First"));
  EXPECT_EQ(created.channelID, 3042u);
  EXPECT_EQ(broadcast_->requestCount("channel_register"), 1);

  login->cleanUpAfterSessionChange();
  auto renamed = value(login->setUpChannelWithName("Second"));
  EXPECT_EQ(renamed.channelID, 3042u);
  EXPECT_EQ(renamed.name, "Second");
  EXPECT_EQ(broadcast_->requestCount("channel_register"), 1);
  EXPECT_EQ(broadcast_->requestCount("channel_info_update"), 1);
  EXPECT_EQ((*broadcast_->channelOf(kStreamer))["name"], "Second");

  // The server says the token expired while another process has stored a
  // newer one: the error comes back, and the next lookup reads the store again.
  login->cleanUpAfterSessionChange();
  (void)login->sessionKey();  // the old token is now in this process's memory
  broadcast_->setAnswer("channel_info_get", 200, {{"result", "error_token_expired"}}, 1);
  storeSessionToken("bs-2");
  EXPECT_EQ(failure(login->currentUserChannel()).code(), 8);
  EXPECT_EQ(value(login->currentUserChannel()).channelID, 3042u);
  EXPECT_EQ(broadcast_->requests().back()["session_token"], "bs-2");
}

TEST_F(KWBroadcastLoginManagerTest, CategoriesComeFromTheAppThenTheRegionPerEnvironment) {
  storeSessionToken("bs-1");
  auto login = makeLogin();
  hub_->manuallySetRegion("TH");
  EXPECT_EQ(value(login->categoryIDFromBundleID("com.tolvan.demo.puzzle")), 12u);
  EXPECT_EQ(value(login->categoryIDFromBundleID("COM.tolvan.demo.puzzle")), 2u);  // bundle ids match exactly
  hub_->manuallySetRegion("VN");
  EXPECT_EQ(value(login->categoryIDFromBundleID("com.other")), std::nullopt);
  const int fetched = static_cast<int>(server().requestLog().requests().size());
  (void)fetched;

  // A file whose first app entry repeats a bundle id; the cache holds the old
  // file for 3600 s, then the test servers' own file is read.
  broadcast_->setCategories(
      true, {{"apps", {{{"bundle_id", "a"}, {"cat_id", 1}}, {{"bundle_id", "a"}, {"cat_id", 2}}}},
             {"extra", true}});
  useTestServers_ = true;
  EXPECT_EQ(value(login->categoryIDFromBundleID("a")), std::nullopt);
  advance(3600s);
  EXPECT_EQ(value(login->categoryIDFromBundleID("a")), 1u);

  // A fetch that fails serves the stale copy; a file that is no object does not map.
  advance(3600s);
  broadcast_->setCategories(true, json::array({1}));
  EXPECT_EQ(value(login->categoryIDFromBundleID("a")), 1u);
}

TEST_F(KWBroadcastLoginManagerTest, HeartbeatsRunEveryMinuteUntilTheStreamStops) {
  auto reply = startBroadcast();
  ASSERT_TRUE(runUntil([&] { return updater_->infos.size() == 1; }));
  EXPECT_EQ(broadcast_->heartbeatTimes().size(), 1u);
  EXPECT_EQ(updater_->infos[0],
            (json{{"tolvanLive",
                   {{"channelID", 3042}, {"numberOfViewers", 12}, {"profilePic", ""}, {"uid", kStreamer}}}}));
  auto setup = login_->setupInfoFromStreamInit(reply, true);
  EXPECT_EQ(setup["userID"], kStreamer);
  EXPECT_EQ(setup["isLandscape"], true);
  EXPECT_EQ(setup["streamInitReply"]["stream_key"], reply.streamKey);

  advance(59s);
  runUntilIdle();
  EXPECT_EQ(broadcast_->heartbeatTimes().size(), 1u);
  // A heartbeat that hands out a new token stores it and skips the update.
  broadcast_->rotateSessionTokenOnNextHeartbeat("bs-rotated");
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return login_->sessionKey() == std::optional<std::string>("bs-rotated"); }));
  EXPECT_EQ(updater_->infos.size(), 1u);
  advance(60s);
  ASSERT_TRUE(runUntil([&] { return updater_->infos.size() == 2; }));
  EXPECT_EQ(broadcast_->requests().back()["session_token"], "bs-rotated");

  // A failing heartbeat is logged and the next tick tries again.
  broadcast_->setAnswer("heartbeat", 500, nullptr, 1);
  advance(60s);
  ASSERT_TRUE(runUntil([&] { return broadcast_->heartbeatTimes().size() + 1 == 4u; }));
  ASSERT_TRUE(runUntil([&] {
    return std::any_of(logger_->lines.begin(), logger_->lines.end(),
                       [](const std::string& l) { return l.rfind("heartbeat Error: ", 0) == 0; });
  }));

  auto stop = login_->stopBroadcast();
  EXPECT_FALSE(login_->isHeartbeatRunning());
  auto stopped = wait(stop);
  EXPECT_FALSE(stopped.error);
  ASSERT_EQ(broadcast_->stops().size(), 1u);
  EXPECT_EQ(broadcast_->stops()[0], (json{{"machine_id", "machine-1"}, {"force_kick", 0}}));
  const size_t beats = broadcast_->heartbeatTimes().size();
  advance(300s);
  runUntilIdle();
  EXPECT_EQ(broadcast_->heartbeatTimes().size(), beats);
  EXPECT_EQ(session_->streamState(), LFStreamStatePaused);
}

TEST_F(KWBroadcastLoginManagerTest, ADroppedConnectionIsCheckedThenRetriedReinitialisedOrEnded) {
  auto first = startBroadcast();
  ASSERT_TRUE(runUntil([&] { return updater_->infos.size() == 1; }));

  // Still streaming on the server: the same URL again after 5 s.
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_STREAMING");
  session_->report(LFLiveStateDisconnected);
  ASSERT_TRUE(checked(1));
  advance(4s);
  runUntilIdle();
  EXPECT_TRUE(session_->started.empty());
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return session_->started.size() == 1; }));
  EXPECT_EQ(session_->started[0], urlOf(first));

  // Expired: a new stream, published at once, and the one later checks use.
  session_->report(LFLiveStateConnected);
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_EXPIRED");
  session_->report(LFLiveStateDisconnected);
  ASSERT_TRUE(runUntil([&] { return session_->started.size() == 2; }));
  auto second = *broadcast_->streamOf(kStreamer);
  EXPECT_NE(second["stream_key"], first.streamKey);
  EXPECT_EQ(second["category_id"], 5);
  EXPECT_EQ(session_->started[1],
            "rtmp://ingest.live.tolvan.test/live/" + second["stream_key"].get<std::string>());
  EXPECT_EQ(login_->streamInitReply()->streamKey, second["stream_key"]);

  // Initialising: nothing happens.
  session_->report(LFLiveStateConnected);
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_INIT");
  session_->report(LFLiveStateDisconnected);
  ASSERT_TRUE(checked(3));
  advance(10s);
  runUntilIdle();
  EXPECT_EQ(session_->started.size(), 2u);
  EXPECT_TRUE(context_->errors.empty());

  // Kicked: the broadcast ends with the extension's request cancelled.
  session_->report(LFLiveStateConnected);
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_KICKED");
  session_->report(LFLiveStateDisconnected);
  ASSERT_TRUE(runUntil([&] { return context_->errors.size() == 1; }));
  EXPECT_EQ(context_->errors[0].domain(), kKWBroadcastErrorDomain);
  EXPECT_EQ(context_->errors[0].code(), 1);
  EXPECT_FALSE(context_->errors[0].localizedDescription().empty());

  // Nothing the logger heard carries a token or a stream key.
  for (const auto& line : logger_->lines) {
    EXPECT_EQ(line.find(first.streamKey), std::string::npos) << line;
    EXPECT_EQ(line.find(second["stream_key"].get<std::string>()), std::string::npos) << line;
    EXPECT_EQ(line.find("bs-1"), std::string::npos) << line;
  }
}

TEST_F(KWBroadcastLoginManagerTest, ARegistrationAgainChecksEachDropOnce) {
  auto reply = startBroadcast();
  login_->registerFirstStreamInitReply(reply, 1500, 480);
  login_->registerFirstStreamInitReply(reply, 1500, 480);
  ASSERT_TRUE(runUntil([&] { return !updater_->infos.empty(); }));
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_INIT");
  session_->report(LFLiveStateDisconnected);
  ASSERT_TRUE(checked(1));
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("channel_stream_verify"), 1);
}

TEST_F(KWBroadcastLoginManagerTest, PausedDropsWaitForResumeAndFailedChecksForTheNetwork) {
  auto reply = startBroadcast();
  ASSERT_TRUE(runUntil([&] { return updater_->infos.size() == 1; }));
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_DISCONNECTED");

  login_->pauseBroadcast();
  session_->report(LFLiveStateDisconnected);
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("channel_stream_verify"), 0);
  login_->resumeBroadcast();
  ASSERT_TRUE(checked(1));
  advance(5s);
  ASSERT_TRUE(runUntil([&] { return session_->started.size() == 1; }));

  // A failed check waits for the network to come back, once.
  broadcast_->setAnswer("channel_stream_verify", 503, nullptr, 1);
  session_->report(LFLiveStateConnected);
  session_->report(LFLiveStateDisconnected);
  ASSERT_TRUE(checked(2));
  advance(60s);
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("channel_stream_verify"), 2);
  reachability_->setStatus(platform::net::NetworkStatus::NotReachable);
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  ASSERT_TRUE(checked(3));
  advance(5s);
  ASSERT_TRUE(runUntil([&] { return session_->started.size() == 2; }));
  EXPECT_EQ(session_->started[1], urlOf(reply));
  reachability_->setStatus(platform::net::NetworkStatus::NotReachable);
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("channel_stream_verify"), 3);
}

TEST_F(KWBroadcastLoginManagerTest, AStopOvertakesRepliesStillUnderWayAndLogoutDeletesTheTokens) {
  startBroadcast();
  ASSERT_TRUE(runUntil([&] { return updater_->infos.size() == 1; }));
  broadcast_->setStreamStatus(kStreamer, "STREAM_STATUS_EXPIRED");
  session_->report(LFLiveStateDisconnected);
  // The check is under way when the broadcast stops: its reply starts nothing.
  auto stop = login_->stopBroadcast();
  ASSERT_TRUE(runUntil([&] { return broadcast_->requestCount("channel_stream_verify") == 1; }));
  (void)wait(stop);
  runUntilIdle();
  advance(10s);
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("channel_stream_init"), 1);
  EXPECT_TRUE(session_->started.empty());
  login_->resumeBroadcast();
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("channel_stream_verify"), 1);

  // Logout leaves no token behind in the shared store.
  login_->logout();
  const auto keys = KWSharedCacheLocations::sessionKeysModelCacheDirectoryForUserID(kStreamer);
  ASSERT_TRUE(runUntil([&] { return std::filesystem::is_empty(keys); }));
  EXPECT_FALSE(storedRefreshToken());
  auto fresh = makeLogin();
  EXPECT_FALSE(fresh->sessionKey());
  EXPECT_FALSE(fresh->hasValidSession());
}

}  // namespace
}  // namespace tolvan
