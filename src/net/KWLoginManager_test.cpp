// The login manager against the devserver's messenger: the login flows and
// their states, discovery, reconnect with back-off, kicks, logouts, the token
// store and its migration, and the network-log cycle. Time moves only with
// the manual clock.
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "net/KWClientFileVersion.h"
#include "net/KWLoginCredentials.h"
#include "net/KWLoginErrors.h"
#include "net/KWLoginManager.h"
#include "net/KWLoginToken.h"
#include "net/KWOldLoginItems.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "net/MoxUDPClient.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/Reachability.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"
#include "util/KWFileManager.h"
#include "util/KWInternalSettings.h"
#include "util/KWNetworkLog.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using rx::Unit;

constexpr const char* kLegacyKey = "00112233445566778899aabbccddeeff";

class KWLoginManagerTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    tcpPort_ = server().port("messengerTCP");
    configure(closedPort());
    reachability_ = std::make_shared<platform::net::ManualReachability>();
    platform::net::Reachability::setShared(reachability_);
    hub_ = KWTestHub::create();
    router_ = std::make_shared<MoxPacketRouter>();
    session_ = MoxTCPClient::create(router_, true);
    nonSession_ = MoxTCPClient::create(router_, false);
    router_->setSessionClient(session_);
    router_->setNonSessionClient(nonSession_);
    udp_ = MoxUDPClient::create(router_);
    KWTestHub::install(*hub_, &KWClientStream::moxPacketRouter, router_);
    KWTestHub::install(*hub_, &KWClientStream::moxTCPClient, session_);
    KWTestHub::install(*hub_, &KWClientStream::moxNonSessionTCPClient, nonSession_);
    KWTestHub::install(*hub_, &KWClientStream::moxUDPClient, udp_);
    KWLoginManager::Hooks hooks;
    hooks.launchAsGuest = [this] {
      ++guestLaunches_;
      hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
    };
    hooks.launchWithNoSession = [this] {
      ++noSessionLaunches_;
      hub_->setSession(std::make_shared<KWSession>(KWSessionTypeNone));
    };
    hooks.authKeyPEM = [this] {
      const std::string& pem = messenger().publicKeyPEM();
      return platform::Bytes(pem.begin(), pem.end());
    };
    login_ = KWLoginManager::create(*hub_, hooks);
    login_->setRandomSource([] { return 0; });
    KWTestHub::install<KWLoginManager>(*hub_, login_);
    login_->stateChanges().subscribe(lifetime_, [this](const std::int64_t& s) { states_.push_back(s); });
    login_->alertRequests().subscribe(lifetime_,
                                      [this](const KWLoginAlertRequest& a) { alerts_.push_back(a); });
    messenger().addAccount("alice", "secret", 501);
    messenger().addAccount("bob", "hunter2", 502);
  }

  void TearDown() override {
    login_.reset();
    hub_.reset();
    session_.reset();
    nonSession_.reset();
    udp_.reset();
    router_.reset();
    platform::net::Reachability::setShared(nullptr);
    KWLiveConfigObj::resetSharedInstance();
    KWTestConfigObj::resetSharedInstance();
    KWClientFileVersion::setSharedFileVersionStore(nullptr);
    platform::Configuration::setCurrent(nullptr);
    NetTest::TearDown();
  }

  // The primary connect server is the devserver; the backup is `backupPort`.
  void configure(std::uint16_t backupPort) {
    nlohmann::json doc = {
        {"hosts",
         {{"live",
           {{"messengerTCP", {{"host", "127.0.0.1"}, {"port", tcpPort_}}},
            {"messengerTCPBackup", {{"host", "localhost"}, {"port", backupPort}}},
            {"messengerUDP", {{"host", "127.0.0.1"}, {"port", server().port("messengerUDP")}}},
            {"messengerInit", {{"host", "127.0.0.1"}, {"port", tcpPort_}}}}}}},
        {"keys", {{"legacyLoginItemKey", kLegacyKey}, {"fileSignaturePEM", messenger().publicKeyPEM()}}}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    KWLiveConfigObj::resetSharedInstance();
  }
  // A loopback port nobody listens on.
  static std::uint16_t closedPort() { return 1; }

  devserver::Messenger& messenger() { return server().messenger(); }
  std::string primary() const { return "127.0.0.1:" + std::to_string(tcpPort_); }

  rx::testing::Recording<Unit> waitLogin(const rx::Signal<Unit>& s) { return rx::testing::wait(s, 20s); }

  // Counts of a command among those the devserver received.
  std::size_t received(std::uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), command));
  }
  // The commands received from `from` on, without the init request and the
  // single-sign-on key that follows a login on its own.
  std::vector<std::uint32_t> loginCommandsSince(std::size_t from) {
    auto all = messenger().receivedCommands();
    std::vector<std::uint32_t> out;
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i] != 513 && all[i] != 442) out.push_back(all[i]);
    }
    return out;
  }

  void logInAlice() {
    auto r = waitLogin(login_->loginWithAccount("alice", "secret"));
    ASSERT_FALSE(r.error) << r.error->describe();
    ASSERT_EQ(login_->state(), KWClientLoginStateLoggedIn);
  }

  std::uint16_t tcpPort_ = 0;
  std::shared_ptr<platform::net::ManualReachability> reachability_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<MoxPacketRouter> router_;
  std::shared_ptr<MoxTCPClient> session_, nonSession_;
  std::shared_ptr<MoxUDPClient> udp_;
  std::shared_ptr<KWLoginManager> login_;
  std::vector<std::int64_t> states_;
  std::vector<KWLoginAlertRequest> alerts_;
  int guestLaunches_ = 0, noSessionLaunches_ = 0;
  rx::Lifetime lifetime_;
};

