// The live manager's gifts, balances, subscriptions, free gifts and cached
// channel content against the devserver: balances always as the server
// reports them, cache paths and ages, stale values when a fetch fails, and
// the resubscribe alert dates per signed-in user.

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "devserver/Faults.h"
#include "live/KWTVError.h"
#include "live/KWTVLiveTestFixture.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWTVManagerGiftsTest : public testing::KWTVLiveTest {
 protected:
  // The sign-in comes before the manager is made, so the tests begin with a signed-in user, id 42,
  // whose number appears in paths and balances below.
  void SetUp() override {
    KWTVLiveTest::SetUp();
    signIn();
    makeManager();
  }
  // Asks the server for the catalogue each time, not the cache, so it adds to the request count of
  // gift_info_list_get. An id that isn't in the catalogue makes at() throw and the test fail.
  KWTVGiftInfo gift(uint64_t itemID) {
    auto list = value(manager_->requestGiftInfoList());
    return list.giftMap()->at(itemID);
  }
};

TEST_F(KWTVManagerGiftsTest, CatalogueAfterEverySessionChangeAndCachedPerUserForTwoMinutes) {
  manager_->streamDidLoadAllManagers();
  ASSERT_TRUE(runUntil([&] { return manager_->giftInfoMap().has_value(); }));
  EXPECT_EQ(manager_->giftInfoMap()->gifts->size(), 3u);
  EXPECT_EQ(manager_->giftInfoListCacheOpts().path, "com.tolvan.tarpo.giftInfoList.v1");
  EXPECT_FALSE(manager_->giftInfoListCacheOpts().useRoot);
  // Counted after the initial fetch, which goes around the cache and stores nothing there. The
  // first giftInfoList() therefore still has to ask, and the second is served from what it stored:
  // one request for two calls.
  const int before = api_->requestCount("gift_info_list_get");
  value(manager_->giftInfoList());
  value(manager_->giftInfoList());
  EXPECT_EQ(api_->requestCount("gift_info_list_get"), before + 1);
  // Stale after 120 s: the stored catalogue first, then the fresh one.
  advance(std::chrono::seconds(121));
  // wait() collects all values up to the end of the signal, which is how the stored list and the
  // fresh one can both be counted.
  auto stale = wait(manager_->giftInfoList());
  EXPECT_EQ(stale.values.size(), 2u);
  EXPECT_EQ(api_->requestCount("gift_info_list_get"), before + 2);
  // The flag is read when the options are built, so the same manager changes its path without
  // being made again.
  useTestServers_ = true;
  EXPECT_EQ(manager_->giftInfoListCacheOpts().path, "com.tolvan.tarpo.giftInfoList.v1.dev");
}

TEST_F(KWTVManagerGiftsTest, BalancesComeFromTheServerAfterEverySend) {
  EXPECT_EQ(value(manager_->requestCrystalBalance()).pointBalance, 500u);
  EXPECT_EQ(manager_->crystalBalance(), 500u);
  // Three of gift 2 take the balance from 500 to 350, which puts its price at 50 crystals.
  auto reply = value(manager_->sendGift(gift(2), 3, 1001));
  EXPECT_EQ(reply.pointBalance, 350u);
  EXPECT_EQ(manager_->crystalBalance(), 350u);
  // Comparing the whole body also catches a field too many, such as a price or a balance sent
  // along by the client.
  auto sent = json::parse(liveRequests("point_gift_send").back().body);
  EXPECT_EQ(
      sent,
      json({{"region", "SG"}, {"item_id", 2}, {"channel_id", 1001}, {"amount", 3}, {"client_type", 4096}}));
  // The coins the gift earned are read back from the server.
  ASSERT_TRUE(runUntil([&] { return manager_->coinBalance() == api_->coinBalance(42); }));
  EXPECT_EQ(manager_->coinBalance(), 20u);
  // A failed send leaves the balance.
  EXPECT_EQ(failure(manager_->sendGift(gift(2), 100, 1001)).code(), KWTVChannelErrorPointNotEnough);
  EXPECT_EQ(manager_->crystalBalance(), 350u);
  // No server answer is involved here: the local update alone sets the number, even though the
  // server still holds 350.
  manager_->locallyUpdateCrystalBalance(7);
  EXPECT_EQ(manager_->crystalBalance(), 7u);
}

