// Forum profiles and ranks: the strict decoding of the profile reply and the
// rank table, the web service against the devserver's game-profile service,
// and the manager's cache keys and cache.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/GameProfileService.h"
#include "devserver/NetTestFixture.h"
#include "forumv2/ForumProfileManager.h"
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2Error.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "rx/ProducerBridge.h"
#include "rx/SignalTesting.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

// Turns the decoder's convention, where a returned error means failure, into a Result that is true
// on success, so tests can assert on it directly.
platform::Result<ForumProfile> decodeForumProfile(const json& v) {
  ForumProfile p;
  if (auto e = fv2Decode(v, p, DecodeContext())) return *e;
  return p;
}

rx::testing::Recording<ForumProfile> waitProfile(const rx::SignalProducer<ForumProfile>& p) {
  return rx::testing::wait(rx::toSignal(p), std::chrono::seconds(20));
}

// The smallest valid user around one game, so a test varies only the game object. json::array is
// spelled out to keep the one-element list an array.
json profileReplyWith(json game) {
  return {{"user_profile", {{"username", "ann"}, {"nickname", "Ann"}}},
          {"game_profiles", json::array({game})}};
}

// forum_id is 2^64 - 1, the largest uint64_t, which would not survive a detour through a signed
// integer or a double.
json forumStatsOf(int tag) {
  return {{"level", 1},
          {"posts", 2},
          {"forum_id", 18446744073709551615ull},
          {"tag_id", tag},
          {"recommended_count", 0},
          {"favorited_count", 1},
          {"threads", 1},
          {"follower_count", 0},
          {"liked_count", 0},
          {"reputation", 9}};
}

TEST(ForumProfileDecodingTest, RequiredKeysFailTheReplyAndOptionalOnesReadAsAbsent) {
  auto empty = decodeForumProfile(
      {{"user_profile", {{"username", "a"}, {"nickname", "b"}}}, {"game_profiles", json::array()}});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->gameProfileArr.empty());
  // A game needs only its name and id; both stats blocks come back unset when their keys are
  // missing.
  auto bare = decodeForumProfile(profileReplyWith({{"game", "X"}, {"game_id", 7}}));
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->gameProfileArr[0].forumStats);
  EXPECT_FALSE(bare->gameProfileArr[0].gameStats);
  // The null win_rate is deliberate: it must read as absent instead of failing the reply.
  auto stats = decodeForumProfile(profileReplyWith({{"game", "X"},
                                                    {"game_id", 7},
                                                    {"forum_stats", forumStatsOf(3)},
                                                    {"game_stats", {{"name", "n"}, {"win_rate", nullptr}}}}));
  ASSERT_TRUE(stats);
  // The JSON key is spelled "favorited_count" while the member is favouritedCount.
  EXPECT_EQ(stats->gameProfileArr[0].forumStats->favouritedCount, 1);
  EXPECT_EQ(stats->gameProfileArr[0].forumStats->forumID, 18446744073709551615ull);
  EXPECT_FALSE(stats->gameProfileArr[0].gameStats->winRate);

  // Renames the key to the member's spelling, which must not be accepted in place of the real one.
  json noFavourites = forumStatsOf(1);
  noFavourites.erase("favorited_count");
  noFavourites["favourited_count"] = 1;
  // Each reply breaks a single thing in an otherwise valid body. The first game_id, 4294967296, is
  // 2^32 and so one more than 32 unsigned bits can hold; others have a number for the avatar or a
  // user without a nickname.
  const json failing[] = {
      profileReplyWith({{"game", "X"}, {"game_id", 4294967296ull}}),
      profileReplyWith({{"game", "X"}, {"game_id", 7}, {"forum_stats", noFavourites}}),
      profileReplyWith(
          {{"game", "X"}, {"game_id", 7}, {"game_stats", {{"name", "n"}, {"redirect_url", ""}}}}),
      {{"user_profile", {{"username", "a"}, {"nickname", "b"}, {"avatar", 5}}},
       {"game_profiles", json::array()}},
      {{"user_profile", {{"username", "a"}}}, {"game_profiles", json::array()}},
  };
  for (const auto& f : failing) EXPECT_FALSE(decodeForumProfile(f)) << f.dump();

  // What the cache writes it reads back the same.
  json out;
  fv2Encode(*stats, out, EncodeOptions{});
  EXPECT_EQ(decodeForumProfile(out).value(), *stats);
}