TEST_F(KWLoginManagerTest, PasswordLoginRunsPreLoginLoginTokenAndLoginInfoInOrder) {
  messenger().setLoginInfoRegion("VN");
  const std::size_t before = messenger().receivedCommands().size();
  logInAlice();
  EXPECT_EQ(loginCommandsSince(before), (std::vector<std::uint32_t>{256, 257, 277, 276}));
  EXPECT_EQ(states_, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(hub_->currentUserID(), 501u);
  EXPECT_EQ(hub_->serverRegion(), std::optional<std::string>("VN"));
  ASSERT_TRUE(login_->loginToken());
  EXPECT_EQ(login_->loginToken()->userID(), 501u);
  // The token file is encrypted: its text does not appear in it.
  auto file = hub_->managerFile()->loadFromRoot(KWLoginToken::storeName());
  ASSERT_TRUE(file);
  const std::string bytes(file->begin(), file->end());
  EXPECT_EQ(bytes.find(login_->loginToken()->token()), std::string::npos);
  // Timings of the stages are set.
  auto attribs = login_->timings().trackingAttribs();
  EXPECT_TRUE(attribs.contains("end"));
  EXPECT_EQ(login_->trackingAttribs()["tcpAddress"], primary());
}

TEST_F(KWLoginManagerTest, WrongPasswordFailsWithTheServersResultAndDisconnects) {
  auto r = waitLogin(login_->loginWithAccount("alice", "wrong"));
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*r.error, 3));
  EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
  EXPECT_FALSE(session_->isConnected());
  EXPECT_FALSE(login_->tcpDecryptionKey());
}

TEST_F(KWLoginManagerTest, ASecondLoginCancelsTheOneThatRuns) {
  rx::testing::Recorder<Unit> first(login_->loginWithAccount("alice", "secret"));
  rx::testing::Recorder<Unit> second(login_->loginWithAccount("bob", "hunter2"));
  ASSERT_TRUE(runUntil([&] { return first->terminated(); }));
  ASSERT_TRUE(first->error);
  EXPECT_TRUE(first->values.empty());
  // The older flow's init reply closes the shared init connection under the
  // newer one, which then takes the configured pair after its second.
  runUntilIdle();
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return second->terminated(); }));
  EXPECT_TRUE(second->completed) << (second->error ? second->error->describe() : "");
  EXPECT_EQ(login_->state(), KWClientLoginStateLoggedIn);
  EXPECT_EQ(hub_->currentUserID(), 502u);
}

// A logout while the login token is asked for ends the flow at once: the
// token that arrives afterwards is not saved, so no login survives the
// logout.
TEST_F(KWLoginManagerTest, LogoutDuringTheTokenRequestLeavesNoSavedLogin) {
  messenger().setHeld(277, true);
  messenger().setHeld(271, true);
  rx::testing::Recorder<Unit> flow(login_->loginWithAccount("alice", "secret"));
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  login_->logout();
  ASSERT_TRUE(flow->terminated());
  ASSERT_TRUE(flow->error);
  EXPECT_TRUE(rx::isInterruptedError(*flow->error)) << flow->error->describe();
  // The token's reply, then the logout's, which closes the connection.
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 2; }));
  messenger().releaseHeld();
  ASSERT_TRUE(runUntil([&] { return !session_->isConnected(); }));
  runUntilIdle();
  EXPECT_EQ(login_->loginToken(), nullptr);
  EXPECT_FALSE(hub_->managerFile()->fileExistsInRoot(KWLoginToken::storeName()));
  EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
  EXPECT_EQ(hub_->sessionType(), KWSessionTypeNone);
}

// The end of background time during a login ends the flow: its late login
// info does not put the state to logged in on the connection the logout
// closes, and becoming active again logs in anew.
TEST_F(KWLoginManagerTest, EndOfBackgroundTimeDuringALoginEndsItAndActiveLogsInAgain) {
  messenger().setHeld(276, true);
  messenger().setHeld(271, true);
  rx::testing::Recorder<Unit> flow(login_->loginWithAccount("alice", "secret"));
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  login_->willEndBackground(nullptr);
  ASSERT_TRUE(flow->terminated());
  ASSERT_TRUE(flow->error);
  EXPECT_TRUE(rx::isInterruptedError(*flow->error)) << flow->error->describe();
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 2; }));
  messenger().setHeld(276, false);
  messenger().setHeld(271, false);
  messenger().releaseHeld();
  ASSERT_TRUE(runUntil([&] { return !session_->isConnected(); }));
  runUntilIdle();
  EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
  EXPECT_EQ(states_.back(), KWClientLoginStateDisconnected);
  EXPECT_EQ(hub_->sessionType(), KWSessionTypeUser);
  login_->didBecomeActive(nullptr);
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
  EXPECT_EQ(hub_->currentUserID(), 501u);
}

