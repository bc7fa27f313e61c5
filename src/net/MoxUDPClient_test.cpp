// The UDP client against the devserver's messenger, and its address rules.
#include <gtest/gtest.h>

#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxUDPClient.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"
#include "util/KWNetworkLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

// Drives a MoxUDPClient and its MoxPacketRouter against the devserver: address parsing, datagram
// layout, a request with and without a reply, and the logs a send leaves behind. The router is
// made first because the client is created with it, and both are dropped before the base fixture
// is torn down. A networked test sets the server address, binds, then sends; the returned handle
// is what it passes to the router to wait for the matching reply. Timeouts are reached by moving
// the fixture's clock, followed by a run of the main loop to deliver what became due.
class MoxUDPClientTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    router_ = std::make_shared<MoxPacketRouter>();
    client_ = MoxUDPClient::create(router_);
  }
  void TearDown() override {
    client_.reset();
    router_.reset();
    NetTest::TearDown();
  }
  std::shared_ptr<MoxPacketRouter> router_;
  std::shared_ptr<MoxUDPClient> client_;
};

TEST_F(MoxUDPClientTest, ServerAddressRules) {
  client_->resetServerAddress("udp.example:19900");
  EXPECT_EQ(client_->serverAddress(), "udp.example");
  EXPECT_EQ(client_->serverPort(), 19900);
  // Text after a second colon is ignored, so the port here is 19901.
  client_->resetServerAddress("other:19901:extra");
  EXPECT_EQ(client_->serverPort(), 19901);
  // A refused address changes nothing: host and port both stay at the last accepted pair, "other"
  // and 19901, rather than being half updated.
  for (const char* bad : {"no-colon", "host:70000", "host:-1"}) {
    client_->resetServerAddress(bad);
    EXPECT_EQ(client_->serverAddress(), "other") << bad;
    EXPECT_EQ(client_->serverPort(), 19901) << bad;
  }
  // The port is the text's integer value: no digits is 0, trailing text ends it.
  const std::pair<const char*, int> ports[] = {{"a:abc", 0}, {"b:", 0}, {"c:12ab", 12}, {"d: +80", 80}};
  // Each host in the table is one letter, so the first character of the text is the whole expected
  // host. In "d: +80" the space and the plus sign are accepted and the port is 80.
  for (const auto& [text, port] : ports) {
    client_->resetServerAddress(text);
    EXPECT_EQ(client_->serverAddress(), std::string(text, 1)) << text;
    EXPECT_EQ(client_->serverPort(), port) << text;
  }
}

TEST_F(MoxUDPClientTest, DatagramLayoutAndMissingKey) {
  auto a = MoxUDPPacket::requestPacketWithCommand(513, 5);
  auto b = MoxUDPPacket::requestPacketWithCommand(513, 5);
  const auto da = a->convertToData();
  const auto db = b->convertToData();
  // The first 16 bytes are the key in clear. Command and id are equal in both packets, so a
  // difference here shows that each packet drew its own key.
  EXPECT_NE(platform::Bytes(da.begin(), da.begin() + 16), platform::Bytes(db.begin(), db.begin() + 16));
  // The datagram carries all that is needed to open it: bytes 16 onward decrypt under bytes 0 to
  // 15.
  const auto plain = decryptedXTEACBCWithData(std::span(da).subspan(16), std::span(da).first(16));
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, a->payload());
  EXPECT_EQ(a->header()->version(), 0u);
  a->setKey({});
  EXPECT_TRUE(a->convertToData().empty());
  client_->resetServerAddress("127.0.0.1:9");
  client_->bindSocket();
  // Address and socket are both set by now, so the false result comes from the packet's empty
  // datagram.
  EXPECT_FALSE(client_->sendPacket(a));
}

