// The broadcast API client against the devserver: request bodies, the reply
// envelope and its errors, the one-way status mapping, the refresh token's
// dates and stored form, and the environment switch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVError.h"
#include "live/broadcast/KWBroadcastHTTPService.h"
#include "live/broadcast/KWBroadcastTestFixture.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Talks to the devserver as the streamer whose session "bs-1" is registered before each test.
class KWBroadcastHTTPServiceTest : public testing::KWBroadcastTest {
 protected:
  void SetUp() override {
    // The base class goes first, since broadcast_ is used on the very next line.
    KWBroadcastTest::SetUp();
    broadcast_->addSession("bs-1", kStreamer);
  }
  // Searches the recorded requests from the newest back and returns null JSON if the operation was
  // never called. An entry holds the body's fields with "op" beside them, which is why a count of
  // fields includes one more than was sent.
  json lastBody(const std::string& op) {
    auto all = broadcast_->requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if ((*it)["op"] == op) return *it;
    return json();
  }
  // The lambda reads the fixture's field at each call, so a test switches servers by assigning
  // useTestServers_.
  KWBroadcastHTTPService service_{[this] { return useTestServers_; }};
};

TEST_F(KWBroadcastHTTPServiceTest, BodiesCarryTheSessionAndTheModelsAsTheServerSpellsThem) {
  // session_token_get: the refresh token and the uid, never a session token.
  auto issued = broadcast_->issueRefreshToken(kStreamer);
  // The expiry is set to the present moment and the request still goes out: the client does not
  // look at the expiry itself.
  KWTVRefreshToken refresh(issued["token_id"], issued["token"], platform::clock().now());
  auto token = value(service_.requestSessionKeyWithRefreshToken(refresh, kStreamer));
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(token.rfind("bst-42-", 0), 0u);
  auto body = lastBody("session_token_get");
  EXPECT_FALSE(body.contains("session_token"));
  EXPECT_EQ(body["uid"], kStreamer);
  EXPECT_EQ(body["token_id"], issued["token_id"]);

  // A register body leaves unset strings out; the reply reads "chat_rooom_id".
  KWTVChannelRegisterRequest reg;
  reg.name = "Mine";
  auto registered = value(service_.requestChannelRegister(reg, "bs-1"));
  EXPECT_EQ(registered.channelID, 3042u);
  EXPECT_EQ(registered.chatRoomID, 93042u);
  body = lastBody("channel_register");
  EXPECT_EQ(body["session_token"], "bs-1");
  EXPECT_EQ(body.size(), 3u) << body.dump();  // name, session_token, op

  // Stream init: unset numbers go as 0; the category is the one asked for.
  KWTVStreamInitRequest init;
  init.categoryID = 17;
  init.region = "SG";
  auto reply = value(service_.requestStreamInit(init, "bs-1"));
  EXPECT_EQ(reply.categoryID, 17u);
  EXPECT_EQ(lastBody("channel_stream_init")["bitrate"], 0);
  EXPECT_FALSE(lastBody("channel_stream_init").contains("machine_id"));
  ASSERT_TRUE(reply.fullStreamURL());
  // The full address is the server's ingest address with the stream key at its end, so the address
  // is as confidential as the key.
  EXPECT_EQ(reply.fullStreamURL()->absoluteString(),
            "rtmp://ingest.live.tolvan.test/live/" + reply.streamKey);

  // Stop: the force flag and machine id, no reason; the reply unmapped (none here).
  KWTVStreamStopRequest stop;
  stop.machineID = "m";
  stop.forceKick = 1;
  EXPECT_TRUE(value(service_.requestStreamStopWithParams(stop, "bs-1")).is_null());
  body = lastBody("channel_stream_stop");
  EXPECT_EQ(body["force_kick"], 1);
  EXPECT_FALSE(body.contains("reason"));

  // Verify: an empty key is sent as is; no key at all is refused unsent.
  const int verifies = broadcast_->requestCount("channel_stream_verify");
  (void)value(service_.requestStreamVerifyWithSessionKey("bs-1", std::string()));
  EXPECT_EQ(lastBody("channel_stream_verify")["stream_key"], "");
  auto refused = failure(service_.requestStreamVerifyWithSessionKey("bs-1", std::nullopt));
  EXPECT_EQ(refused, KWErrorUtility::wrongParamError());
  // The count was taken before both calls, so a rise of exactly one means that the empty key was
  // sent and the absent one was not.
  EXPECT_EQ(broadcast_->requestCount("channel_stream_verify"), verifies + 1);
}

