// The login over a bad link: a loopback proxy between the client and the
// devserver cuts every write into small pieces, holds some back for a few
// milliseconds and, when the test says so, resets both sides. After each
// reset the client logs in again by itself, and every request gets exactly
// one answer: its own reply, or the disconnected error.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "net/MoxUDPClient.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/Reachability.h"
#include "protocol/MoxDataLoginInfoGetReply.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// One listening socket; each accepted connection is relayed to the upstream
// port by the proxy's own thread.
class FlakyProxy {
 public:
  // Port 0 in the address lets the kernel pick a free port, which getsockname() reads back for
  // port(). The thread starts last, since run() polls the listening socket.
  explicit FlakyProxy(std::uint16_t upstream) : upstream_(upstream) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 8);
    socklen_t n = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~FlakyProxy() {
    // The thread is joined before a socket is closed, because run() works on pairs_ without a
    // lock. Both ends of a link are keys of pairs_, so closing the keys closes each socket once.
    stop_ = true;
    thread_.join();
    for (auto& [fd, peer] : pairs_) ::close(fd);
    ::close(listen_);
  }
  std::uint16_t port() const { return port_; }
  // Resets every relayed connection (both sides see a reset).
  void resetAll() { resets_++; }
  int accepted() const { return accepted_.load(); }

 private:
  // Bytes kept back for one receiving socket, with the number of loop rounds they have waited.
  struct Held {
    std::string bytes;
    int polls = 0;
  };

  static void abortive(int fd) {
    // Linger switched on with a time of 0 makes close() send a reset, where a plain close would
    // normally end the stream in an orderly way.
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  }

  void run() {
    // A fixed seed gives the same row of random numbers in each run; how they fall on the data
    // still depends on what each read returns.
    std::mt19937 random(7);
    int seenResets = 0;
    while (!stop_) {
      // resetAll() just adds 1 from the test's thread, and the sockets are closed here, on the
      // thread that uses them. Two calls before the next round make one reset.
      if (resets_ != seenResets) {
        seenResets = resets_;
        for (auto& [fd, peer] : pairs_) {
          abortive(fd);
          ::close(fd);
        }
        pairs_.clear();
        held_.clear();
      }
      std::vector<pollfd> fds{{listen_, POLLIN, 0}};
      // Index 0 stays the listener and the relayed sockets follow, which is why the read loop
      // starts at 1. The list is built anew each round, as links come and go.
      for (auto& [fd, peer] : pairs_) fds.push_back({fd, POLLIN, 0});
      ::poll(fds.data(), fds.size(), 2);
      // Held pieces go out after a poll or two: a small delay.
      for (auto it = held_.begin(); it != held_.end();) {
        // Bytes held in one round have polls 0, reach 1 in the next and are sent at 2 in the one
        // after. With poll() waiting up to 2 ms, that is roughly 4 ms at most. Bytes for a socket
        // that is gone are thrown away.
        if (++it->second.polls >= 2 || !pairs_.count(it->first)) {
          if (pairs_.count(it->first)) writeAll(it->first, it->second.bytes);
          it = held_.erase(it);
        } else {
          ++it;
        }
      }
      if (fds[0].revents & POLLIN) {
        int client = ::accept(listen_, nullptr, nullptr);
        if (client >= 0) {
          int up = ::socket(AF_INET, SOCK_STREAM, 0);
          sockaddr_in a{};
          a.sin_family = AF_INET;
          a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
          a.sin_port = htons(upstream_);
          if (::connect(up, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            ::setsockopt(up, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            pairs_[client] = up;
            pairs_[up] = client;
            // Counted once the upstream connection stands; if that fails, both sockets are closed
            // and the count stays.
            accepted_++;
          } else {
            ::close(up);
            ::close(client);
          }
        }
      }
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const int fd = fds[i].fd;
        auto it = pairs_.find(fd);
        // A link closed earlier in this loop still has its peer in fds, perhaps with events set;
        // the lookup keeps a closed socket from being read.
        if (it == pairs_.end()) continue;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
          const int peer = it->second;
          // End of stream or a read error on one side becomes a reset for the other. Both
          // directions leave pairs_ together, so no half link stays behind.
          abortive(peer);
          ::close(fd);
          ::close(peer);
          pairs_.erase(fd);
          pairs_.erase(peer);
          continue;
        }
        const int peer = it->second;
        std::string data(buffer, static_cast<std::size_t>(n));
        if (held_.count(peer)) {
          held_[peer].bytes += data;  // keep the order behind what is held
          continue;
        }
        // Pieces of 1 to 7 bytes; now and then the rest is held back.
        std::size_t at = 0;
        while (at < data.size()) {
          // 1 + random() % 7 gives 1 to 7, cut to what is left: a 13 from the generator means 7
          // bytes, or 3 if just 3 remain.
          const std::size_t piece = std::min<std::size_t>(1 + random() % 7, data.size() - at);
          if (random() % 5 == 0) {
            // About one draw in five holds back the whole rest, not just this piece: with 20 bytes
            // read and 6 sent, 14 wait.
            held_[peer].bytes += data.substr(at);
            break;
          }
          writeAll(peer, data.substr(at, piece));
          at += piece;
        }
      }
    }
  }

  static void writeAll(int fd, const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      // send() may take fewer bytes than asked, hence the loop. MSG_NOSIGNAL turns a write to a
      // closed connection into an error instead of a SIGPIPE that would end the test.
      const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return;
      at += static_cast<std::size_t>(n);
    }
  }

  std::uint16_t upstream_;
  std::uint16_t port_ = 0;
  int listen_ = -1;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> resets_{0};
  std::atomic<int> accepted_{0};
  // Each link is entered twice, client to upstream and upstream to client, so either end finds its
  // peer with one lookup.
  std::map<int, int> pairs_;
  std::map<int, Held> held_;
};

class KWLoginFlakyLinkTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    const std::uint16_t tcp = server().port("messengerTCP");
    proxy_ = std::make_unique<FlakyProxy>(tcp);
    // Both session servers point at the proxy, so trying the backup does not go round it. The init
    // server is the devserver itself: that connection is neither cut up nor counted by accepted().
    nlohmann::json doc = {{"hosts",
                           {{"live",
                             {{"messengerTCP", {{"host", "127.0.0.1"}, {"port", proxy_->port()}}},
                              {"messengerTCPBackup", {{"host", "127.0.0.1"}, {"port", proxy_->port()}}},
                              {"messengerInit", {{"host", "127.0.0.1"}, {"port", tcp}}}}}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    KWLiveConfigObj::resetSharedInstance();
    platform::net::Reachability::setShared(std::make_shared<platform::net::ManualReachability>());
    hub_ = KWTestHub::create();
    router_ = std::make_shared<MoxPacketRouter>();
    session_ = MoxTCPClient::create(router_, true);
    nonSession_ = MoxTCPClient::create(router_, false);
    router_->setSessionClient(session_);
    router_->setNonSessionClient(nonSession_);
    // The router and clients go into the hub before the login manager is created, because its
    // setUp() takes them from there to become their delegate.
    KWTestHub::install(*hub_, &KWClientStream::moxPacketRouter, router_);
    KWTestHub::install(*hub_, &KWClientStream::moxTCPClient, session_);
    KWTestHub::install(*hub_, &KWClientStream::moxNonSessionTCPClient, nonSession_);
    KWTestHub::install(*hub_, &KWClientStream::moxUDPClient, MoxUDPClient::create(router_));
    login_ = KWLoginManager::create(*hub_);
    // Takes the random part out of the retry delay: after a failed attempt the wait is 2 seconds
    // times the reconnect count.
    login_->setRandomSource([] { return 0; });
    server().messenger().addAccount("alice", "secret", 501);
    // The login info answers with its request id, so a reply shows which
    // request it belongs to.
    server().messenger().setHandler(276, [](const devserver::Messenger::Request& r) {
      MoxDataLoginInfoGetReply reply;
      // ccu holds 32 bits, so the id is cut to its low half here, and the test cuts its own id the
      // same way.
      reply.setCcu(static_cast<std::uint32_t>(r.id));
      const auto bytes = reply.convertToData();
      return devserver::Messenger::Reply{0, std::string(bytes.begin(), bytes.end())};
    });
  }
  void TearDown() override {
    // The manager goes before the hub and clients it calls into, and the proxy after them, so its
    // thread still serves the link while they are released.
    login_.reset();
    hub_.reset();
    session_.reset();
    nonSession_.reset();
    router_.reset();
    proxy_.reset();
    platform::net::Reachability::setShared(nullptr);
    KWLiveConfigObj::resetSharedInstance();
    platform::Configuration::setCurrent(nullptr);
    NetTest::TearDown();
  }

  std::unique_ptr<FlakyProxy> proxy_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<MoxPacketRouter> router_;
  std::shared_ptr<MoxTCPClient> session_, nonSession_;
  std::shared_ptr<KWLoginManager> login_;
};

// Six rounds of eight requests on one login, each round starting once the client is logged in.
// Rounds 1, 3 and 5 reset the link right after sending, so there a request may end either way.
TEST_F(KWLoginFlakyLinkTest, EveryRequestGetsItsOwnReplyOrTheDisconnectedErrorAcrossResets) {
  auto r = rx::testing::wait(login_->loginWithAccount("alice", "secret"), 30s);
  ASSERT_FALSE(r.error) << r.error->describe();
  // Keeps the id a request was sent with next to the recorder of its answer, so a reply can be
  // checked against its own request.
  struct Pending {
    std::uint64_t id;
    std::unique_ptr<rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr>> wait;
  };
  int answered = 0, disconnected = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }, 30s));
    std::vector<Pending> pending;
    for (int i = 0; i < 8; ++i) {
      auto handle = requestLoginInfo(*session_);
      ASSERT_TRUE(handle);
      pending.push_back(
          {handle->requestID, std::make_unique<rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr>>(
                                  router_->didReceiveTCPPacketWithRequest(handle))});
    }
    // Odd rounds reset the link while replies are on their way.
    const int connections = proxy_->accepted();
    // The connection count is read just before the reset, so the check at the end of the round
    // cannot miss a quick reconnect.
    if (round % 2 == 1) proxy_->resetAll();
    ASSERT_TRUE(runUntil(
        [&] {
          return std::all_of(pending.begin(), pending.end(),
                             [](const Pending& p) { return (*p.wait)->terminated(); });
        },
        30s));
    for (const Pending& p : pending) {
      const auto& rec = **p.wait;
      if (rec.error) {
        // A lost request must fail with this error and have no value before it: a reply followed
        // by an error would be two answers.
        EXPECT_TRUE(isTCPDisconnectedError(*rec.error)) << rec.error->describe();
        EXPECT_TRUE(rec.values.empty());
        ++disconnected;
        continue;
      }
      ASSERT_EQ(rec.values.size(), 1u);  // never duplicated
      auto info = std::dynamic_pointer_cast<MoxDataLoginInfoGetReply>(rec.values.front()->body());
      ASSERT_TRUE(info);
      EXPECT_EQ(info->ccu(), std::optional<std::uint32_t>(static_cast<std::uint32_t>(p.id)));
      ++answered;
    }
    if (round % 2 == 0) {
      // Without a reset no request may fail, so the three even rounds alone bring 24 replies.
      for (const Pending& p : pending)
        EXPECT_FALSE((**p.wait).error) << "no reset, yet " << p.id << " failed";
    } else {
      // The client notices the reset and logs in again on a new connection.
      ASSERT_TRUE(runUntil([&] { return proxy_->accepted() > connections && login_->isTCPLoggedIn(); }, 30s));
    }
  }
  // One connection for the first login and one after each of the three resets make 4; more are
  // allowed, as an attempt may fail and be repeated.
  EXPECT_GE(proxy_->accepted(), 4);  // it reconnected after every reset
  EXPECT_GT(answered, 0);
  (void)disconnected;
}

}  // namespace
}  // namespace tolvan