TEST_F(MoxUDPClientTest, InitInfoRoundTripAndSilence) {
  client_->resetServerAddress("127.0.0.1:" + std::to_string(server().port("messengerUDP")));
  client_->bindSocket();
  auto handle = client_->requestInitInfoWithRequestID(MoxUDPPacket::requestID(), 0);
  ASSERT_TRUE(handle);
  auto r = rx::testing::wait(router_->didReceiveUDPPacketWithRequest(handle));
  ASSERT_EQ(r.values.size(), 1u) << (r.error ? r.error->describe() : "");
  EXPECT_STREQ(r.values[0]->body()->className(), "MoxDataInitInfoGetReply");

  // From here the server takes command 513 but does not answer it.
  server().messenger().setSilent(513, true);
  rx::testing::Recorder<MoxPacketRouter::UDPPacketPtr> silent(router_->didReceiveUDPPacketWithRequest(
      client_->requestInitInfoWithRequestID(MoxUDPPacket::requestID(), 0)));
  // The count is 2 because the answered request above was the first. Waiting for it proves that
  // the request arrived, so the missing reply is the server's silence and not a lost send.
  ASSERT_TRUE(platform::RunLoop::main().runUntil(
      [&] { return server().messenger().receivedCommands().size() == 2; }, std::chrono::seconds(10)));
  platform::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(silent->values.empty());
  // One second past the reply timeout; the loop must run once more before the recorder sees the
  // error.
  clock().advance(MoxPacketRouter::kReplyTimeout + std::chrono::seconds(1));
  platform::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(silent->error);
}

// Keeps the queued logs in order of arrival so that the test can count and inspect them.
class ResolveLogs : public MoxNetworkLogSink {
 public:
  void queueNetworkLog(std::shared_ptr<KWNetworkLog> log) override { logs.push_back(std::move(log)); }
  std::vector<std::shared_ptr<KWNetworkLog>> logs;
};

// Each send's host resolution is offered once; it is queued only when it took
// longer than the threshold. Resolution under the manual clock takes no time,
// so a threshold below zero stands for a slow resolver.
TEST_F(MoxUDPClientTest, HostResolutionLogsAndTraceLines) {
  auto sink = std::make_shared<ResolveLogs>();
  client_->networkLogGate().setSink(sink);
  std::int64_t threshold = -1;
  // The provider captures the variable by reference, so assigning threshold later changes the gate
  // without installing a new provider.
  client_->networkLogGate().setThresholdProvider([&] { return threshold; });
  const std::string port = std::to_string(server().port("messengerUDP"));
  client_->resetServerAddress("127.0.0.1:" + port);

  KWLogCapture capture;
  client_->bindSocket();
  // The second call runs with a socket already bound, the case behind the "Has existing socket"
  // line checked below.
  client_->bindSocket();
  auto handle = client_->requestInitInfoWithRequestID(MoxUDPPacket::requestID(), 0);
  auto r = rx::testing::wait(router_->didReceiveUDPPacketWithRequest(handle));
  ASSERT_EQ(r.values.size(), 1u);
  // The reply does not imply that the log has been queued, so the sink gets a wait of its own.
  ASSERT_TRUE(
      platform::RunLoop::main().runUntil([&] { return !sink->logs.empty(); }, std::chrono::seconds(10)));
  ASSERT_EQ(sink->logs.size(), 1u);
  EXPECT_EQ(sink->logs[0]->type(), 2u);
  // The cast is unchecked and relies on type 2 being the resolve log. Its host is the full
  // "host:port" text, not the host alone.
  EXPECT_EQ(static_cast<KWDNSResolveLog&>(*sink->logs[0]).host(), "127.0.0.1:" + port);

  for (const char* text : {"Has existing socket", "Bind Success", "Begin Success",
                           "Sending UDP packet [MoxDataInitInfoGetRequest] :\nheader: {\n{",
                           "Received Notify Packet with Header:",
                           "[udpSocket:didReceiveData:fromAddress:withFilterContext:]", "[unbindSocket]"}) {
    EXPECT_TRUE(capture.contains(text)) << text;
  }

  // A fast resolution (within the threshold) queues nothing.
  threshold = 2;
  auto fast = client_->requestInitInfoWithRequestID(MoxUDPPacket::requestID(), 0);
  ASSERT_EQ(rx::testing::wait(router_->didReceiveUDPPacketWithRequest(fast)).values.size(), 1u);
  // Draining the loop gives a wrongly queued log the chance to show up before the count is
  // compared; it must still be the 1 from the first send.
  platform::RunLoop::main().runUntilIdle();
  EXPECT_EQ(sink->logs.size(), 1u);
}

}  // namespace
}  // namespace tolvan