// Each row sets one answer for an operation and names the error the client must report. The
// heartbeat and register calls need a reply object, and the info update does not, which is why the
// same bare "success" passes for one and is client error 3 for the other.
TEST_F(KWBroadcastHTTPServiceTest, RepliesAndTheirErrors) {
  struct Case {
    std::string op;
    int status;
    json body;
    // No value means that the request must succeed.
    std::optional<std::pair<std::string, int64_t>> error;  // domain, code
  };
  const std::string live = kKWTVChannelErrorDomain;
  // Taken from a real error of the utility, so the rows follow the client domain whatever its name
  // is.
  const std::string client = KWErrorUtility::nilResultError().domain();
  // An array gives code 1 of the live domain: it is valid JSON but has no "result" to read, so it
  // is treated like an unknown result. The null body is client error 1, which is decided before
  // any parsing.
  const std::vector<Case> cases = {
      // Unmapped endpoints take a missing reply as none; mapped ones refuse it.
      {"channel_info_update", 200, {{"result", "success"}}, std::nullopt},
      {"heartbeat", 200, {{"result", "success"}}, std::pair(client, 3)},
      {"channel_register", 200, {{"result", "success"}, {"reply", 5}}, std::pair(client, 3)},
      {"heartbeat", 200, {{"result", "error_token_expired"}}, std::pair(live, 8)},
      {"heartbeat", 200, {{"result", "error_whatever"}}, std::pair(live, 1)},
      {"heartbeat", 200, json::array({1, 2}), std::pair(live, 1)},
      {"heartbeat", 200, nullptr, std::pair(client, 1)},
  };
  for (const auto& c : cases) {
    broadcast_->setAnswer(c.op, c.status, c.body, 1);
    // The three signals carry different value types; mapping them to a unit gives the conditional
    // one common type. Only success or the error matters here.
    auto r = c.op == "channel_info_update" ? wait(service_.requestChannelInfoUpdate({}, "bs-1").mapToUnit())
             : c.op == "channel_register"  ? wait(service_.requestChannelRegister({}, "bs-1").mapToUnit())
                                          : wait(service_.requestHeartbeatWithSessionKey("bs-1").mapToUnit());
    if (!c.error) {
      EXPECT_FALSE(r.error) << c.body.dump();
      continue;
    }
    // A fatal check, because the error is dereferenced below.
    ASSERT_TRUE(r.error) << c.body.dump();
    EXPECT_EQ(r.error->domain(), c.error->first) << c.body.dump();
    EXPECT_EQ(r.error->code(), c.error->second) << c.body.dump();
  }
  // The old spelling of the room id leaves it 0.
  broadcast_->setAnswer("channel_register", 200,
                        {{"result", "success"}, {"reply", {{"channel_id", 9}, {"chat_room_id", 4}}}}, 1);
  // The reply has chat_room_id 4, but the model reads another spelling, so the field keeps 0 and
  // the mapping does not fail.
  EXPECT_EQ(value(service_.requestChannelRegister({}, "bs-1")).chatRoomID, 0u);
}

// Maps the JSON directly, with no request. Matching is exact, so the lowercase string is unknown,
// and so are a number and null; none of them makes the mapping fail.
TEST_F(KWBroadcastHTTPServiceTest, StreamStatusReadsTheKnownStringsOnly) {
  const std::vector<std::pair<json, KWTVStreamStatus>> cases = {
      {"STREAM_STATUS_INIT", KWTVStreamStatusInit},
      {"STREAM_STATUS_STREAMING", KWTVStreamStatusStreaming},
      {"STREAM_STATUS_KICKED", KWTVStreamStatusKicked},
      {"STREAM_STATUS_EXPIRED", KWTVStreamStatusExpired},
      {"stream_status_kicked", KWTVStreamStatusUnknown},
      {1, KWTVStreamStatusUnknown},
      {nullptr, KWTVStreamStatusUnknown}};
  for (const auto& [status, expected] : cases) {
    auto model = KWJSONAdaptor::modelOfClass<KWTVStreamVerifyReply>(json{{"status", status}});
    ASSERT_TRUE(model) << status.dump();
    EXPECT_EQ(model->status, expected) << status.dump();
  }
}