// A sign-up's login by its new token while another login runs takes over:
// the older flow ends, and its late login reply does not switch the user
// back.
TEST_F(KWLoginManagerTest, SignUpTokenLoginDuringALoginTakesOver) {
  messenger().addLoginToken(77, "bob-signup-token", 502);
  messenger().setHeld(257, true);
  rx::testing::Recorder<Unit> flow(login_->loginWithAccount("alice", "secret"));
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  const auto at = platform::clock().now();
  login_->loginAfterSignupWithMobile(
      "912345678", "VN", "84", std::make_shared<KWLoginToken>(77, "bob-signup-token", at + 24h, at, 502));
  ASSERT_TRUE(flow->terminated());
  ASSERT_TRUE(flow->error);
  EXPECT_TRUE(rx::isInterruptedError(*flow->error)) << flow->error->describe();
  messenger().setHeld(257, false);
  messenger().releaseHeld();
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
  runUntilIdle();
  EXPECT_EQ(hub_->currentUserID(), 502u);
  ASSERT_TRUE(login_->loginToken());
  EXPECT_EQ(login_->loginToken()->userID(), 502u);
  EXPECT_EQ(login_->mobileLoginMobileNumber(), std::optional<std::string>("912345678"));
}

TEST_F(KWLoginManagerTest, LoginByHeldTokenSkipsTheTokenRequest) {
  logInAlice();
  const auto tokenID = login_->loginToken()->tokenID();
  login_->disconnectTCPClient();
  login_->kicked();  // back to state 0 without a reconnect; keep the token for the test
  login_->setLoginToken(std::make_shared<KWLoginToken>(tokenID, messenger().issuedLoginTokens().at(tokenID),
                                                       platform::clock().now() + 24h, platform::clock().now(),
                                                       501));
  hub_->setUpSessionWithUserID(501);
  const std::size_t before = messenger().receivedCommands().size();
  login_->loginAfterReconnect();
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
  EXPECT_EQ(loginCommandsSince(before), (std::vector<std::uint32_t>{256, 259, 276}));
}

