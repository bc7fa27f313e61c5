/*
 * Tests the statistics client from the frame bytes up to the manager's signals. The first tests
 * drive the frame reader and the router directly, without a socket. The fixture's tests run a
 * manager against a local development server, whose recorded requests show what went over the wire
 * and whose settings choose the kind of reply. Time-outs are reached by advancing the platform
 * clock, so a test first waits for the event that starts the time-out and then advances. Socket
 * work still needs the loop to turn, which is what the runUntil calls are for.
 */
#include "net/stats/KWStatsManager.h"

#include <gtest/gtest.h>

#include "MoxStreamStats.pb.h"
#include "devserver/DevServer.h"
#include "devserver/StatsServer.h"
#include "hub/testing/KWTestHub.h"
#include "net/stats/KWStatsErrors.h"
#include "net/stats/KWStatsFrame.h"
#include "net/stats/KWStatsPacketRouter.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxStreamStatsPacketHeader.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using Packet = std::shared_ptr<KWStatsNetworkPacket>;
using platform::Bytes;

TEST(KWStatsFrameReader, CutsSplitAndMergedFrames) {
  const Bytes a = kwStatsFrame(platform::toBytes("hdr"), platform::toBytes("body"));
  const Bytes b = kwStatsFrame(platform::toBytes("h2"), {});
  // Prefix 4, header length 2, header 3 and body 4 make 13 bytes; the prefix itself says 9 because
  // it leaves out its own 4.
  EXPECT_EQ(a.size(), 4u + 2 + 3 + 4);
  EXPECT_EQ(a[0], 9);  // little-endian length of what follows
  EXPECT_EQ(a[4], 0);  // big-endian header length
  EXPECT_EQ(a[5], 3);
  Bytes both = a;
  both.insert(both.end(), b.begin(), b.end());
  // Every cut of the two frames gives exactly the two frames, in order.
  for (size_t cut = 0; cut <= both.size(); ++cut) {
    KWStatsFrameReader reader;
    std::vector<Bytes> frames;
    ASSERT_EQ(reader.append(std::span(both).first(cut), frames), KWStatsFrameReader::Status::Ok);
    ASSERT_EQ(reader.append(std::span(both).subspan(cut), frames), KWStatsFrameReader::Status::Ok);
    ASSERT_EQ(frames.size(), 2u) << cut;
    EXPECT_EQ(frames[0], Bytes(a.begin() + 4, a.end()));
    EXPECT_EQ(frames[1], Bytes(b.begin() + 4, b.end()));
    EXPECT_EQ(reader.buffered(), 0u);
  }
  const Bytes content(a.begin() + 4, a.end());
  auto parts = kwStatsSplitFrame(content);
  ASSERT_TRUE(parts);
  EXPECT_EQ(platform::toString(Bytes(parts->header.begin(), parts->header.end())), "hdr");
  EXPECT_EQ(platform::toString(Bytes(parts->body.begin(), parts->body.end())), "body");
  // A single byte is too short to hold the header length.
  EXPECT_FALSE(kwStatsSplitFrame(Bytes{0}));
  EXPECT_FALSE(kwStatsSplitFrame(Bytes{0, 5, 1}));  // H beyond the frame
}

TEST(KWStatsFrameReader, RefusesFramesOverTheCap) {
  KWStatsFrameReader reader;
  std::vector<Bytes> frames;
  const uint32_t n = kKWStatsMaxFrameLength + 1;
  // The cap plus one is 4194305, sent as 1, 0, 64, 0. The fifth byte is needed because the reader
  // does not look at a prefix until 5 bytes are buffered.
  Bytes huge{uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24), 0};
  EXPECT_EQ(reader.append(huge, frames), KWStatsFrameReader::Status::TooLong);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(reader.buffered(), 0u);
}

TEST(KWStatsRouter, DropsBadFramesAndMapsResults) {
  platform::testing::TempDir dir;
  KWStatsPacketRouter router;
  rx::testing::Recorder<Packet> all(router.didReceivePacket());
  // The first frame lacks the 2-byte header length; the second announces 9 header bytes but has 2.
  // Both are dropped before any header is parsed, so the recorder stays empty.
  router.processDataFromTCPSocket(Bytes{1});
  router.processDataFromTCPSocket(Bytes{0, 9, 1, 2});
  EXPECT_TRUE(all->values.empty());
  MoxStreamStatsPacketHeader header;
  header.setAnId(5);
  header.setResult(3);
  auto error = stats_errorWithHeader(std::make_shared<MoxStreamStatsPacketHeader>(header));
  ASSERT_TRUE(error);
  EXPECT_TRUE(stats_isErrorOfCode(*error, 3));
  EXPECT_EQ(error->domain(), "com.tolvan.quorvalen.stats.tcp.header");
  EXPECT_FALSE(stats_isErrorOfCode(*error, 2));
  // Result 0 means success and gives no error, even though the header is present and has an id.
  header.setResult(0);
  EXPECT_FALSE(stats_errorWithHeader(std::make_shared<MoxStreamStatsPacketHeader>(header)));
  EXPECT_FALSE(stats_errorWithHeader(nullptr));
}