TEST(ForumProfileDecodingTest, TheShippedRankTableAndItsOptionalPictures) {
  GameForumProfileRankInfo table;
  // The decoder returns an error or nothing, so EXPECT_FALSE here means that decoding succeeded.
  EXPECT_FALSE(fv2Decode(json{{"rank_arr", json::array()}}, table, DecodeContext()));
  EXPECT_TRUE(table.rankArr.empty());
  // Holds just the required assets; the halo and the popup divider are left out to show that the
  // entry still decodes.
  json entry = {{"rank_info", {{"title", "t"}, {"description", "d"}}},
                {"ui_assets",
                 {{"gradient1", "1"},
                  {"gradient2", "2"},
                  {"badgeURL", "b"},
                  {"badgeShadowURL", "s"},
                  {"badgeMeteorURL", "m"},
                  {"infoIconURL", "i"},
                  {"bannerBottomTriangle", "t"}}}};
  EXPECT_FALSE(fv2Decode(json{{"rank_arr", {entry}}}, table, DecodeContext()));
  EXPECT_FALSE(table.rankArr[0].rankUIAssets.badgeHaloURL);
  json out;
  fv2Encode(table, out, EncodeOptions{});
  GameForumProfileRankInfo again;
  EXPECT_FALSE(fv2Decode(out, again, DecodeContext()));
  EXPECT_EQ(again, table);
  // Taking away one required picture is enough to fail the whole table, not just its entry.
  entry["ui_assets"].erase("infoIconURL");
  EXPECT_TRUE(fv2Decode(json{{"rank_arr", {entry}}}, table, DecodeContext()));
}