TEST_F(KWLoginManagerTest, DroppedConnectionReconnectsByTokenAtOnce) {
  logInAlice();
  const std::size_t before = messenger().receivedCommands().size();
  states_.clear();
  messenger().dropConnections();
  ASSERT_TRUE(runUntil([&] { return states_.size() >= 3 && login_->isTCPLoggedIn(); }));
  EXPECT_EQ(states_, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(loginCommandsSince(before), (std::vector<std::uint32_t>{256, 259, 276}));
  EXPECT_EQ(login_->reconnectCount(), 0);
}

TEST_F(KWLoginManagerTest, FailedReconnectsBackOffTwoSecondsPerAttempt) {
  logInAlice();
  // Every new connection is dropped at the pre-login.
  const std::size_t base = received(256);
  messenger().setDisconnectOn(256, true);
  messenger().dropConnections();
  ASSERT_TRUE(runUntil(
      [&] { return received(256) == base + 1 && login_->state() == 0 && !session_->isConnected(); }));
  // reconnectCount 1: the next attempt after 2 s (random part 0).
  advance(1900ms);
  runUntilIdle();
  EXPECT_EQ(received(256), base + 1);
  advance(100ms);
  ASSERT_TRUE(runUntil(
      [&] { return received(256) == base + 2 && login_->state() == 0 && !session_->isConnected(); }));
  // reconnectCount 2: 4 s.
  advance(3900ms);
  runUntilIdle();
  EXPECT_EQ(received(256), base + 2);
  advance(100ms);
  ASSERT_TRUE(runUntil([&] { return received(256) == base + 3; }));
  EXPECT_EQ(login_->reconnectCount(), 3);
  // The network comes back: a reconnect at once, which logs in.
  messenger().setDisconnectOn(256, false);
  ASSERT_TRUE(runUntil([&] { return login_->state() == 0 && !session_->isConnected(); }));
  reachability_->setStatus(platform::net::NetworkStatus::NotReachable);
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
  EXPECT_EQ(login_->reconnectCount(), 0);
  // The pending back-off timer finds the state logged in and does nothing.
  const auto logins = received(259);
  advance(10s);
  runUntilIdle();
  EXPECT_EQ(received(259), logins);
}

TEST_F(KWLoginManagerTest, ReplyWaitsFailAtOnceWhenTheConnectionDrops) {
  logInAlice();
  messenger().setSilent(302, true);
  auto handle = session_->sendEmptyBodyPacketWithCommand(302);
  ASSERT_TRUE(handle);
  rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> wait(router_->didReceiveTCPPacketWithRequest(handle));
  messenger().dropConnections();
  // No clock advance: the wait does not sit out its 20 s.
  ASSERT_TRUE(runUntil([&] { return wait->terminated(); }));
  ASSERT_TRUE(wait->error);
  EXPECT_TRUE(isTCPDisconnectedError(*wait->error));
}

TEST_F(KWLoginManagerTest, KicksEndTheSessionWithTheirAlert) {
  struct Case {
    std::uint32_t reason;
    std::string message;
    bool phrase;
  };
  for (const Case& c : {Case{1, "ky_error_duplicate_login", true}, Case{2, "manual kick", false}}) {
    SCOPED_TRACE(c.reason);
    alerts_.clear();
    const int guests = guestLaunches_;
    logInAlice();
    messenger().kick(c.reason);
    ASSERT_TRUE(runUntil([&] { return !alerts_.empty(); }));
    EXPECT_EQ(alerts_.front().message, c.message);
    EXPECT_EQ(alerts_.front().messageIsPhraseKey, c.phrase);
    EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
    EXPECT_EQ(login_->loginToken(), nullptr);
    EXPECT_FALSE(hub_->managerFile()->fileExistsInRoot(KWLoginToken::storeName()));
    EXPECT_EQ(guestLaunches_, guests + 1);
    EXPECT_EQ(hub_->sessionType(), KWSessionTypeGuest);
  }
}

TEST_F(KWLoginManagerTest, ReconnectRefusedWithExpiredTokenOrBanLogsOut) {
  struct Case {
    std::uint32_t result;
    std::optional<std::string> alert;
  };
  // 3: the server does not know the token at all (its tokens did not
  // survive a restart), which no retry can mend.
  for (const Case& c : {Case{107, std::nullopt}, Case{3, std::nullopt}, Case{174, "ky_user_security_ban"}}) {
    SCOPED_TRACE(c.result);
    alerts_.clear();
    messenger().setErrorResult(259, std::nullopt);
    logInAlice();
    const int before = noSessionLaunches_;
    messenger().setErrorResult(259, c.result);
    messenger().dropConnections();
    ASSERT_TRUE(runUntil([&] { return noSessionLaunches_ == before + 1; }));
    EXPECT_EQ(hub_->sessionType(), KWSessionTypeNone);
    EXPECT_EQ(login_->loginToken(), nullptr);
    EXPECT_FALSE(hub_->managerFile()->fileExistsInRoot(KWLoginToken::storeName()));
    if (c.alert) {
      ASSERT_EQ(alerts_.size(), 1u);
      EXPECT_EQ(alerts_.front().message, *c.alert);
      EXPECT_EQ(alerts_.front().okURL, KWLoginManager::urlForSpecialLoginError(174));
    } else {
      EXPECT_TRUE(alerts_.empty());
    }
  }
}

TEST_F(KWLoginManagerTest, RefusedTokenFallsBackToTheConfiguredAccount) {
  logInAlice();
  nlohmann::json doc = platform::Configuration::current()->document();
  doc["login"] = {{"account", "bob"}, {"password", "hunter2"}};
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  const int before = noSessionLaunches_;
  messenger().setErrorResult(259, 3);
  messenger().dropConnections();
  ASSERT_TRUE(runUntil([&] { return noSessionLaunches_ == before + 1; }));
  advance(1s);  // the configured pair, should the init reply be late
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
  EXPECT_EQ(hub_->currentUserID(), 502u);
  EXPECT_EQ(login_->loginToken()->userID(), 502u);
}

TEST_F(KWLoginManagerTest, DiscoveryTriesTheInitServersThenThePair) {
  // The init reply lists a foreign host (ignored), a closed port, then the
  // devserver; the pair follows.
  messenger().setInitServers({"evil.example.com:" + std::to_string(tcpPort_), "127.0.0.1:1", primary()});
  messenger().setInitRegion("ID");
  auto r = waitLogin(login_->appInit());
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(session_->serverAddress(), primary());
  EXPECT_EQ(hub_->serverRegion(), std::optional<std::string>("ID"));
  EXPECT_TRUE(login_->timings().appInitInfo.has_value());
  // In TCP mode the init connection is closed once the reply is processed.
  EXPECT_FALSE(nonSession_->isConnected());
}

TEST_F(KWLoginManagerTest, SilentInitServerFallsBackToThePairAfterOneSecond) {
  messenger().setSilent(513, true);
  rx::testing::Recorder<Unit> init(login_->appInit());
  ASSERT_TRUE(runUntil([&] { return received(513) == 1; }));
  runUntilIdle();
  EXPECT_FALSE(init->terminated());
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return init->terminated(); }));
  EXPECT_TRUE(init->completed);
  EXPECT_EQ(session_->serverAddress(), primary());
  EXPECT_TRUE(login_->timings().dnsAfterDelay.has_value());
}

TEST_F(KWLoginManagerTest, InitReplyAtHalfASecondWins) {
  // The reply's list (a closed port, then the devserver) is tried before the
  // fallback pair exists.
  messenger().setInitServers({"127.0.0.1:1", primary()});
  messenger().setHeld(513, true);
  rx::testing::Recorder<Unit> init(login_->appInit());
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  advance(500ms);
  messenger().releaseHeld();
  ASSERT_TRUE(runUntil([&] { return init->terminated(); }));
  EXPECT_TRUE(init->completed);
  EXPECT_EQ(session_->serverAddress(), primary());
  EXPECT_TRUE(login_->timings().appInitInfo.has_value());
  EXPECT_FALSE(login_->timings().dnsAfterDelay.has_value());
}

