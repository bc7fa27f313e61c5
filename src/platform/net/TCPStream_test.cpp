#include "platform/net/TCPStream.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/NetTestFixture.h"

namespace platform::net {
namespace {

using Event = TCPStream::Event;

class TCPStreamTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    hostMap().add("messenger.devserver.test", 19900, {"127.0.0.1", server().port("tcp-echo")});
  }

  // Records events and what was read.
  struct Recorder {
    std::vector<Event> events;
    std::string received;
    int spaceEvents = 0;
  };

  std::shared_ptr<TCPStream> openStream(const std::string& host, uint16_t port, Recorder& rec) {
    auto stream = TCPStream::create(host, port);
    std::weak_ptr<TCPStream> weak = stream;
    stream->setEventHandler([&rec, weak](Event e) {
      rec.events.push_back(e);
      auto s = weak.lock();
      if (e == Event::HasBytesAvailable) {
        auto bytes = s->read(512);
        rec.received += std::string(asStringView(bytes));
      }
      if (e == Event::HasSpaceAvailable) ++rec.spaceEvents;
    });
    return stream;
  }

  static bool has(const Recorder& r, Event e) {
    return std::find(r.events.begin(), r.events.end(), e) != r.events.end();
  }
};

TEST_F(TCPStreamTest, ExchangesBytesWithALoopbackPeerInBoundedWrites) {
  Recorder rec;
  auto stream = openStream("messenger.devserver.test", 19900, rec);
  stream->setKeepAlive(true);
  stream->setNoDelay(true);
  std::string message(1300, '\0');
  for (size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>('A' + i % 26);
  size_t sent = 0;
  int writes = 0;
  // As the messenger socket does: at most one write of at most 512 bytes per space event.
  stream->setEventHandler([&, weak = std::weak_ptr<TCPStream>(stream)](Event e) {
    rec.events.push_back(e);
    auto s = weak.lock();
    if (e == Event::HasSpaceAvailable && sent < message.size()) {
      size_t n = std::min<size_t>(512, message.size() - sent);
      long w = s->write(reinterpret_cast<const uint8_t*>(message.data()) + sent, n);
      ASSERT_GT(w, 0);
      sent += static_cast<size_t>(w);
      ++writes;
    }
    if (e == Event::HasBytesAvailable) {
      while (s->hasBytesAvailable()) rec.received += std::string(asStringView(s->read(512)));
    }
  });
  EXPECT_EQ(stream->status(), TCPStream::Status::NotOpen);
  stream->open();
  EXPECT_EQ(stream->status(), TCPStream::Status::Opening);
  ASSERT_TRUE(runUntil([&] { return rec.received.size() == message.size(); }));
  EXPECT_EQ(rec.events.front(), Event::OpenCompleted);
  EXPECT_EQ(rec.received, message);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(stream->peerAddress(), "127.0.0.1");
  EXPECT_EQ(stream->peerPort(), server().port("tcp-echo"));

  stream->close();
  EXPECT_EQ(stream->write(reinterpret_cast<const uint8_t*>("x"), 1), -1);
  size_t before = rec.events.size();
  runUntilIdle();
  EXPECT_EQ(rec.events.size(), before);  // nothing after close
}

TEST_F(TCPStreamTest, TlsWithVerificationAndTheEndEvent) {
  Recorder rec;
  hostMap().add("secure.devserver.test", 443, {"127.0.0.1", server().port("https")});
  auto stream = openStream("secure.devserver.test", 443, rec);
  stream->setTLS(true);
  stream->open();
  ASSERT_TRUE(runUntil([&] { return has(rec, Event::OpenCompleted) || has(rec, Event::ErrorOccurred); }));
  ASSERT_FALSE(has(rec, Event::ErrorOccurred)) << stream->error()->describe();
  std::string request = "GET /echo HTTP/1.1\r\nHost: secure.devserver.test\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(stream->write(reinterpret_cast<const uint8_t*>(request.data()), request.size()),
            static_cast<long>(request.size()));
  ASSERT_TRUE(runUntil([&] { return has(rec, Event::EndEncountered); }));
  EXPECT_EQ(rec.received.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_EQ(stream->status(), TCPStream::Status::AtEnd);
}

TEST_F(TCPStreamTest, UntrustedOrMisnamedPeersAndRefusedConnectionsAreErrors) {
  struct Case {
    std::string name;
    std::string host;
    bool trustTestCA;
    std::string peerName;
    int64_t code;
  };
  hostMap().add("secure.devserver.test", 443, {"127.0.0.1", server().port("https")});
  hostMap().add("closed.devserver.test", 9, {"127.0.0.1", 1});
  const std::vector<Case> cases = {
      {"untrusted", "secure.devserver.test", false, "", kURLErrorServerCertificateUntrusted},
      {"wrong name", "secure.devserver.test", true, "elsewhere.example", kURLErrorServerCertificateUntrusted},
      {"refused", "closed.devserver.test", true, "", kURLErrorCannotConnectToHost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrustSettings::setCAFile(c.trustTestCA ? std::optional(server().caFile()) : std::nullopt);
    Recorder rec;
    auto stream = openStream(c.host, c.host == "closed.devserver.test" ? 9 : 443, rec);
    stream->setTLS(c.host != "closed.devserver.test", c.peerName);
    stream->open();
    ASSERT_TRUE(runUntil([&] { return has(rec, Event::ErrorOccurred); }));
    EXPECT_FALSE(has(rec, Event::OpenCompleted));
    EXPECT_EQ(stream->status(), TCPStream::Status::Error);
    EXPECT_EQ(stream->error()->code(), c.code) << stream->error()->describe();
  }
}

TEST_F(TCPStreamTest, AnOpenThatNeverCompletesTimesOutOnThePlatformClock) {
  // A peer that takes the connection but never answers the TLS handshake.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  hostMap().add("silent.devserver.test", 443, {"127.0.0.1", ntohs(address.sin_port)});

  Recorder rec;
  auto stream = openStream("silent.devserver.test", 443, rec);
  stream->setTLS(true);
  stream->setOpenTimeout(std::chrono::seconds(20));
  stream->open();
  runUntilIdle();
  advance(std::chrono::seconds(19));
  runUntilIdle();
  EXPECT_EQ(stream->status(), TCPStream::Status::Opening);
  advance(std::chrono::seconds(1));
  ASSERT_TRUE(runUntil([&] { return has(rec, Event::ErrorOccurred); }));
  EXPECT_EQ(stream->error()->code(), kURLErrorTimedOut);
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), Event::ErrorOccurred), 1);
  ::close(listener);
}

}  // namespace
}  // namespace platform::net
