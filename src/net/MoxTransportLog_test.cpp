// The transport's log lines: their texts and levels, no secret in any of them,
// nothing built while no sink is installed, and the network logs of slow
// replies handed to the sink.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/MoxNetworkLogGate.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxReplyFixtures.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataAppOauthLoginReply.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataEmptyPacket.h"
#include "protocol/MoxDataLoginPrepareRequest.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataSessionKickNotifyRequest.h"
#include "protocol/MoxDataSessionTokenGetReply.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"
#include "util/KWNetworkLog.h"

namespace tolvan {
namespace {

using platform::Bytes;

using testing::replyHeader;

// Serialises the body and frames it behind the header, giving the bytes that `deliver()` hands to
// the router as if they came from the socket.
Bytes payload(const MoxDataClientPacketHeader& h, const MoxProtobufObject& body) {
  return testing::replyPayload(h, body.convertToData());
}

// A body that counts how often it is described.
class CountingBody final : public MoxProtobufObject {
 public:
  const char* className() const override { return "CountingBody"; }
  bool parseFromData(MoxByteView) override { return true; }
  std::vector<std::uint8_t> convertToData() const override { return {}; }
  nlohmann::json propertiesDescription() const override {
    ++described;
    return nlohmann::json::object();
  }
  void encodeProperties(MoxPropertyEncoder&) const override {}
  void decodeProperties(const MoxPropertyDecoder&) override {}
  std::shared_ptr<MoxProtobufObject> copy() const override { return std::make_shared<CountingBody>(); }
  bool isEqual(const MoxProtobufObject& other) const override { return &other == this; }
  // Mutable because `propertiesDescription()` is const and still has to count its calls.
  mutable int described = 0;
};

// Keeps the queued logs as the same shared objects, so a test can compare them by pointer with the
// log of a request handle.
class SinkRecorder : public MoxNetworkLogSink {
 public:
  void queueNetworkLog(std::shared_ptr<KWNetworkLog> log) override { logs.push_back(std::move(log)); }
  std::vector<std::shared_ptr<KWNetworkLog>> logs;
};

class TransportLogTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    router_ = std::make_shared<MoxPacketRouter>();
    router_->didReceiveTCPPacket().subscribeNext([](const auto&) {}).detach();
  }
  void deliver(const MoxDataClientPacketHeader& h, const MoxProtobufObject& body) {
    router_->processDataFromTCPSocket(payload(h, body), std::nullopt);
  }
  // The level of the one line containing `text`; 0 when none, -1 when several.
  static int levelOf(const KWLogCapture& capture, std::string_view text) {
    int level = 0;
    for (const auto& line : capture.lines()) {
      if (line.text.find(text) == std::string::npos) continue;
      // An earlier match is recognised by its non-zero level, so an expected level in a test also
      // asserts that exactly one line holds the text.
      if (level) return -1;
      level = line.level;
    }
    return level;
  }
  std::shared_ptr<MoxPacketRouter> router_;
};

// Each delivery takes a different path through the router and has its own opening text, so the
// captured lines can be told apart.
TEST_F(TransportLogTest, RouterLinesAndLevels) {
  KWLogCapture capture;
  // The helper takes the command, then the request ID, then an optional result. Command 274 with
  // ID 0 is expected to be logged as a notification, 276 with ID 1 as an ordinary packet.
  deliver(*replyHeader(274, 0), MoxDataSessionKickNotifyRequest());
  deliver(*replyHeader(276, 1), MoxDataEmptyPacket());
  deliver(*replyHeader(312, 2), MoxDataEmptyPacket());  // no response type
  // The sync envelope carries a request header and a reply header of its own, inside a packet
  // whose outer command is 496. The expected line describes the inner request header.
  MoxDataRequestSyncRequest envelope;
  envelope.setRequestHeader(replyHeader(323, 3));
  envelope.setReplyHeader(replyHeader(323, 3, 0));
  deliver(*replyHeader(496, 0), envelope);
  // A header length beyond the frame itself.
  router_->processDataFromTCPSocket(Bytes{0x01, 0x00, 0x08}, std::nullopt);

  EXPECT_EQ(levelOf(capture, "Received Notify Packet with Header:{"), KWLogLevelInfo);
  // This text must occur once in the whole capture, so the packet without a response type and the
  // sync envelope must not produce it as well.
  EXPECT_EQ(levelOf(capture, "Received Packet with Header:{"), KWLogLevelInfo);
  EXPECT_EQ(levelOf(capture, "Error! No response type for header: {"), KWLogLevelError);
  EXPECT_EQ(levelOf(capture, "Received Sync Packet with request Header:{"), KWLogLevelInfo);
  // For a frame that can't be read, the line gives the size, here 3 bytes, in place of the
  // content.
  EXPECT_EQ(levelOf(capture, "Received Invalid Packet that we can't decrypt: <3 bytes>"), KWLogLevelInfo);
  EXPECT_TRUE(capture.contains("MoxPacketRouter["));
  EXPECT_TRUE(capture.contains("\n Body: {}"));
}