TEST_F(KWLoginManagerTest, InitReplyAtOneAndAHalfSecondsOnlyHasItsSideEffects) {
  // The pair has connected the session client by then; the late reply still
  // records its moment, sets the region and closes the init connection.
  messenger().setInitServers({"127.0.0.1:1"});
  messenger().setInitRegion("ID");
  messenger().setHeld(513, true);
  rx::testing::Recorder<Unit> init(login_->appInit());
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return init->terminated(); }));
  EXPECT_TRUE(init->completed);
  EXPECT_EQ(session_->serverAddress(), primary());
  EXPECT_FALSE(login_->timings().appInitInfo.has_value());
  EXPECT_TRUE(nonSession_->isConnected());
  advance(500ms);
  messenger().releaseHeld();
  ASSERT_TRUE(
      runUntil([&] { return login_->timings().appInitInfo.has_value() && !nonSession_->isConnected(); }));
  EXPECT_EQ(hub_->serverRegion(), std::optional<std::string>("ID"));
  EXPECT_EQ(session_->serverAddress(), primary());
}

TEST_F(KWLoginManagerTest, InitReplyWithoutServersTriesThePairAtOnce) {
  // The primary is closed and the backup is the devserver: the pair follows
  // the empty list without waiting for the fallback's second.
  nlohmann::json doc = platform::Configuration::current()->document();
  doc["hosts"]["live"]["messengerTCP"] = {{"host", "127.0.0.1"}, {"port", closedPort()}};
  doc["hosts"]["live"]["messengerTCPBackup"] = {{"host", "127.0.0.1"}, {"port", tcpPort_}};
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  KWLiveConfigObj::resetSharedInstance();
  messenger().setInitServers({});
  rx::testing::Recorder<Unit> init(login_->appInit());
  ASSERT_TRUE(runUntil([&] { return init->terminated(); }));
  EXPECT_TRUE(init->completed);
  EXPECT_EQ(session_->serverAddress(), "127.0.0.1:" + std::to_string(tcpPort_));
  EXPECT_FALSE(login_->timings().dnsAfterDelay.has_value());
}

TEST_F(KWLoginManagerTest, NoServerReachableFailsWithLoginError7) {
  configure(closedPort());
  nlohmann::json doc = platform::Configuration::current()->document();
  doc["hosts"]["live"]["messengerTCP"]["port"] = closedPort();
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  KWLiveConfigObj::resetSharedInstance();
  messenger().setInitServers({});
  auto r = waitLogin(login_->appInit());
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(isLoginErrorOfCode(*r.error, kLoginErrorNoConnection));
}

TEST_F(KWLoginManagerTest, NetworkLogsGoOutEverySixtySecondsWhileLoggedIn) {
  logInAlice();
  // The login's own single-sign-on key request answered first: one still in
  // flight when the clock jumps would time out and be logged as slow.
  ASSERT_TRUE(runUntil([&] { return received(442) == 1 && login_->currentSSOToken().has_value(); }));
  login_->queueNetworkLog(std::make_shared<KWNetworkCommandLog>(7, 302));
  advance(59s);
  runUntilIdle();
  EXPECT_TRUE(messenger().clientDataReports().empty());
  advance(1s);
  ASSERT_TRUE(runUntil([&] { return messenger().clientDataReports().size() == 1; }));
  auto report = nlohmann::json::parse(messenger().clientDataReports().front());
  EXPECT_EQ(report["type"], 1);
  EXPECT_EQ(report["data"]["records"].size(), 1u);
  // Nothing queued: a tick sends nothing.
  advance(60s);
  runUntilIdle();
  EXPECT_EQ(messenger().clientDataReports().size(), 1u);
  // Entering state 0 drops what was queued.
  login_->queueNetworkLog(std::make_shared<KWNetworkCommandLog>(8, 302));
  login_->kicked();
  EXPECT_TRUE(login_->networkLogs().at(1).empty());
}

TEST_F(KWLoginManagerTest, CurrentUserLoginOutsideAUserSessionFailsWithError6) {
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto r = rx::testing::wait(login_->onCurrentUserTCPLogin());
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(isLoginErrorOfCode(*r.error, kLoginErrorNotUserSession));
}

TEST_F(KWLoginManagerTest, OnTCPLoginSendsAtOnceWhenLoggedInAndAtEachLogin) {
  logInAlice();
  rx::testing::Recorder<Unit> logins(login_->onTCPLogin());
  EXPECT_EQ(logins->values.size(), 1u);
  messenger().dropConnections();
  ASSERT_TRUE(runUntil([&] { return logins->values.size() == 2; }));
  EXPECT_FALSE(logins->terminated());
}

TEST_F(KWLoginManagerTest, SavedTokenNearExpiryIsNoPreviousSession) {
  login_->setLoginToken(
      std::make_shared<KWLoginToken>(1, "t", platform::clock().now() + 299s, platform::clock().now(), 501));
  EXPECT_EQ(login_->userIdFromSavedCredentials(), 0u);
  EXPECT_FALSE(hub_->managerFile()->fileExistsInRoot(KWLoginToken::storeName()));
  login_->setLoginToken(
      std::make_shared<KWLoginToken>(1, "t", platform::clock().now() + 301s, platform::clock().now(), 501));
  EXPECT_EQ(login_->userIdFromSavedCredentials(), 501u);
}

