// The live web API client against the devserver: the request it builds
// (POST, JSON body, cookies and the CSRF token), the envelope and every error
// value, each operation's model and its follow-up step, and that no session
// key, token or stream key reaches a log line.

#include <gtest/gtest.h>

#include "live/KWTVError.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/KWTVWebService.h"
#include "util/KWLog.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The tests share one client whose switch lambda answers false on each call; with that answer it
// talks to live.devserver.test, as the host test further down expects. The key is an optional
// string, so a test passes key_ for a signed-in request and std::nullopt for one without a
// session.
class KWTVWebServiceTest : public testing::KWTVLiveTest {
 protected:
  KWTVWebService service_{[] { return false; }};
  const KWTVSessionKey key_ = std::string(kKey);
};

// Sends the same request twice, once with the key and once without, and compares what the
// devserver recorded. The bodies and URLs are alike, so the differences checked at the end come
// from the key and the fresh token.
TEST_F(KWTVWebServiceTest, PostsJSONWithSessionCookieAndOneFreshTokenPerRequest) {
  auto channel = value(service_.requestTVChannelInfoWithChannelID(1001, key_));
  EXPECT_EQ(channel.channelID, 1001u);
  value(service_.requestTVChannelInfoWithChannelID(1001, std::nullopt));
  auto requests = liveRequests("channel_info_get");
  // A fatal check, because both recorded requests are indexed below.
  ASSERT_EQ(requests.size(), 2u);
  const auto& first = requests[0];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.header("Content-Type"), "application/json");
  // The whole parsed object is compared, so key order does not matter but one extra field, such as
  // a session key in the body, would fail.
  EXPECT_EQ(json::parse(first.body), json({{"channel_id", 1001}}));
  auto cookies = first.cookies();
  EXPECT_EQ(cookies["sso_session"], kKey);
  // The token is 32 lowercase hexadecimal digits: the length is checked here, and the search below
  // must find no character outside that set.
  ASSERT_EQ(cookies["csrftoken"].size(), 32u);
  EXPECT_EQ(cookies["csrftoken"].find_first_not_of("0123456789abcdef"), std::string::npos);
  // The same token goes out twice, as a cookie and as a header, and the two copies must agree.
  EXPECT_EQ(first.header("X-CSRFToken"), cookies["csrftoken"]);
  // Without a key only the token goes; every request has a token of its own.
  auto second = requests[1].cookies();
  // count() tells an absent cookie from one sent with an empty value, which a lookup with [] would
  // not.
  EXPECT_FALSE(second.count("sso_session"));
  EXPECT_NE(second["csrftoken"], cookies["csrftoken"]);
}

// Each row is one reply to the same channel request and the error it must become. The rows also
// fix which check wins: a 500 whose body says "success" is still a server error, and the
// envelope's "result" is judged before its "reply", so "error_not_streaming" gives code 6 although
// a reply object came along.
TEST_F(KWTVWebServiceTest, ErrorValues) {
  struct Case {
    int status;
    json body;
    const char* domain;
    int64_t code;
    // An empty text means the description is not compared for that row.
    std::string description;
  };
  // A missing or non-string "result" falls to code 1 of the channel domain, like an unknown error
  // string, but only the unknown string also becomes the description. "success" without a reply is
  // client error 3, a reply whose channel_id is text fails in the mapping, and a body that is an
  // array is client error 2.
  const std::vector<Case> cases = {
      {200,
       {{"result", "error_not_streaming"}, {"reply", {{"channel_id", 1}}}},
       kKWTVChannelErrorDomain,
       6,
       "ky_error_not_streaming"},
      {200, {{"result", "error_something_new"}}, kKWTVChannelErrorDomain, 1, "error_something_new"},
      {200, {{"result", "error_params"}}, kKWTVChannelErrorDomain, 2, "error_params"},
      {200, {{"reply", json::object()}}, kKWTVChannelErrorDomain, 1, ""},
      {200, {{"result", 5}}, kKWTVChannelErrorDomain, 1, ""},
      {500, {{"result", "success"}, {"reply", json::object()}}, kKWServerErrorDomain, 2, ""},
      {200, {{"result", "success"}}, kKWClientErrorDomain, 3, ""},
      {200, {{"result", "success"}, {"reply", {{"channel_id", "abc"}}}}, kKWTransformerErrorDomain, 1, ""},
      {200, json::array({1, 2}), kKWClientErrorDomain, 2, ""},
  };
  for (const auto& c : cases) {
    api_->setAnswer("channel_info_get", c.status, c.body, 1);
    auto error = failure(service_.requestTVChannelInfoWithChannelID(1001, key_));
    EXPECT_EQ(error.domain(), c.domain) << c.body.dump();
    EXPECT_EQ(error.code(), c.code) << c.body.dump();
    if (!c.description.empty()) EXPECT_EQ(error.localizedDescription(), c.description);
    // The error code for a 500 is 2, so the HTTP status itself has to be read through the utility.
    if (c.status == 500) EXPECT_EQ(KWErrorUtility::httpStatusOfError(error), 500);
  }
  // A body that is no JSON fails with the reader's error; no body with client error 1.
  api_->setAnswer("channel_info_get", 200, "not json", 1);
  // Only the domain is compared here; which code the reader picks is left open.
  EXPECT_EQ(failure(service_.requestTVChannelInfoWithChannelID(1001, key_)).domain(),
            kKWJSONAdaptorErrorDomain);
  api_->setAnswer("channel_info_get", 200, nullptr, 1);
  EXPECT_TRUE(failure(service_.requestTVChannelInfoWithChannelID(1001, key_)).is(kKWClientErrorDomain, 1));
}