// Runs the real manager and web service against the local devserver, with both environments
// configured so that a test can switch between them through useTest_.
class ForumProfileManagerTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The configuration is shared by the whole process, so the earlier one is kept and put back in
    // TearDown; otherwise later tests would see these hosts.
    previous_ = platform::Configuration::current();
    json doc = {
        {"hosts",
         {{"test", {{"gameProfile", {{"scheme", "https"}, {"host", "game-profile-test.devserver.test"}}}}},
          {"live", {{"gameProfile", {{"scheme", "https"}, {"host", "game-profile.devserver.test"}}}}}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    // Sends both host names, on the HTTPS port 443, to the devserver's own port on this machine.
    for (const char* host : {"game-profile-test.devserver.test", "game-profile.devserver.test"})
      platform::net::hostMap().add(host, 443, {"127.0.0.1", server().port("https")});
    hub_ = KWTestHub::create();
    hub_->manuallySetRegion("SG");
    hub_->setSession(std::make_shared<KWSessionUser>(10001));
    manager_ = KWManager::make<ForumProfileManager>(*hub_);
    // Captures this and reads useTest_ when asked, so changing the flag in the middle of a test
    // takes effect without making a new manager.
    manager_->setUseTestServers([this] { return useTest_; });
  }
  void TearDown() override {
    // The manager was made from the hub, so it is released first.
    manager_.reset();
    hub_.reset();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }
  // Counts profile requests that reached the server; an unchanged count after a fetch shows that
  // the cache answered.
  size_t profileRequests() {
    size_t n = 0;
    for (const auto& r : server().requestLog().requests())
      n += r.path == devserver::GameProfileService::kPath;
    return n;
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<ForumProfileManager> manager_;
  bool useTest_ = false;
  std::shared_ptr<const platform::Configuration> previous_;
};

TEST_F(ForumProfileManagerTest, ProfilesAreCachedForFiveMinutesUnderTheirUserAndRegion) {
  EXPECT_FALSE(manager_->cachedProfile(10002));
  auto first = waitProfile(manager_->fetchProfile(10002));
  ASSERT_TRUE(first.values.size() == 1) << (first.error ? first.error->describe() : "");
  EXPECT_EQ(first.values[0].userProfile.username, "Aino");
  EXPECT_EQ(first.values[0].gameProfileArr.size(), 2u);
  auto query = server().requestLog().last("GET", devserver::GameProfileService::kPath)->queryParams();
  // The hub's region is "SG"; the service lower-cases it for the query only, as the cache keys
  // below keep the capitals.
  EXPECT_EQ(query["region"], "sg");
  EXPECT_EQ(query["uid"], "10002");
  EXPECT_EQ(query["native"], "1");

  // Stored a moment ago (an entry stored "now" is not yet in the past).
  advance(std::chrono::seconds(1));
  (void)waitProfile(manager_->fetchProfile(10002));
  EXPECT_EQ(profileRequests(), 1u);
  // The entry is now 1 + 301 = 302 seconds old, past the 300 second limit, so the next fetch must
  // go to the server.
  advance(std::chrono::seconds(301));
  (void)waitProfile(manager_->fetchProfile(10002));
  EXPECT_EQ(profileRequests(), 2u);
  advance(std::chrono::hours(1));
  ASSERT_TRUE(manager_->cachedProfile(10002));  // age does not matter here

  // The region is part of the key, so the profile stored under SG is not found under TH.
  hub_->manuallySetRegion("TH");
  EXPECT_EQ(manager_->cacheKey(10002), "com.tolvan.forumv2.profile.10002.TH");
  EXPECT_FALSE(manager_->cachedProfile(10002));
  // Test servers add "dev." to the key, which keeps their profiles apart from the live ones.
  useTest_ = true;
  hub_->manuallySetRegion("VN");
  EXPECT_EQ(manager_->cacheKey(7), "com.tolvan.forumv2.profile.dev.7.VN");
}

TEST_F(ForumProfileManagerTest, AnUnknownUserFailsWithTheServicesErrorAndOtherBodiesWithTheWebLayers) {
  auto unknown = waitProfile(manager_->fetchProfile(424242));
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->domain(), kForumProfileErrorDomain);
  // The body's error is not one the profile service maps, so the failure keeps the web layer's
  // domain and has no text of its own. The expected message is the phrase key itself.
  devserver::GameProfileService::of(server())->answerNext(500, {{"error", "other"}});
  auto other = waitProfile(manager_->fetchProfile(424243));
  ASSERT_TRUE(other.error);
  EXPECT_NE(other.error->domain(), kForumProfileErrorDomain);
  EXPECT_EQ(errorUIMessage(*other.error), "ky_error_unknown");
}

TEST_F(ForumProfileManagerTest, RanksShipWithTheAppAndIconsCoverTagsOneToFour) {
  const auto& ranks = manager_->profileRankInfo();
  ASSERT_EQ(ranks.rankArr.size(), 5u);
  EXPECT_EQ(ranks.rankArr[0].rankInfo.title, "ky_forum_rank_none");
  // Compares addresses, not contents: repeated calls must hand out the same table object.
  EXPECT_EQ(&manager_->profileRankInfo(), &ranks);
  EXPECT_EQ(manager_->defaultProfileAssets().badgeURL, "profile_medal_default");
  EXPECT_FALSE(manager_->defaultProfileAssets().badgeHaloURL);
  // Tags count from 1 and the icon list from 0, so tag 4 is element 3, and 0 and 5 fall outside.
  EXPECT_FALSE(manager_->rankIcon(0));
  EXPECT_TRUE(manager_->rankIcon(1));
  EXPECT_EQ(manager_->rankIcon(4), manager_->profileRankIcon()[3]);
  EXPECT_FALSE(manager_->rankIcon(5));
}

}  // namespace
}  // namespace tolvan::testing