TEST_F(KWLoginManagerTest, OlderLoginItemsMigrateAndAreDeletedOnlyAfterANewToken) {
  auto fm = hub_->managerFile();
  // A login item (id 501, alice's password MD5) and a Facebook item: the login item wins.
  KWOldLoginItem item(KWOldLoginItem::Kind::Login, 501, platform::md5Hex("secret"), "");
  KWOldLoginItem fb(KWOldLoginItem::Kind::Facebook, 0, "", "fb-token");
  fm->writeToRoot("com.tolvan.login", *item.fileData());
  fm->writeToRoot("com.tolvan.login.fbconnect", *fb.fileData());
  messenger().addAccount("501", "secret", 501);
  auto credentials = login_->loadOldLoginCredentials();
  ASSERT_TRUE(std::dynamic_pointer_cast<KWLoginMigrationCredentials>(credentials));
  EXPECT_EQ(login_->userIdFromSavedCredentials(), 501u);
  hub_->setUpSessionWithUserID(501);
  // A failed login keeps the items.
  messenger().setErrorResult(257, 3);
  login_->loginAfterReconnect();
  ASSERT_TRUE(runUntil([&] { return received(257) == 1 && login_->state() == 0; }));
  EXPECT_TRUE(fm->fileExistsInRoot("com.tolvan.login"));
  // A login that got a new token deletes them.
  messenger().setErrorResult(257, std::nullopt);
  login_->loginAfterReconnect();
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
  EXPECT_FALSE(fm->fileExistsInRoot("com.tolvan.login"));
  EXPECT_FALSE(fm->fileExistsInRoot("com.tolvan.login.fbconnect"));
  EXPECT_TRUE(login_->loginToken());
}

TEST_F(KWLoginManagerTest, MobileItemAloneGivesMigrationCredentials) {
  KWOldLoginItem item(KWOldLoginItem::Kind::Mobile, 77, platform::md5Hex("pw"), "");
  hub_->managerFile()->writeToRoot("com.tolvan.login.mobileauth", *item.fileData());
  auto credentials =
      std::dynamic_pointer_cast<KWLoginMigrationCredentials>(login_->loadOldLoginCredentials());
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->account(), "77");
  EXPECT_EQ(credentials->accountType(), ACCOUNT_UID);
}

TEST_F(KWLoginManagerTest, FacebookLoginWithEmptyTokenFailsAfterConnecting) {
  auto r = waitLogin(login_->loginWithFBToken(""));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code(), 2457);
  EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
  EXPECT_FALSE(session_->isConnected());
}

TEST_F(KWLoginManagerTest, FacebookLoginByTheGraphStandInsTestToken) {
  const std::size_t before = messenger().receivedCommands().size();
  auto r = waitLogin(login_->loginWithFBToken("devserver-fb-test-token"));
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(loginCommandsSince(before), (std::vector<std::uint32_t>{260, 277, 276}));
  EXPECT_EQ(hub_->currentUserID(), 1000u);
  auto attribs = login_->timings().trackingAttribs();
  EXPECT_EQ(attribs["login"], 0);
  EXPECT_GT(attribs["fbLogin"].get<double>(), -1.0);
  // A token the Graph stand-in does not know: result 169, and the login
  // cache is gone.
  login_->logout();
  login_->setLoginToken(
      std::make_shared<KWLoginToken>(1, "t", platform::clock().now() + 24h, platform::clock().now(), 1000));
  r = waitLogin(login_->loginWithFBToken("unknown-token"));
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*r.error, 169)) << r.error->describe();
  EXPECT_EQ(login_->loginToken(), nullptr);
  EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
}

TEST_F(KWLoginManagerTest, MobileLoginRemembersTheNumberUntilLogout) {
  messenger().addAccount(
      "+65"
      "91234567",
      "pw", 600);
  auto r = waitLogin(login_->loginWithMobileNumber("91234567", "+65", "SG", "pw"));
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(login_->mobileLoginMobileNumber(), std::optional<std::string>("91234567"));
  EXPECT_EQ(login_->mobileLoginMobileCountry(), std::optional<std::string>("SG"));
  login_->logout();
  EXPECT_FALSE(login_->mobileLoginMobileNumber());
  EXPECT_EQ(noSessionLaunches_, 1);
}

TEST_F(KWLoginManagerTest, TwoCallersWithoutASessionKeyShareOneRequest) {
  logInAlice();
  const auto before = received(278);
  rx::testing::Recorder<std::string> a(login_->requestSessionKeyIfNeeded());
  rx::testing::Recorder<std::string> b(login_->requestSessionKeyIfNeeded());
  ASSERT_TRUE(runUntil([&] { return a->terminated() && b->terminated(); }));
  ASSERT_EQ(a->values.size(), 1u);
  EXPECT_EQ(a->values, b->values);
  EXPECT_EQ(received(278), before + 1);
  // Held and valid: no request.
  EXPECT_EQ(rx::testing::first(login_->requestSessionKeyIfNeeded()), a->values.front());
  EXPECT_EQ(received(278), before + 1);
  // A key expiring now is cleared, in memory and in its file.
  login_->setupSessionKey("k", platform::clock().now());
  EXPECT_FALSE(login_->hasSessionKey());
  EXPECT_FALSE(login_->sessionKey());
  login_->loadSessionKey();
  EXPECT_FALSE(login_->sessionKey());
}