// Gives each test its own server, hub and manager, so recorded requests and connections start from
// zero.
class KWStatsManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    devserver::Options options;
    // Only the statistics service is installed, on the next line.
    options.defaultServices = false;
    server = std::make_unique<devserver::DevServer>(options);
    stats = devserver::StatsServer::install(*server);
    server->start();
    hub = KWTestHub::create();
    // The context returns fixed values, so the tests can compare the user id, device id and user
    // agent in a request body exactly. The address takes the port from the running server.
    manager = KWManager::make<KWStatsManager>(
        *hub,
        KWStatsContext{[] { return uint64_t(42); },
                       [] { return std::string("0123456789ABCDEF0123456789ABCDEF"); },
                       [] { return std::string("Tolvan/1.0 test"); }},
        "127.0.0.1:" + std::to_string(server->port("liveStatistics")));
  }
  void TearDown() override {
    // The manager goes first, so its client closes the socket itself instead of seeing the server
    // vanish.
    manager.reset();
    server->stop();
    PlatformTest::TearDown();
  }
  // Turns the loop until the server has recorded at least `n` requests, which proves that the
  // connection opened and the frames arrived.
  bool waitForRequests(size_t n) {
    return runUntil([&] { return stats->requests().size() >= n; });
  }
  std::unique_ptr<devserver::DevServer> server;
  std::shared_ptr<devserver::StatsServer> stats;
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWStatsManager> manager;
};