TEST_F(TransportLogTest, SendLinesAndTheMissingSessionKey) {
  auto client = MoxTCPClient::create(router_, true);
  KWLogCapture capture;
  client->connectToAddress("no-colon");
  // The send returns false, yet its "Sending TCP packet" line is expected below: the packet is
  // described even when the missing session key stops it.
  EXPECT_FALSE(client->sendEmptyBodyPacketWithCommand(276));  // no delegate, so no session key
  EXPECT_EQ(levelOf(capture, "[connectToAddress:]: Address: no-colon"), KWLogLevelInfo);
  EXPECT_EQ(levelOf(capture, "Sending TCP packet [MoxDataEmptyPacket] :\nheader: {\n{"), KWLogLevelInfo);
  EXPECT_EQ(levelOf(capture, "No session key"), KWLogLevelError);
}

// Sends the same body twice, first without a capture and then with one. The count must stay 0 and
// then become exactly 1, so a description is built only when a line can be written, and only once
// per send.
TEST_F(TransportLogTest, NothingIsDescribedWithoutASink) {
  auto client = MoxTCPClient::create(router_, true);
  auto body = std::make_shared<CountingBody>();
  client->sendPacketWithoutEncryptWithCommand(276, body);
  EXPECT_EQ(body->described, 0);
  // The capture acts as the log's sink from here on, so the second send has somewhere to write its
  // line.
  KWLogCapture capture;
  client->sendPacketWithoutEncryptWithCommand(276, body);
  EXPECT_EQ(body->described, 1);
}

// Secrets by name (keys, tokens) and by content (the login messages'
// ciphertexts, an app authorisation's code or token) reach no line, sent or
// received.
TEST_F(TransportLogTest, NoSecretReachesALine) {
  // Random bytes make it practically impossible for their hex text to turn up in a line by chance.
  const Bytes encryptKey = platform::randomBytes(16);
  const Bytes loginData = platform::randomBytes(32);
  const std::string sessionToken = "SESSIONTOKEN123";
  const std::string authToken = "OAUTHTOKEN456";

  KWLogCapture capture;
  auto client = MoxTCPClient::create(router_, true);
  auto prepare = std::make_shared<MoxDataLoginPrepareRequest>();
  prepare->setEncryptKey(encryptKey);
  prepare->setData(loginData);
  client->sendPacketWithoutEncryptWithCommand(256, prepare);
  auto login = std::make_shared<MoxDataLoginRequest>();
  login->setData(loginData);
  client->sendPacketWithoutEncryptWithCommand(257, login);

  MoxDataLoginReply loginReply;
  loginReply.setData(loginData);
  deliver(*replyHeader(257, 1), loginReply);
  MoxDataSessionTokenGetReply tokenReply;
  tokenReply.setSessionToken(sessionToken);
  deliver(*replyHeader(278, 2), tokenReply);
  MoxDataAppOauthLoginReply oauthReply;
  oauthReply.setResponseData(authToken);
  oauthReply.setOpenId("open-id-visible");
  deliver(*replyHeader(439, 3), oauthReply);

  // Only the first 16 hex digits, which stand for 8 bytes, are searched for, so a description that
  // cuts long data short would still be caught.
  const std::string keyHex = platform::hexEncode(encryptKey).substr(0, 16);
  const std::string dataHex = platform::hexEncode(loginData).substr(0, 16);
  const auto lines = capture.lines();
  // Two sends and three deliveries should leave at least five lines. Without this check the loop
  // below would pass on an empty capture.
  ASSERT_GE(lines.size(), 5u);
  for (const auto& line : lines) {
    EXPECT_EQ(line.text.find(keyHex), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(dataHex), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(sessionToken), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(authToken), std::string::npos) << line.text;
  }
  EXPECT_TRUE(capture.contains("open-id-visible"));  // what is not secret stays
}