TEST_F(KWLoginManagerTest, SessionKeyAskedWhileDisconnectedWaitsForTheNextLogin) {
  logInAlice();
  login_->clearSessionKey();
  messenger().setDisconnectOn(256, true);
  messenger().dropConnections();
  ASSERT_TRUE(runUntil([&] { return login_->state() == 0 && !session_->isConnected(); }));
  const auto before = received(278);
  rx::testing::Recorder<std::string> key(login_->requestSessionKeyIfNeeded());
  runUntilIdle();
  EXPECT_FALSE(key->terminated());
  messenger().setDisconnectOn(256, false);
  advance(3s);  // the back-off's next attempt logs in
  ASSERT_TRUE(runUntil([&] { return key->terminated(); }));
  ASSERT_EQ(key->values.size(), 1u);
  EXPECT_EQ(received(278), before + 1);
  EXPECT_EQ(login_->sessionKey(), key->values.front());
}

TEST_F(KWLoginManagerTest, EndOfBackgroundTimeLogsOutOnTheServerAndDisconnects) {
  logInAlice();
  const auto before = received(271);
  login_->willEndBackground(nullptr);
  EXPECT_EQ(login_->state(), KWClientLoginStateDisconnected);
  ASSERT_TRUE(runUntil([&] { return !session_->isConnected(); }));
  EXPECT_EQ(received(271), before + 1);
  EXPECT_EQ(hub_->sessionType(), KWSessionTypeUser);  // the session stays
  // Becoming active again reconnects.
  login_->didBecomeActive(nullptr);
  ASSERT_TRUE(runUntil([&] { return login_->isTCPLoggedIn(); }));
}

TEST_F(KWLoginManagerTest, AppSessionKeysAreCachedOneHourForTVAndTwelveForOthers) {
  logInAlice();
  struct Case {
    std::uint32_t app;
    std::chrono::seconds limit;
  };
  for (const Case& c : {Case{KWLoginManager::tvAppID(), 3600s}, Case{77, 43200s}}) {
    SCOPED_TRACE(c.app);
    const auto before = received(278);
    auto first = rx::testing::first(login_->sessionKeyForAppID(c.app));
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("session-" + std::to_string(c.app)), std::string::npos);
    advance(c.limit - 1s);
    EXPECT_EQ(rx::testing::first(login_->sessionKeyForAppID(c.app)), first);
    EXPECT_EQ(received(278), before + 1);
    advance(2s);
    auto fresh = rx::testing::first(login_->sessionKeyForAppID(c.app));
    ASSERT_TRUE(fresh);
    EXPECT_NE(*fresh, *first);
    EXPECT_EQ(received(278), before + 2);
  }
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto r = rx::testing::wait(login_->sessionKeyForAppID(77));
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code(), 6);
}

TEST_F(KWLoginManagerTest, SSOKeyCookieIsSecureAndScopedToTheWebDomain) {
  logInAlice();
  ASSERT_TRUE(runUntil([&] { return received(442) == 1 && login_->currentSSOToken().has_value(); }));
  auto& cookies = platform::net::HTTPCookieStorage::shared();
  auto has = [&](const std::string& url) {
    for (const auto& c : cookies.cookiesForURL(url)) {
      if (c.name == "sso_key") return true;
    }
    return false;
  };
  EXPECT_TRUE(has("https://www.tolvan.test/page"));
  EXPECT_TRUE(has("https://tolvan.test/"));
  EXPECT_FALSE(has("http://www.tolvan.test/page"));
  EXPECT_FALSE(has("https://www.example.com/"));
  EXPECT_FALSE(has("https://eviltolvan.test/"));
  // A stored key that is still valid is reused without a request.
  EXPECT_EQ(rx::testing::first(login_->ssoToken()), login_->currentSSOToken());
  EXPECT_EQ(received(442), 1u);
  // The test servers' key is another file: none there yet.
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  KWInternalSettings::sharedInstance().setImServerUseTest(true);
  EXPECT_FALSE(login_->currentSSOToken());
  EXPECT_NE(login_->sessionKeyCachePathForCurrentEnv(), "com.tolvan.webservice.v5");
  KWInternalSettings::resetSharedInstance();
  // A logout clears the cookies.
  login_->logout();
  EXPECT_FALSE(has("https://www.tolvan.test/page"));
}

TEST_F(KWLoginManagerTest, UDPInitRetriesTheBackupAddressWithThePrimarysPort) {
  const auto udpPort = server().port("messengerUDP");
  nlohmann::json doc = platform::Configuration::current()->document();
  doc["hosts"]["live"]["messengerUDP"] = {{"host", "udp-primary.invalid"}, {"port", udpPort}};
  doc["hosts"]["live"]["messengerUDPBackup"] = {{"host", "127.0.0.1"}};
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  KWLiveConfigObj::resetSharedInstance();
  platform::UserDefaults::standard()->setObject(true, "KWInitUseUDP");
  rx::testing::Recorder<Unit> init(login_->appInit());
  runUntilIdle();
  advance(1s);  // the configured pair wins the race
  ASSERT_TRUE(runUntil([&] { return init->terminated(); }));
  EXPECT_TRUE(init->completed);
  EXPECT_EQ(received(513), 0u);
  // The primary never answers; after its wait the backup gets the request,
  // on the primary's port.
  advance(21s);
  ASSERT_TRUE(runUntil([&] { return received(513) >= 1 && login_->timings().appInitInfo.has_value(); }));
  EXPECT_EQ(udp_->serverAddress(), "127.0.0.1");
  EXPECT_EQ(udp_->serverPort(), udpPort);
  platform::UserDefaults::standard()->setObject(false, "KWInitUseUDP");
}