TEST_F(KWStatsManagerTest, StatusUpdateFrameAndReply) {
  // Reading the counter also advances it, so the request must carry the very next value.
  const uint64_t before = KWStatsNetworkPacket::requestID();
  auto r = rx::testing::wait(manager->requestVideoPlayerStatusUpdate(1, "https://stream.test/live.m3u8"));
  ASSERT_EQ(r.values.size(), 1u) << (r.error ? r.error->describe() : "");
  EXPECT_TRUE(r.completed);
  ASSERT_EQ(stats->requests().size(), 1u);
  const auto req = stats->requests()[0];
  EXPECT_EQ(req.command, 256u);
  EXPECT_EQ(req.version, 0u);
  EXPECT_EQ(req.id, before + 1);  // the counter plus one
  EXPECT_EQ(req.result, 0u);
  EXPECT_EQ(req.timestamp, 1767225600u);  // the manual clock's 2026-01-01, whole seconds
  // The recorded frame holds plain chars; the casts to uint8_t keep bytes above 127 from being
  // sign-extended into the sum.
  const uint32_t n = uint8_t(req.frame[0]) | uint8_t(req.frame[1]) << 8 | uint8_t(req.frame[2]) << 16 |
                     uint32_t(uint8_t(req.frame[3])) << 24;
  EXPECT_EQ(n, req.frame.size() - 4);
  MoxStreamStats::PlayerStatusUpdateRequest body;
  ASSERT_TRUE(body.ParseFromString(req.body));
  EXPECT_EQ(body.player_status(), 1u);
  EXPECT_EQ(body.video_url(), "https://stream.test/live.m3u8");
  EXPECT_EQ(body.uid(), 42u);
  EXPECT_EQ(body.device_id(), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(body.client_type(), 3u);
  EXPECT_EQ(r.values[0]->header()->anId(), req.id);

  // The frame is exactly what the packet builds for that header and body.
  MoxStreamStats::PacketHeader header;
  header.set_id(req.id);
  header.set_version(0);
  header.set_command(256);
  header.set_result(0);
  header.set_timestamp(1767225600u);
  // Comparing whole frames built from a separately filled header catches changes in field
  // encoding, byte order or extra bytes that the field checks above would miss.
  EXPECT_EQ(req.frame, platform::toString(kwStatsFrame(platform::toBytes(header.SerializeAsString()),
                                                       platform::toBytes(req.body))));
}

TEST_F(KWStatsManagerTest, ErrorReportCarriesUserAgentAndText) {
  auto r = rx::testing::wait(manager->requestVideoPlayerError(std::string("decode failed"), "https://v"));
  ASSERT_TRUE(r.completed);
  const auto req = stats->requests().at(0);
  EXPECT_EQ(req.command, 257u);
  MoxStreamStats::PlayerErrorReportRequest body;
  ASSERT_TRUE(body.ParseFromString(req.body));
  EXPECT_EQ(body.report().description(), "decode failed");
  EXPECT_EQ(body.report().user_agent(), "Tolvan/1.0 test");
  EXPECT_EQ(body.client_type(), 3u);
}

TEST_F(KWStatsManagerTest, NonZeroResultFailsWithTheStatisticsError) {
  // The server still answers with the request's id, so the router matches the reply and only then
  // turns result 3 into the error; no packet is delivered beside it.
  stats->setResult(3);
  auto r = rx::testing::wait(manager->requestVideoPlayerStatusUpdate(2, "https://v"));
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(stats_isErrorOfCode(*r.error, 3));
  EXPECT_TRUE(r.values.empty());
}

TEST_F(KWStatsManagerTest, NoReplyTimesOutAfterTwentySeconds) {
  stats->setSilent(true);
  rx::testing::Recorder<Packet> r(manager->requestVideoPlayerStatusUpdate(3, "https://v"));
  // The 20 seconds start when the request is sent. Advancing before that could run into the
  // connection's time-out instead.
  ASSERT_TRUE(waitForRequests(1));
  // At 19 seconds the report must still be waiting; one more second reaches the limit.
  advance(19s);
  EXPECT_FALSE(r->terminated());
  advance(1s);
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(rx::isTimedOutError(*r->error));
}

TEST_F(KWStatsManagerTest, TwoReportsShareOneConnectionAndMergedRepliesBothArrive) {
  stats->setDelivery(devserver::StatsServer::Delivery::Merged, 2);
  rx::testing::Recorder<Packet> a(manager->requestVideoPlayerStatusUpdate(1, "https://v"));
  rx::testing::Recorder<Packet> b(manager->requestVideoPlayerStatusUpdate(2, "https://v"));
  // The first subscription started the attempt and the second found it under way, which is why the
  // server accepts a single connection below.
  EXPECT_EQ(manager->tcpClient().status(), KWStatsTCPClient::Connecting);
  ASSERT_TRUE(runUntil([&] { return a->terminated() && b->terminated(); }));
  EXPECT_EQ(a->values.size(), 1u);
  EXPECT_EQ(b->values.size(), 1u);
  EXPECT_EQ(stats->connectionsAccepted(), 1);
  // Different ids show that each report received its own reply and not the first one to arrive.
  EXPECT_NE(a->values[0]->header()->anId(), b->values[0]->header()->anId());
}

TEST_F(KWStatsManagerTest, SplitReplyIsReassembled) {
  stats->setDelivery(devserver::StatsServer::Delivery::Split);
  rx::testing::Recorder<Packet> r(manager->requestVideoPlayerStatusUpdate(1, "https://v"));
  ASSERT_TRUE(waitForRequests(1));
  // Two bytes are not even a whole length prefix, so the reader must keep them and the report must
  // stay open until the rest is released.
  ASSERT_TRUE(runUntil([&] { return manager->tcpClient().bufferedBytes() == 2; }));
  EXPECT_FALSE(r->terminated());
  stats->releaseHeld();
  ASSERT_TRUE(runUntil([&] { return r->terminated(); }));
  EXPECT_EQ(r->values.size(), 1u);
}

TEST_F(KWStatsManagerTest, OversizedFrameClosesTheConnection) {
  const uint32_t n = kKWStatsMaxFrameLength + 1;
  // The announced length alone triggers the refusal; the two bytes after it only bring the reply
  // over the reader's 5-byte minimum.
  stats->setRawReply(std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24), 0, 0});
  // Recording starts before the report opens the connection, so the single disconnect event cannot
  // be missed.
  rx::testing::Recorder<platform::Error> lost(manager->tcpClient().didDisconnect());
  rx::testing::Recorder<Packet> r(manager->requestVideoPlayerStatusUpdate(1, "https://v"));
  ASSERT_TRUE(runUntil([&] { return !lost->values.empty(); }));
  EXPECT_TRUE(lost->values[0].is(kKWStatsConnectionErrorDomain, kKWStatsFrameTooLong));
  EXPECT_EQ(manager->tcpClient().status(), KWStatsTCPClient::Disconnected);
  // The refused bytes are gone as well, so they cannot be taken for the start of a frame on a
  // later connection.
  EXPECT_EQ(manager->tcpClient().bufferedBytes(), 0u);
  // The router is not told of a lost connection, so only its own 20 seconds end this wait.
  advance(20s);  // a report already sent waits for its time-out
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(rx::isTimedOutError(*r->error));
}

