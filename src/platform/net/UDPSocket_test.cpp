/*
 * Runs UDP sockets against an echo server on the loopback address. The tests collect what the send
 * and receive handlers report and turn the main loop until the expected reports have come. bind()
 * and beginReceiving() return an error or nothing, so ASSERT_FALSE on them means success.
 */
#include "platform/net/UDPSocket.h"

#include <gtest/gtest.h>

#include "devserver/NetTestFixture.h"

namespace platform::net {
namespace {

using namespace std::chrono_literals;

class UDPSocketTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Port 19900 exists only in the map: a send to udp.devserver.test:19900 ends at the echo
    // server's real port on 127.0.0.1.
    hostMap().add("udp.devserver.test", 19900, {"127.0.0.1", server().port("udp-echo")}, Transport::Udp);
  }
};

TEST_F(UDPSocketTest, SendsAndReceivesThroughTheHostMap) {
  auto socket = UDPSocket::create();
  std::vector<UDPSocket::Datagram> received;
  std::vector<UDPSocket::SendReport> reports;
  socket->setReceiveHandler([&](const UDPSocket::Datagram& d) { received.push_back(d); });
  socket->setSendHandler([&](const UDPSocket::SendReport& r) { reports.push_back(r); });
  ASSERT_FALSE(socket->beginReceiving() == std::nullopt);  // must bind first
  ASSERT_FALSE(socket->bind(0, true));
  EXPECT_NE(socket->localPort(), 0);
  ASSERT_FALSE(socket->beginReceiving());

  socket->send(toBytes("ping-1"), "udp.devserver.test", 19900, 5s, 7);
  // The echo and the send report may come in either order, so the wait is for both.
  ASSERT_TRUE(runUntil([&] { return received.size() == 1 && reports.size() == 1; }));
  EXPECT_EQ(asStringView(received[0].bytes), "ping-1");
  EXPECT_EQ(received[0].fromAddress, "127.0.0.1");
  // The sender is the port the map led to, not the 19900 the send named.
  EXPECT_EQ(received[0].fromPort, server().port("udp-echo"));
  EXPECT_EQ(reports[0].tag, 7);
  EXPECT_FALSE(reports[0].error);
  EXPECT_EQ(reports[0].address, "127.0.0.1");
  EXPECT_EQ(reports[0].port, server().port("udp-echo"));
  EXPECT_GE(reports[0].resolveEnd, reports[0].resolveStart);
  // The send time-out no longer fires once the send was reported.
  advance(10s);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(UDPSocketTest, TheSenderFilterDropsOtherPeers) {
  auto socket = UDPSocket::create();
  std::vector<std::string> received;
  socket->setReceiveHandler(
      [&](const UDPSocket::Datagram& d) { received.emplace_back(asStringView(d.bytes)); });
  const uint16_t serverPort = server().port("udp-echo");
  socket->setReceiveFilter([serverPort](const std::string& address, uint16_t port) {
    return address == "127.0.0.1" && port == serverPort;
  });
  ASSERT_FALSE(socket->bind(0, true));
  ASSERT_FALSE(socket->beginReceiving());

  auto stranger = UDPSocket::create();
  int strangerSends = 0;
  stranger->setSendHandler([&](const UDPSocket::SendReport&) { ++strangerSends; });
  stranger->send(toBytes("from-stranger"), "127.0.0.1", socket->localPort(), 5s, 1);
  ASSERT_TRUE(runUntil([&] { return strangerSends == 1; }));
  socket->send(toBytes("from-server"), "udp.devserver.test", 19900, 5s, 2);
  ASSERT_TRUE(runUntil([&] { return !received.empty(); }));
  // A datagram that arrives late still gets its turn here, before the exact comparison.
  runUntilIdle();
  EXPECT_EQ(received, std::vector<std::string>{"from-server"});
}

TEST_F(UDPSocketTest, CloseAnswersPendingSendsAndStopsReceiving) {
  auto socket = UDPSocket::create();
  std::vector<UDPSocket::SendReport> reports;
  int received = 0;
  socket->setSendHandler([&](const UDPSocket::SendReport& r) { reports.push_back(r); });
  socket->setReceiveHandler([&](const UDPSocket::Datagram&) { ++received; });
  ASSERT_FALSE(socket->bind(0, true));
  ASSERT_FALSE(socket->beginReceiving());
  socket->send(toBytes("x"), "udp.devserver.test", 19900, 5s, 3);
  socket->close();
  // The loop has not turned since close(), so the pending send must be answered from within that
  // call.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].tag, 3);
  EXPECT_TRUE(reports[0].error->is(kUDPSocketErrorDomain, kUDPSocketClosedError));
  // Ten seconds go past the five-second time-out; neither it nor a late echo may reach the
  // handlers.
  advance(10s);
  runUntilIdle();
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(received, 0);
  // A send on a closed socket is still answered, with the closed error, not dropped in silence.
  socket->send(toBytes("y"), "udp.devserver.test", 19900, 5s, 4);
  ASSERT_TRUE(runUntil([&] { return reports.size() == 2; }));
  EXPECT_TRUE(reports[1].error->is(kUDPSocketErrorDomain, kUDPSocketClosedError));
}

}  // namespace
}  // namespace platform::net