TEST_F(KWTVManagerGiftsTest, TheRoomSeesEveryGiftSentAndTheDemoChannelsSecondViewer) {
  auto demo = value(manager_->channelInfoForID(1001));
  // The recorder is attached before the join so that lines arriving with the join aren't missed.
  rx::testing::Recorder<KWTVChatLines> room(manager_->didAddMessageForCurrentRoom());
  value(manager_->joinRoomWithChannel(demo));
  // Reduces the room's traffic to gift lines, written as name:item x amount without spaces. Other
  // kinds of message and notices without data are passed over, so the counts below stay exact.
  auto giftLines = [&] {
    std::vector<std::string> out;
    for (const auto& batch : room->values)
      for (const auto& line : batch)
        if (auto* m = std::get_if<KWTVChatRoomMessageNotify>(&line); m && m->type == 4 && m->data)
          out.push_back(m->username + ":" + m->data->at("item_id").dump() + "x" +
                        m->data->at("amount").dump());
    return out;
  };
  // The sender's own gift comes back as a room line too, so two of item 2 from user 42 read
  // "user42:2x2".
  value(manager_->sendGift(gift(2), 2, 1001));
  ASSERT_TRUE(runUntil([&] { return giftLines().size() == 1; }));
  EXPECT_EQ(giftLines(), std::vector<std::string>{"user42:2x2"});
  // Ten seconds after the join, Lina's roses.
  advance(std::chrono::seconds(10));
  ASSERT_TRUE(runUntil([&] { return giftLines().size() == 2; }));
  EXPECT_EQ(giftLines().back(), "Lina:1x3");
  // The demo catalogue: pictures on the devserver's own host, a free gift for nothing.
  for (uint64_t id : {1, 2, 3}) {
    auto g = gift(id);
    ASSERT_TRUE(g.icon) << id;
    // The address must have its placeholder filled in; a leftover "{stream}" would mean that the
    // catalogue was passed on as a template.
    EXPECT_EQ(g.icon->absoluteString().find("{stream}"), std::string::npos) << id;
  }
  EXPECT_TRUE(gift(3).isFreeGift());
  EXPECT_EQ(gift(3).pointPrice, 0u);
}

TEST_F(KWTVManagerGiftsTest, SubscribingStoresTheBalanceAndRefreshesTheChannelsInfo) {
  // Listens from before the purchase, because the refresh announces its result once and a later
  // recorder could miss it.
  rx::testing::Recorder<KWTVChannelSubscriptionInfo> updates(manager_->didUpdateSubscriptionInfo());
  auto done = wait(manager_->subscribeChannel(1001, 2));
  EXPECT_EQ(done.values.size(), 1u);
  // Can be checked without waiting, since the balance is stored before the subscribe signal
  // delivers its value.
  EXPECT_EQ(manager_->crystalBalance(), 230u);
  ASSERT_TRUE(runUntil([&] { return !updates->values.empty(); }));
  EXPECT_EQ(updates->values[0].currentSubscriptionType, 2u);
  // Waited for separately: the info is announced first and written to the cache a step later.
  ASSERT_TRUE(runUntil([&] { return manager_->cachedSubscriptionInfoForChannelID(1001).has_value(); }));
  EXPECT_EQ(manager_->cachedSubscriptionInfoForChannelID(1001)->channelID, 1001u);
  // The stored info is fresh: no request within 300 s.
  const int asked = api_->requestCount("subscribe_channel_info_get");
  EXPECT_EQ(value(manager_->subscriptionInfoForChannelID(1001)).currentSubscriptionType, 2u);
  EXPECT_EQ(api_->requestCount("subscribe_channel_info_get"), asked);
  EXPECT_EQ(manager_->subscriptionInfoCacheOptsForChannelID(1001).path,
            "com.tolvan.tarpo.subscriptions.1001.42");
  EXPECT_EQ(failure(manager_->subscribeChannel(1001, 9)).code(), 2);
}