// Runs one request and reply per case on the test clock, with no real waiting. In each case the
// reply must close the log with the elapsed seconds, and the sink must get it only when that time
// is above the threshold.
TEST_F(TransportLogTest, ReplyWaitClosesTheLogAndQueuesSlowOnes) {
  auto sink = std::make_shared<SinkRecorder>();
  router_->networkLogGate().setSink(sink);
  std::int64_t threshold = MoxNetworkLogGate::kDefaultLatencyThreshold;
  // The provider captures the local variable by reference, so assigning `threshold` in the loop
  // changes the limit for the next case without installing a new provider.
  router_->networkLogGate().setThresholdProvider([&] { return threshold; });

  struct Case {
    int seconds;
    std::int64_t threshold;
    // Without a value the reply succeeds; with one the wait ends in an error that carries it as
    // its code.
    std::optional<std::uint32_t> result;
    bool queued;
  };
  // The comparison is strict: 2 s against a threshold of 2 is not queued, 3 s against 2 is, and 3
  // s against 5 is not.
  const Case cases[] = {
      {1, 2, std::nullopt, false}, {2, 2, std::nullopt, false},  // not above the threshold
      {3, 2, std::nullopt, true},  {3, 5, std::nullopt, false},
      {3, 2, 174u, true},  // a failed reply is timed too
  };
  for (const auto& c : cases) {
    // The sink outlives the loop's iterations, so logs of the previous case have to go before the
    // count below is checked.
    sink->logs.clear();
    threshold = c.threshold;
    auto packet = MoxTCPPacket::requestPacketWithCommand(289);
    // The handle already holds the request ID and an open network log. Nothing is sent here; the
    // reply is matched through that ID.
    auto handle = MoxNetworkRequestResult::resultFromPacket(*packet);
    ASSERT_TRUE(handle->networkLog);
    EXPECT_EQ(handle->networkLog->command(), 289u);
    EXPECT_EQ(handle->networkLog->requestID(), handle->requestID);
    KWLogCapture capture;
    // The wait has to be subscribed before the reply is delivered, and the clock advances between
    // the two to give the reply its age.
    rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> wait(
        router_->didReceivePacketWithRequest(handle, router_->didReceiveTCPPacket()));
    clock().advance(std::chrono::seconds(c.seconds));
    deliver(*replyHeader(289, handle->requestID, c.result), MoxDataEmptyPacket());
    // The log is closed for every case, queued or not, so the time is checked before the sink.
    EXPECT_EQ(handle->networkLog->timeElasped(), c.seconds);
    ASSERT_EQ(sink->logs.size(), c.queued ? 1u : 0u) << c.seconds << " s over " << c.threshold;
    if (c.queued) {
      EXPECT_EQ(sink->logs[0], handle->networkLog);
    }
    // The wait must end in exactly one outcome: a value for a successful reply, or an error for
    // the one with result 174.
    EXPECT_EQ(wait->values.size() + (wait->error ? 1 : 0), 1u);
    // Level 0 means that no line holds the text, which is what the successful cases must show.
    EXPECT_EQ(levelOf(capture, "com.tolvan.quorvalen.tcp.header 174"), c.result ? KWLogLevelError : 0);
  }
}

TEST(MoxNetworkLogGateTest, DefaultThresholdAndNoSink) {
  MoxNetworkLogGate gate;
  auto log = std::make_shared<KWNetworkCommandLog>(1, 276);
  EXPECT_EQ(gate.latencyThreshold(), 2);
  // 10 s is far above the default threshold of 2, so the missing sink alone makes the offer fail.
  EXPECT_FALSE(gate.offer(log, 10));  // no sink: dropped
  auto sink = std::make_shared<SinkRecorder>();
  // The copy is made before the sink is set, so it can reach the sink only through state shared
  // with the original.
  MoxNetworkLogGate copy = gate;
  gate.setSink(sink);  // copies share the sink
  // Exactly 2 s is refused and 2.5 s accepted, so the sink ends up with one log from the two
  // offers.
  EXPECT_FALSE(copy.offer(log, 2));
  EXPECT_TRUE(copy.offer(log, 2.5));
  EXPECT_EQ(sink->logs.size(), 1u);
}

}  // namespace
}  // namespace tolvan