// The same envelope that is client error 3 for channel_info_get is accepted by these three
// operations. Follow yields a null value, and the two list requests yield empty lists, so a caller
// of those need not treat a missing reply as a failure.
TEST_F(KWTVWebServiceTest, SuccessWithoutReplyPerOperation) {
  for (const char* op :
       {"channel_follow", "channel_info_list_category_first_all_get", "channel_info_list_get"})
    api_->setAnswer(op, 200, {{"result", "success"}}, 1);
  EXPECT_TRUE(value(service_.requestFollowWithChannelID(1001, key_)).is_null());
  EXPECT_TRUE(value(service_.requestRecommendedChannelIDArrForChannelID(5)).empty());
  EXPECT_TRUE(value(service_.requestChannelArrWithIDArr({1001}, key_)).empty());
}

// The steps run in order against one devserver whose state they change, so moving one can break
// later numbers. Points go from 500 to 480 with the gift, and the coin balance is 9 after the
// claim and 5 after the sending.
TEST_F(KWTVWebServiceTest, OperationsAndTheirFollowUps) {
  // Channels by id and alias; an absent alias sends nothing.
  EXPECT_EQ(value(service_.requestTVChannelInfoWithAlias(std::string("demo"), key_))->channelID, 1001u);
  // An alias the server does not know is an error, unlike an absent alias below, which gives an
  // empty value.
  EXPECT_EQ(failure(service_.requestTVChannelInfoWithAlias(std::string("nobody"), key_)).code(),
            KWTVChannelErrorChannelNotExist);
  // Counts requests of all operations, so the comparison below would also notice a request sent
  // under some other name.
  const size_t before = liveRequests().size();
  EXPECT_FALSE(value(service_.requestTVChannelInfoWithAlias(std::nullopt, key_)));
  EXPECT_EQ(liveRequests().size(), before);

  // Streams carry the requested channel id.
  auto streams = value(service_.requestTVChannelStreamsWithChannelID(1001, key_));
  EXPECT_EQ(streams.channelID, 1001u);
  // A fatal check, because the list is optional and is dereferenced on the next line.
  ASSERT_TRUE(streams.streams);
  EXPECT_EQ(streams.streams->size(), 4u);
  EXPECT_EQ(streams.backupDomains->size(), 2u);
  EXPECT_EQ(failure(service_.requestTVChannelStreamsWithChannelID(1002, key_)).code(),
            KWTVChannelErrorNotStreaming);

  // Recommended ids without the channel itself, in server order.
  api_->setRecommendations(5, {5, 7, 5, 9});
  // Both 5s are dropped from 5, 7, 5, 9, not just the first, and 7 stays ahead of 9.
  EXPECT_EQ(value(service_.requestRecommendedChannelIDArrForChannelID(5)), (std::vector<uint64_t>{7, 9}));
  // Three ids go out and two channels come back: the unknown 4242 is simply absent and does not
  // fail the request. The recorded body still holds all three ids in the caller's order.
  auto channels = value(service_.requestChannelArrWithIDArr({1001, 1002, 4242}, key_));
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(json::parse(liveRequests("channel_info_list_get").back().body)["channel_ids"],
            json({1001, 1002, 4242}));

  // Paging sends "last_id" only past the first page.
  EXPECT_EQ(value(service_.requestPlaybackInfoList(1001, 0)).playbackInfoList->size(), 20u);
  EXPECT_EQ(json::parse(liveRequests("playback_info_list_get").back().body), json({{"channel_id", 1001}}));
  EXPECT_EQ(value(service_.requestPlaybackInfoList(1001, 7020)).playbackInfoList->size(), 5u);
  EXPECT_EQ(json::parse(liveRequests("playback_info_list_get").back().body)["last_id"], 7020);
  EXPECT_EQ(value(service_.requestPlaybackStreamWithVOD(7001)).streams->size(),
            3u);  // 1080, 720 and 360 lines

  // Panels without content never reach the caller.
  auto panels = value(service_.requestStreamerProfile(1001));
  ASSERT_EQ(panels.panelInfoList->size(), 5u);  // the demo's sixth has a link alone
  EXPECT_EQ(panels.panelInfoList->at(0).title, "About the channel");

  // Operations without parameters send the empty object.
  EXPECT_EQ(value(service_.requestGiftInfoListWithSessionKey(key_)).gifts->size(), 3u);
  // The raw text is compared, so neither an empty body nor "null" would pass.
  EXPECT_EQ(liveRequests("gift_info_list_get").back().body, "{}");
  EXPECT_EQ(value(service_.requestGiftPointBalanceWithSessionKey(key_)).pointBalance, 500u);
  EXPECT_EQ(value(service_.requestAccountInfoWithSessionKey(key_))->userID, 42u);
  // Without a key the request is still sent, and the server's result string comes back as the
  // description.
  EXPECT_EQ(failure(service_.requestAccountInfoWithSessionKey(std::nullopt)).localizedDescription(),
            "error_login_required");
  api_->setAnswer("account_info_get", 200, {{"result", "success"}, {"reply", json::object()}}, 1);
  // An empty reply object maps to no account at all, and not to an error or to an account with
  // user id 0.
  EXPECT_FALSE(value(service_.requestAccountInfoWithSessionKey(key_)));

  // The request objects: a missing region is left out.
  KWTVPointGiftSendRequest gift;
  gift.itemID = 1;
  gift.channelID = 1001;
  gift.amount = 2;
  gift.clientType = 4096;
  EXPECT_EQ(value(service_.requestSendGiftPoint(key_, gift)).pointBalance, 480u);
  EXPECT_EQ(json::parse(liveRequests("point_gift_send").back().body),
            json({{"item_id", 1}, {"channel_id", 1001}, {"amount", 2}, {"client_type", 4096}}));
  // Two units took 20 of the 500 points, so 1000 units are far beyond the 480 that remain.
  gift.amount = 1000;
  EXPECT_EQ(failure(service_.requestSendGiftPoint(key_, gift)).code(), KWTVChannelErrorPointNotEnough);

  KWTVSubscriptionRequest subscribe;
  subscribe.region = "SG";
  subscribe.channelID = 1001;
  subscribe.subscriptionType = 1;
  // The operation yields a bare number and no model: 380, which is 100 below the 480 left by the
  // gift.
  EXPECT_EQ(value(service_.requestSubscribeChannel(subscribe, key_)), 380u);
  // Reads back the subscription made just before: the type sent was 1, and an expiry time is now
  // present.
  auto info = value(service_.requestChannelSubscriptionInfoForChannelID(1001, key_));
  EXPECT_EQ(info.channelID, 1001u);
  EXPECT_EQ(info.currentSubscriptionType, 1u);
  EXPECT_TRUE(info.expiryTime);

  const auto ranking = value(service_.requestGiftRankingForChannelID(1001));
  EXPECT_EQ(ranking.weeklyRanking->at(0).crystals, 1240u);
  EXPECT_EQ(ranking.weeklyRanking->at(0).nickname, "Aino");
  EXPECT_EQ(value(service_.requestEmojiInfoByRegion("SG")).region, "SG");
  EXPECT_EQ(value(service_.requestStickerInfo(77)).stickerId, 77u);
  EXPECT_TRUE(value(service_.requestStickerInfoByChannel(1001, key_)).isChannelSubscribed);

  // Free gifts: status, claim, balance, gifting status, sending.
  EXPECT_EQ(value(service_.requestFreeGiftByViewingStatusForChannelID(1001, key_)).freeGifts->size(), 2u);
  auto claim = value(service_.requestFreeGiftByViewingClaimForChannelID(1001, key_));
  EXPECT_EQ(claim.claimedLevel, 1u);
  EXPECT_EQ(claim.coinBalance, 9u);
  // The second claim straight after the first is refused, and the balance read next is still 9.
  EXPECT_EQ(failure(service_.requestFreeGiftByViewingClaimForChannelID(1001, key_)).code(),
            KWTVChannelErrorFreeGiftLimit);
  EXPECT_EQ(value(service_.requestFreeGiftCoinBalanceWithSessionKey(key_)).coinBalance, 9u);
  EXPECT_EQ(value(service_.requestFreeGiftByGiftingStatusForRegion("SG", key_)).maxAmount, 100u);
  KWTVFreeGiftSendRequest coins;
  coins.channelID = 1001;
  coins.amount = 4;
  // Sending 4 of the 9 coins leaves 5 with the sender, and the channel's amount is 4.
  auto sent = value(service_.requestFreeGiftSendWithSessionKey(key_, coins));
  EXPECT_EQ(sent.coinBalance, 5u);
  EXPECT_EQ(sent.channelCoinAmount, 4u);

  // Follow and unfollow.
  value(service_.requestFollowWithChannelID(1001, key_));
  // Looks at the devserver's own record under 42, the user id that the account request returned
  // for this key. The next line checks the same fact as the client sees it.
  EXPECT_EQ(api_->follows(42), std::set<uint64_t>{1001});
  EXPECT_TRUE(value(service_.requestTVChannelInfoWithChannelID(1001, key_)).isFollowing);
  value(service_.requestUnFollowWithChannelID(1001, key_));
  EXPECT_TRUE(api_->follows(42).empty());
}