TEST_F(KWTVManagerGiftsTest, FreeGiftsKeepTheServersCoinBalance) {
  EXPECT_EQ(value(manager_->requestFreeGiftByViewingStatusByChannel(1001)).freeGifts->size(), 2u);
  EXPECT_EQ(value(manager_->requestFreeGiftByViewingClaimByChannel(1001)).coinBalance, 7u);
  EXPECT_EQ(manager_->coinBalance(), 7u);
  // A claim over the limit refreshes the balance; another failure does not.
  api_->setCoinBalance(42, 11);
  EXPECT_EQ(failure(manager_->requestFreeGiftByViewingClaimByChannel(1001)).code(),
            KWTVChannelErrorFreeGiftLimit);
  ASSERT_TRUE(runUntil([&] { return manager_->coinBalance() == 11; }));
  api_->setAnswer("free_gift_by_viewing_claim", 200, {{"result", "error_point_not_enough"}}, 1);
  // The count is the evidence here: the balance alone would look the same with or without another
  // read. Running until idle first gives an unwanted read the chance to show up.
  const int asked = api_->requestCount("coin_info_get");
  failure(manager_->requestFreeGiftByViewingClaimByChannel(1001));
  runUntilIdle();
  EXPECT_EQ(api_->requestCount("coin_info_get"), asked);
  // The gifting status never adds to the balance: it is read back instead.
  api_->setGiftingStatus(5, 100);
  // The status reports 5 coins claimed while the server's balance is already 10. Adding them would
  // give 15, and 20 after the second status; the manager has to stay at 10.
  api_->setCoinBalance(42, 10);
  EXPECT_EQ(value(manager_->requestFreeGiftByGiftingStatus()).claimedAmount, 5u);
  ASSERT_TRUE(runUntil([&] { return manager_->coinBalance() == 10; }));
  value(manager_->requestFreeGiftByGiftingStatus());
  // Two status calls mean two balance reads. Waiting for both makes sure that the check of the
  // balance below covers the second one too.
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("coin_info_get") == asked + 2; }));
  runUntilIdle();
  EXPECT_EQ(manager_->coinBalance(), 10u);
  EXPECT_EQ(json::parse(liveRequests("free_gift_by_gifting_status").back().body), json({{"region", "SG"}}));
  // Sending 4 out of the 10 coins leaves 6, taken from the reply.
  EXPECT_EQ(value(manager_->requestSendFreeGiftWithChannel(1001, 4)).coinBalance, 6u);
  EXPECT_EQ(manager_->coinBalance(), 6u);
}

TEST_F(KWTVManagerGiftsTest, ALateBalanceReadNeverUndoesTheClaimThatWentOutAfterIt) {
  api_->setCoinBalance(42, 10);
  // Holds back the answer to the balance read for five seconds, so that the claim can overtake it.
  server().faults().set("*", "/api/coin_info_get", devserver::Fault::delayed(std::chrono::seconds(5)));
  bool read = false;
  auto pending = manager_->requestFreeGiftCoinBalance().subscribe([&](const auto&) { read = true; });
  // Waiting until the server holds the answer proves that the read went out first. It has the
  // lower request number and a balance of 10 from before the claim.
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  // The read holds the balance from before the claim, and answers after it.
  const uint32_t claimed = value(manager_->requestFreeGiftByViewingClaimByChannel(1001)).coinBalance;
  // If the claim left the balance at 10, a late overwrite would go unnoticed and the last check
  // would prove nothing.
  ASSERT_NE(claimed, 10u);
  EXPECT_EQ(manager_->coinBalance(), claimed);
  advance(std::chrono::seconds(5));
  // The held answer must really have been delivered; otherwise the balance would be unchanged
  // simply because nothing had arrived.
  ASSERT_TRUE(runUntil([&] { return read; }));
  runUntilIdle();
  EXPECT_EQ(manager_->coinBalance(), claimed);
  // A read that goes out later is the newest again.
  server().faults().clearAll();
  // The lower number 3 is accepted because this read drew a higher request number than the claim:
  // the order of requests decides, not the size of the balance.
  api_->setCoinBalance(42, 3);
  value(manager_->requestFreeGiftCoinBalance());
  EXPECT_EQ(manager_->coinBalance(), 3u);
}