TEST_F(KWStatsManagerTest, ConnectionFailureFailsWaitingReportsAndDisconnectResets) {
  // The port is read while the server still runs; after the stop the address is valid but nobody
  // answers there.
  const uint16_t port = server->port("liveStatistics");
  server->stop();
  // An empty context is enough, since the request is built only after a connection, which never
  // comes about here.
  auto offline = KWManager::make<KWStatsManager>(*hub, KWStatsContext{}, "127.0.0.1:" + std::to_string(port));
  auto r = rx::testing::wait(offline->requestVideoPlayerStatusUpdate(1, "https://v"));
  EXPECT_TRUE(r.error);
  EXPECT_EQ(offline->tcpClient().status(), KWStatsTCPClient::Disconnected);
  // Disconnecting without a socket must be harmless and leave the status as it was.
  offline->scheduleForDisconnect();
  EXPECT_EQ(offline->tcpClient().status(), KWStatsTCPClient::Disconnected);
}

TEST_F(KWStatsManagerTest, WithoutAnAddressReportsFailAtOnce) {
  auto unconfigured = KWManager::make<KWStatsManager>(*hub, KWStatsContext{}, std::string());
  rx::testing::Recorder<Packet> r(unconfigured->requestVideoPlayerError(std::string("boom"), "https://v"));
  // The error is there without turning the loop: the empty address is found during the
  // subscription itself.
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(r->error->is(kKWStatsConnectionErrorDomain, kKWStatsNoServerAddress));
  EXPECT_TRUE(r->values.empty());
}

TEST_F(KWStatsManagerTest, ADisposedReportStopsWaitingForTheConnection) {
  std::vector<rx::Unit> values;
  rx::Subscription d =
      manager->requestConnect().subscribeNext([&](const rx::Unit& u) { values.push_back(u); });
  EXPECT_EQ(manager->tcpClient().status(), KWStatsTCPClient::Connecting);
  // Disposing ends this wait only. The attempt belongs to the client and still completes, but no
  // value reaches the disposed subscriber.
  d.dispose();
  ASSERT_TRUE(runUntil([&] { return manager->tcpClient().status() == KWStatsTCPClient::Connected; }));
  EXPECT_TRUE(values.empty());
}

TEST_F(KWStatsManagerTest, AWaitWhoseAttemptWasDroppedEndsWithATimeOut) {
  rx::testing::Recorder<Packet> r(manager->requestVideoPlayerStatusUpdate(1, "https://v"));
  EXPECT_EQ(manager->tcpClient().status(), KWStatsTCPClient::Connecting);
  // Disconnecting while the connection opens announces nothing; the report
  // still completes, once, on the platform clock.
  manager->scheduleForDisconnect();
  // Lets pending socket events run, to show that none of them ends the report before the clock
  // moves.
  runUntilIdle();
  EXPECT_FALSE(r->terminated());
  // This limit is one second longer than the connection's own, which can no longer end the wait
  // because its socket was closed.
  advance(KWStatsManager::kConnectTimeout);
  ASSERT_TRUE(runUntil([&] { return r->terminated(); }));
  ASSERT_TRUE(r->error);
  EXPECT_TRUE(rx::isTimedOutError(*r->error));
  EXPECT_TRUE(r->values.empty());
}

TEST_F(KWStatsManagerTest, IsANonSessionManagerOnTheHubsBus) {
  EXPECT_EQ(manager->className(), "KWStatsManager");
  EXPECT_NE(dynamic_cast<KWNonSessionManager*>(manager.get()), nullptr);
  EXPECT_TRUE(hub->multicastDelegate().contains(manager.get()));
  // Called directly on the manager, as a logout would reach it; a manager that left the bus here
  // would fail the next check.
  manager->willLogout();  // stays on the bus across logouts
  EXPECT_TRUE(hub->multicastDelegate().contains(manager.get()));
}

TEST(KWStatsManagerAddress, FromTheConfiguration) {
  // The flag selects a different host from the test configuration; the port is the same in both.
  EXPECT_EQ(KWStatsManager::statsAddressForCurrentEnv(false), "stats.live.tolvan.test:11000");
  EXPECT_EQ(KWStatsManager::statsAddressForCurrentEnv(true), "stats.live.test.tolvan.test:11000");
  KWStreamQoSInfo q;
  // A new sample has resolution 0, which counts as not ready; any positive value counts as ready.
  EXPECT_TRUE(q.notReadyToPlay());
  q.resolution = 720;
  EXPECT_FALSE(q.notReadyToPlay());
}

}  // namespace
}  // namespace tolvan
