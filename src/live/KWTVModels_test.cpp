// The live models as the live web API's JSON maps into them, and the rules
// they carry (owner ids, links, gift order and index, plan months and badges,
// emoji URLs, panel content, durations, recommendation batches).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "live/KWTVChannel.h"
#include "live/KWTVContentModels.h"
#include "live/KWTVFreeGiftModels.h"
#include "live/KWTVGiftModels.h"
#include "live/KWTVHosts.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Maps JSON that is expected to fit the model. A mismatch records a test failure with the
// adaptor's error and returns a default model, so the rest of the test still runs. Input that is
// meant to fail goes to modelOfClass directly, where the missing result can be checked.
template <class M>
M mapped(const json& j) {
  auto m = KWJSONAdaptor::modelOfClass<M>(j);
  EXPECT_TRUE(m) << (m ? "" : m.error().describe());
  return m ? *m : M{};
}

TEST(KWTVChannelModel, OwnerIdWinsAndIdsReadFromNumbersOrText) {
  struct Case {
    json in;
    uint64_t uid;
  };
  // An owner id of zero counts as absent: uid 5 with owner 9 gives 9, but uid 5 with owner 0 gives
  // 5, the same as with no owner key.
  for (const Case& c : {Case{{{"uid", 5}, {"ownder_uid", 9}}, 9}, Case{{{"uid", 5}}, 5},
                        Case{{{"uid", 5}, {"ownder_uid", 0}}, 5}})
    EXPECT_EQ(mapped<KWTVChannel>(c.in).uid(), c.uid) << c.in.dump();
  EXPECT_EQ(mapped<KWTVChannel>({{"channel_id", "123"}}).channelID, 123u);
  EXPECT_EQ(mapped<KWTVChannel>({{"channel_id", ""}}).channelID, 0u);
  // Text holding digits is read as the number, but text that is not a number fails the whole model
  // instead of leaving the id at 0.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWTVChannel>(json{{"channel_id", "abc"}}));
}

TEST(KWTVChannelModel, LinkUsesTheAliasElseTheId) {
  const std::string root = KWTVHosts::siteRoot(false);
  // The expected links below append the alias or id straight to the root, so they hold only if the
  // root ends in a slash.
  ASSERT_EQ(root.back(), '/');
  EXPECT_EQ(mapped<KWTVChannel>({{"alias", "abc"}, {"channel_id", 123}}).channelLink(false), root + "abc");
  EXPECT_EQ(mapped<KWTVChannel>({{"alias", ""}, {"channel_id", 123}}).channelLink(false), root + "123");
  EXPECT_EQ(mapped<KWTVChannel>({{"channel_id", 123}}).channelLink(true), KWTVHosts::siteRoot(true) + "123");
}

TEST(KWTVChannelModel, StreamsAndAccount) {
  auto streams = mapped<KWTVChannelStreams>({{"streams", json::array()}});
  EXPECT_FALSE(streams.backupDomains);
  // A missing list stays unset, which callers can tell apart from the present but empty list that
  // emptyWithChannelID gives below.
  EXPECT_FALSE(mapped<KWTVChannelStreams>(json::object()).streams);
  // One stream that cannot be read fails the whole list.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWTVChannelStreams>(json{{"streams", {{{"format", "x"}}}}}));
  auto empty = KWTVChannelStreams::emptyWithChannelID(7);
  EXPECT_EQ(empty.channelID, 7u);
  ASSERT_TRUE(empty.streams);
  EXPECT_TRUE(empty.streams->empty());
  EXPECT_FALSE(mapped<KWTVAccountInfoGet>(json::object()).user);
  // A missing account leaves user unset, but an account with an unreadable uid fails the whole
  // reply.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWTVAccountInfoGet>(json{{"account_info", {{"uid", "no"}}}}));
}