TEST_F(KWTVManagerGiftsTest, CachedContentPathsAgesAndStaleFallback) {
  EXPECT_EQ(value(manager_->giftRankingForChannelID(1001)).overallRanking->at(0).crystals, 15800u);
  // The second call falls within the 120 s of the ranking, so one request serves both.
  value(manager_->giftRankingForChannelID(1001));
  EXPECT_EQ(api_->requestCount("gift_ranking_get"), 1);
  EXPECT_TRUE(manager_->cachedGiftRankingForChannelID(1001));
  EXPECT_TRUE(manager_->cacheOptionsForGiftRankingWithChannelID(9).useRoot);
  useTestServers_ = true;
  // The two paths mark the test servers differently: the ranking has "dev." before the id, the
  // profile ".dev" at the end.
  EXPECT_EQ(manager_->cacheOptionsForGiftRankingWithChannelID(9).path,
            "com.tolvan.quorvalen.tvmanager.gift.ranking.dev.9");
  EXPECT_EQ(manager_->streamerProfileCacheOptsForChannelID(9).path, "com.tolvan.tarpo.streamerprofile.9.dev");
  useTestServers_ = false;

  // Recorded videos: the first page is cached for 300 s, later pages never.
  value(manager_->playbackInfoListForChannelID(1001, 0));
  // Four calls make three requests: the first page is fetched once and then served from the cache,
  // and the page after 7005 is fetched both times.
  value(manager_->playbackInfoListForChannelID(1001, 0));
  value(manager_->playbackInfoListForChannelID(1001, 7005));
  value(manager_->playbackInfoListForChannelID(1001, 7005));
  EXPECT_EQ(api_->requestCount("playback_info_list_get"), 3);
  EXPECT_EQ(manager_->cachedFirstPagePlaybackListForChannelID(1001)->playbackInfoList->size(), 20u);

  // A failed fetch of stale panels delivers the old copy.
  EXPECT_EQ(value(manager_->streamerProfileForChannelID(1001)).panelInfoList->size(), 5u);
  // A week is far past the 300 s of the profile, so the next call has to try the server.
  advance(std::chrono::hours(24 * 7));
  api_->setAnswer("channel_profile_panel_info_list_get", 500, json::object(), 1);
  EXPECT_EQ(value(manager_->streamerProfileForChannelID(1001)).panelInfoList->size(), 5u);
  // The second request shows that the fetch was attempted and failed, and that the panels above
  // came from the stored copy as a fallback, not because it still counted as fresh.
  EXPECT_EQ(api_->requestCount("channel_profile_panel_info_list_get"), 2);

  // The channel's stickers: the stored list first, then always a fetch.
  EXPECT_EQ(wait(manager_->tvStickerByChannel(1001)).values.size(), 1u);
  // The second call delivers the stored list and then the fetched one, hence two values and a
  // second request although no time has passed.
  EXPECT_EQ(wait(manager_->tvStickerByChannel(1001)).values.size(), 2u);
  EXPECT_EQ(api_->requestCount("sticker_channel_list_get"), 2);
  EXPECT_TRUE(manager_->cachedTVStickerByChannel(1001));
  EXPECT_EQ(value(manager_->tvStickerByID(5)).stickerId, 5u);
  EXPECT_EQ(value(manager_->tvEmojisByRegion()).region, "SG");
  EXPECT_EQ(manager_->emojiListCacheOpts().path, "com.tolvan.tarpo.emojiList.SG");
  EXPECT_TRUE(manager_->cachedTVEmojisByRegion());
}

// Goes from a signed-in session to a guest and back, and sets the map up again after each change,
// as the manager requires.
TEST_F(KWTVManagerGiftsTest, AlertDatesBelongToTheSignedInUser) {
  const platform::WallTime shown(std::chrono::seconds(1700000000));
  manager_->setupSubscriptionAlertMap();
  manager_->updateSubscriptionAlertLastShownDate(shown, 1001);
  EXPECT_EQ(manager_->subscriptionAlertLastShownDateForChannel(1001), shown);
  // Lets the saved file settle before the session changes.
  runUntilIdle();
  asGuest();
  manager_->setupSubscriptionAlertMap();
  EXPECT_FALSE(manager_->subscriptionAlertLastShownDateForChannel(1001));
  // A guest has no map and an update must not create one, so the date for channel 1002 is dropped
  // and not kept for whoever signs in next.
  manager_->updateSubscriptionAlertLastShownDate(shown, 1002);
  EXPECT_FALSE(manager_->hasSubscriptionAlertMap());
  signIn();
  // The setup is repeated until the stored date can be read, so the test doesn't depend on the
  // files being available at once after the sign-in.
  ASSERT_TRUE(runUntil([&] {
    manager_->setupSubscriptionAlertMap();
    return manager_->subscriptionAlertLastShownDateForChannel(1001).has_value();
  }));
  // Exact equality holds because the date is in whole seconds, which the stored double keeps
  // without rounding.
  EXPECT_EQ(manager_->subscriptionAlertLastShownDateForChannel(1001), shown);
  EXPECT_FALSE(manager_->subscriptionAlertLastShownDateForChannel(1002));
}

}  // namespace
}  // namespace tolvan