class KWClientFilesTest : public KWLoginManagerTest {
 protected:
  // Serves `contents` at /files/<name> and returns its record for 515.
  devserver::Messenger::ClientFile publish(std::uint32_t id, std::uint32_t version, const std::string& name,
                                           const std::string& contents, bool goodSignature = true) {
    server().router().get("/files/" + name, [contents](const devserver::HttpRequest&) {
      return devserver::HttpResponse::text(contents);
    });
    devserver::Messenger::ClientFile f;
    f.fileID = id;
    f.version = version;
    f.url = server().httpBaseURL() + "/files/" + name;
    f.signature = messenger().signClientFile(goodSignature ? contents : contents + " ");
    return f;
  }
  // Runs discovery and waits for the update it starts.
  bool runUpdate() {
    rx::testing::Recorder<bool> updates(login_->clientFileUpdates());
    auto r = waitLogin(login_->appInit());
    if (r.error) return false;
    runUntil([&] { return !updates->values.empty(); });
    return !updates->values.empty() && updates->values.front();
  }
  std::optional<std::string> rootFile(KWClientFileID id) {
    auto data = hub_->managerFile()->loadFromRoot(KWClientFileVersion::filePathWithFileID(id));
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
  }
};

TEST_F(KWClientFilesTest, ANewerSignedFileIsWrittenRecordedAndApplied) {
  const std::string live = R"({"primaryUDPDomain": "udp2.tolvan.test:19901"})";
  messenger().setInitUpdatedFiles({{2, 5}, {9, 1}});
  messenger().setUpdateFiles({publish(2, 5, "live.json", live)});
  EXPECT_TRUE(runUpdate());
  // One request with one record: file 2 at the held version 0.
  ASSERT_EQ(messenger().updateFileRequests().size(), 1u);
  EXPECT_EQ(messenger().updateFileRequests().front(),
            (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{2, 0}}));
  EXPECT_EQ(rootFile(KWClientFileID::liveConfig), live);
  auto store = login_->fileVersionStore();
  EXPECT_EQ(store->versionForFileID(KWClientFileID::liveConfig), 5u);
  EXPECT_EQ(store->globalVersion(), 5u);
  EXPECT_EQ(KWLiveConfigObj::sharedInstance(hub_->managerFile())->primaryUDPDomain(),
            "udp2.tolvan.test:19901");
  EXPECT_FALSE(nonSession_->isConnected());
}

TEST_F(KWClientFilesTest, ABadSecondSignatureAppliesNothing) {
  messenger().setInitUpdatedFiles({{2, 5}, {3, 5}});
  messenger().setUpdateFiles({publish(2, 5, "live.json", R"({"primaryUDPDomain": "x:1"})"),
                              publish(3, 5, "test.json", R"({"primaryUDPDomain": "y:1"})", false)});
  EXPECT_FALSE(runUpdate());
  EXPECT_FALSE(rootFile(KWClientFileID::liveConfig));
  EXPECT_FALSE(rootFile(KWClientFileID::testConfig));
  EXPECT_EQ(login_->fileVersionStore()->versionForFileID(KWClientFileID::liveConfig), 0u);
  EXPECT_NE(KWLiveConfigObj::sharedInstance(hub_->managerFile())->primaryUDPDomain(), "x:1");
}

TEST_F(KWClientFilesTest, ARecordWithoutSignatureIsSkippedAndOlderFilesAreRefused) {
  auto unsigned_ = publish(2, 5, "live.json", R"({"primaryUDPDomain": "x:1"})");
  unsigned_.signature.reset();
  messenger().setInitUpdatedFiles({{2, 5}});
  messenger().setUpdateFiles({unsigned_});
  EXPECT_TRUE(runUpdate());
  EXPECT_FALSE(rootFile(KWClientFileID::liveConfig));
  // A replayed, correctly signed file older than the one held is refused.
  login_->fileVersionStore()->setVersion(7, KWClientFileID::liveConfig);
  messenger().setUpdateFiles({publish(2, 5, "old.json", R"({"primaryUDPDomain": "old:1"})")});
  EXPECT_TRUE(runUpdate());
  EXPECT_FALSE(rootFile(KWClientFileID::liveConfig));
  EXPECT_EQ(login_->fileVersionStore()->versionForFileID(KWClientFileID::liveConfig), 7u);
}

TEST_F(KWClientFilesTest, TheListSizeLimitSplitsTheRequests) {
  // The messenger limits' list size, as the app's limits object answers it.
  login_->hooks().requestListSizeLimit = [](bool udp) { return udp ? 5 : 2; };
  messenger().setInitUpdatedFiles({{1, 2}, {2, 2}, {3, 2}});
  messenger().setUpdateFiles(
      {publish(1, 2, "auth.pub", "key"), publish(2, 2, "live.json", "{}"), publish(3, 2, "test.json", "{}")});
  EXPECT_TRUE(runUpdate());
  ASSERT_EQ(messenger().updateFileRequests().size(), 2u);
  EXPECT_EQ(messenger().updateFileRequests()[0].size(), 2u);
  EXPECT_EQ(messenger().updateFileRequests()[1].size(), 1u);
  EXPECT_EQ(rootFile(KWClientFileID::moxAuth), "key");
  EXPECT_EQ(login_->fileVersionStore()->globalVersion(), 2u);
}

}  // namespace
}  // namespace tolvan