TEST(KWTVGiftModels, RegionOrderIndexAndKinds) {
  // Id 2 appears twice, in TW and in SG, and one id is given as text, so the same data serves the
  // region filter, the order and the index.
  auto list =
      mapped<KWTVGiftInfoList>({{"gifts",
                                 {{{"item_id", 1}, {"point_price", 50}, {"region", "TW"}},
                                  {{"item_id", 2}, {"point_price", 10}, {"region", "TW"}},
                                  {{"item_id", "3"}, {"point_price", 10}, {"region", "TW"}},
                                  {{"item_id", 4}, {"point_price", 100}, {"region", "TW"}},
                                  {{"item_id", 2}, {"point_price", 5}, {"region", "SG"}, {"flag", 4}}}}});
  auto tw = list.sortedGifts(std::string("TW"));
  ASSERT_TRUE(tw);
  std::vector<uint64_t> ids;
  for (auto& g : *tw) ids.push_back(g.itemID);
  // Cheapest first: 2 and 3 cost 10, 1 costs 50 and 4 costs 100. The tie at 10 keeps 2 before 3,
  // which is both their id order and their order in the list. The SG entry of id 2 is left out.
  EXPECT_EQ(ids, (std::vector<uint64_t>{2, 3, 1, 4}));
  // The region is matched by exact case, and one that matches nothing gives an empty list; asking
  // with no region gives no list at all.
  EXPECT_TRUE(list.sortedGifts(std::string("tw"))->empty());
  EXPECT_FALSE(list.sortedGifts(std::nullopt));
  // The later entry of one id wins, and the index is kept once built.
  ASSERT_TRUE(list.giftMap());
  EXPECT_EQ(list.giftMap()->at(2).region, "SG");
  EXPECT_TRUE(list.giftMap()->at(2).isFreeGift());
  list.gifts->clear();
  // Five entries make four ids because id 2 is there twice. The count survives clearing gifts, so
  // changes made to gifts after the first giftMap call do not show in the index.
  EXPECT_EQ(list.giftMap()->size(), 4u);
  EXPECT_FALSE(KWTVGiftInfoList{}.giftMap());
  // 5 includes the bit of 4 yet is not a free gift, so the flag is not tested as a bit mask.
  EXPECT_FALSE(mapped<KWTVGiftInfo>({{"flag", 5}}).isFreeGift());
}

TEST(KWTVGiftModels, PlansMonthsBadgesAndLenientPlanList) {
  // Months are whole blocks of 30 days, rounded down: 45 days give 1 and 29 give 0.
  for (auto [days, months] : {std::pair{90u, 3u}, {45u, 1u}, {29u, 0u}}) {
    KWTVSubscriptionInfo plan;
    plan.subscriptionPeriod = days;
    EXPECT_EQ(plan.months(), months);
  }
  auto info = mapped<KWTVChannelSubscriptionInfo>(
      {{"subscriptions",
        {{{"chat_user_role", 0x10}, {"badge_image_url", "https://b/1.png"}},
         {{"chat_user_role", 0x30}, {"badge_image_url", "https://b/2.png"}}}},
       {"expiry_time", 100}});
  // A role needs no exact match: 0x20 is served by the plan of role 0x30. 0x10 fits the first plan
  // and takes its badge, and 0x40 fits neither, so it has no URL.
  EXPECT_EQ(info.badgeURLForRole(0x20)->absoluteString(), "https://b/2.png");
  EXPECT_EQ(info.badgeURLForRole(0x10)->absoluteString(), "https://b/1.png");
  EXPECT_FALSE(info.badgeURLForRole(0x40));
  // The unreadable subscription type costs only the plan list; the reply still maps and keeps its
  // other fields.
  auto lenient = mapped<KWTVChannelSubscriptionInfo>(
      {{"subscriptions", {{{"subscription_type", "monthly"}}}}, {"total_subscribed_period", 60}});
  EXPECT_FALSE(lenient.subscriptions);
  EXPECT_EQ(lenient.totalSubscribedPeriod, 60u);
  // Strict lists fail the reply.
  EXPECT_FALSE(KWJSONAdaptor::modelOfClass<KWTVGiftRankingInfoResults>(
      json{{"gift_ranking_weekly", {{{"uid", "x"}}}}}));
}

TEST(KWTVFreeGiftModels, LevelListIsLenientAndRequestsLeaveOutAbsentRegions) {
  auto status = mapped<KWTVChannelFreeGiftByViewingStatusReply>({{"free_gifts", {{{"level", "one"}}}}});
  EXPECT_FALSE(status.freeGifts);
  KWTVFreeGiftSendRequest request;
  request.channelID = 9;
  json body;
  KWJSONAdaptor::JSONDictionaryFromModel(request, body);
  EXPECT_FALSE(body.contains("region"));
  EXPECT_EQ(body["channel_id"], 9);
  KWTVPointGiftSendRequest gift;
  json giftBody;
  KWJSONAdaptor::JSONDictionaryFromModel(gift, giftBody);
  EXPECT_FALSE(giftBody.contains("region"));
}