TEST_F(KWBroadcastHTTPServiceTest, RefreshTokensAreDueSevenDaysBeforeTheyExpireAndStoredEncrypted) {
  auto token = value(service_.requestRefreshTokenWithSessionKey("bs-1"));
  // 2592000 seconds are 30 days of 86400. The exact comparison holds only while the clock stands
  // still between the reply and this line.
  EXPECT_EQ(token.expiryTime, platform::clock().now() + 2592000s);
  EXPECT_FALSE(token.shouldRefresh());

  const auto now = platform::clock().now();
  struct Case {
    platform::Duration left;
    bool expired, due;
  };
  // The cases lie around the two limits. Ten days past is both expired and due; with 8 days left
  // neither holds, being outside the seven-day margin; with 6 days left the token is due but still
  // valid.
  for (const auto& c :
       {Case{-10 * 24h, true, true}, Case{8 * 24h, false, false}, Case{6 * 24h, false, true}}) {
    KWTVRefreshToken t(1, "t", now + c.left);
    EXPECT_EQ(t.hasExpired(), c.expired);
    EXPECT_EQ(t.shouldRefresh(), c.due);
  }

  auto data = token.encryptedData();
  ASSERT_TRUE(data);
  const std::string raw(data->begin(), data->end());
  // The token's text must not appear in the stored bytes, which a plain serialization would show.
  EXPECT_EQ(raw.find(token.token), std::string::npos);
  // Decoding must give back all three fields, the expiry included, since it decides when the token
  // is renewed.
  auto back = KWTVRefreshToken::tokenWithEncryptedArchiveData(data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->token, token.token);
  EXPECT_EQ(back->tokenID, token.tokenID);
  EXPECT_EQ(back->expiryTime, token.expiryTime);
  EXPECT_FALSE(KWTVRefreshToken::tokenWithEncryptedArchiveData(std::nullopt));
  // Bytes that are no archive give an empty result, the same as no data at all, so a caller has
  // one case to handle.
  EXPECT_FALSE(KWTVRefreshToken::tokenWithEncryptedArchiveData(platform::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(KWBroadcastHTTPServiceTest, TheEnvironmentSwitchAppliesToTheNextRequestAndNoSecretIsLogged) {
  KWLogCapture capture;
  // Reads the Host header of the newest request on the whole devserver, so it must be called right
  // after the request in question.
  auto host = [&] {
    auto all = server().requestLog().requests();
    return all.back().header("Host").value_or("");
  };
  auto token = value(service_.requestRefreshTokenWithSessionKey("bs-1"));
  EXPECT_EQ(host(), "stream.devserver.test");
  // Only the field changes and the service object stays the same, so the new host shows that the
  // switch is read anew.
  useTestServers_ = true;
  (void)value(service_.requestChannelRegister({}, "bs-1"));
  auto init = value(service_.requestStreamInit({}, "bs-1"));
  // Needed for the log check too: an empty string is found at position 0 of any line, and the
  // search for it would then fail for the wrong reason.
  ASSERT_FALSE(init.streamKey.empty());
  EXPECT_EQ(host(), "stream-test.devserver.test");
  useTestServers_ = false;
  (void)value(service_.requestHeartbeatWithSessionKey("bs-1"));
  EXPECT_EQ(host(), "stream.devserver.test");

  // The loop proves something only if lines were captured. It covers requests to both hosts, and
  // looks for the session, the refresh token and the stream key.
  ASSERT_FALSE(capture.lines().empty());
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find("bs-1"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(token.token), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(init.streamKey), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace tolvan