TEST_F(KWTVWebServiceTest, HostsFollowTheEnvironmentAndPagesAreUnderTheBase) {
  EXPECT_EQ(service_.tvChannelServiceURL(), "https://live.devserver.test");
  // A profile page has its own path segment, while the channel page is the bare id directly under
  // the base.
  EXPECT_EQ(service_.profileURLForChannelID(77), "https://live.devserver.test/profile/77");
  EXPECT_EQ(service_.channelURLForChannelID(77), "https://live.devserver.test/77");
}

TEST_F(KWTVWebServiceTest, NoSessionKeyTokenOrStreamKeyIsLogged) {
  // The capture starts before the first request, so the lines of both requests below are in it.
  KWLogCapture capture;
  value(service_.requestTVChannelInfoWithChannelID(1001, key_));
  auto streams = value(service_.requestTVChannelStreamsWithChannelID(1001, key_));
  ASSERT_TRUE(streams.streams && !streams.streams->empty());
  // Proves that the stream key really was in the reply. Without this the search for it in the log
  // could pass merely because it never arrived.
  ASSERT_NE(streams.streams->at(0).url->absoluteString().find("sk-1001"), std::string::npos);
  // Tokens differ per request, so this is the token of the streams request, the last one sent.
  const auto token = liveRequests().back().cookies()["csrftoken"];
  // With no captured lines the loop below would check nothing and still pass.
  ASSERT_FALSE(capture.lines().empty());
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("sk-1001"), std::string::npos) << line.text;
    // Nor any stream address (their names are not secret-looking, so only
    // leaving the stream replies' bodies out keeps them off the log).
    EXPECT_EQ(line.text.find(".m3u8"), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace tolvan