TEST(KWTVContentModels, EmojiURLs) {
  // The name smile is in both lists with different update times, so the lookup by name below shows
  // which list wins.
  auto set = mapped<KWTVEmojiInfoByRegion>(
      {{"root_url", "https://cdn.test/emoji"},
       {"common_emoji_list", {{{"name", "smile"}, {"update_time", 42}}, {{"name", "wink"}}}},
       {"region_emoji_list", {{{"name", "smile"}, {"update_time", 7}}}}});
  ASSERT_TRUE(set.commonEmojis);
  EXPECT_EQ(set.imageURLForEmoji(set.commonEmojis->at(0))->absoluteString(),
            "https://cdn.test/emoji/smile.png?update_time=42");
  EXPECT_EQ(set.imageURLForEmoji(set.commonEmojis->at(1))->absoluteString(),
            "https://cdn.test/emoji/wink.png?update_time=0");
  // The common list wins over the region list, hence 42 and not 7. A name in neither list still
  // gets a URL, but without the update_time query.
  EXPECT_EQ(set.imageURLForEmojiName("smile")->absoluteString(),
            "https://cdn.test/emoji/smile.png?update_time=42");
  EXPECT_EQ(set.imageURLForEmojiName("abc")->absoluteString(), "https://cdn.test/emoji/abc.png");
  EXPECT_FALSE(set.imageURLForEmojiName("a b"));
  // A root that already ends in a slash must not produce a double slash in the URL.
  set.rootURL += "/";
  EXPECT_EQ(set.imageURLForEmoji(set.commonEmojis->at(0))->absoluteString(),
            "https://cdn.test/emoji/smile.png?update_time=42");
  set.rootURL.clear();
  EXPECT_FALSE(set.imageURLForEmojiName("smile"));
  // Lists of emoji and stickers leave out what they cannot read.
  EXPECT_FALSE(
      mapped<KWTVEmojiInfoByRegion>({{"common_emoji_list", {{{"name", json::object()}}}}}).commonEmojis);
  EXPECT_FALSE(mapped<KWTVStickerInfoByChannel>({{"default_stickers", {{{"id", "x"}}}}}).defaultStickers);
}

TEST(KWTVContentModels, PanelsDurationsAndRecommendations) {
  // A link alone is not content, while an image alone is.
  EXPECT_FALSE(mapped<KWTVChannelProfilePanelInfo>({{"link_url", "https://x"}}).hasContent());
  auto picture = mapped<KWTVChannelProfilePanelInfo>({{"image_url", "https://x/p.png"}});
  EXPECT_TRUE(picture.hasContent());
  EXPECT_TRUE(picture.hasImage());
  // Fractions of a second are cut, not rounded, and hours run past two digits without wrapping
  // into days: 360000 / 3600 = 100.
  for (auto [seconds, text] : {std::pair{59.9, "00:00:59"}, {3661.0, "01:01:01"}, {360000.0, "100:00:00"}}) {
    KWTVPlaybackInfo info;
    info.playbackTime = seconds;
    EXPECT_EQ(info.getDurationString(), text);
  }
  KWTVChannelRecommendationList list(1, {1, 2, 3});
  KWTVChannel two, four;
  two.channelID = 2;
  four.channelID = 4;
  // Only what was asked for counts and is listed, once.
  EXPECT_EQ(list.mergeChannelArr({two, four, two}), 1u);
  EXPECT_EQ(list.channelIDArr(), (std::vector<uint64_t>{1, 3}));
  ASSERT_EQ(list.channelArr().size(), 1u);
  EXPECT_EQ(list.channelArr()[0].channelID, 2u);
  EXPECT_EQ(list.mergeChannelArr({two}), 0u);
  // A batch is capped by what is still pending, so asking for 20 gives two ids. Taking it does not
  // use them up: the archived copy below still has both.
  EXPECT_EQ(list.nextBatchChannelIDUpTo(20), (std::vector<uint64_t>{1, 3}));
  EXPECT_TRUE(KWTVChannelRecommendationList(1, {}).nextBatchChannelIDUpTo(20).empty());

  // Registered before the round trip, since the unarchiver is asked for the class by its name.
  KWTVChannelRecommendationList::registerClass();
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(list);
  ASSERT_TRUE(data);
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<KWTVChannelRecommendationList>(
      *data, KWTVChannelRecommendationList::kClassName);
  ASSERT_TRUE(back);
  // Both halves of the state must survive archiving: the ids still to fetch and the channels
  // already merged.
  EXPECT_EQ((*back)->channelIDArr(), (std::vector<uint64_t>{1, 3}));
  ASSERT_EQ((*back)->channelArr().size(), 1u);
  EXPECT_EQ((*back)->channelArr()[0].channelID, 2u);
}

}  // namespace
}  // namespace tolvan
