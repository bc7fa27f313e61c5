// The login manager's hooks as the assembly binds them, against the
// devserver: a logout withdraws the push token on the server before the
// logout request and forgets the web service's waiting callers at once; a
// kick does the latter only.
#include <algorithm>
#include <mutex>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWAppManager.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "notifications/KWAPNManager.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/Reachability.h"
#include "protocol/MoxDataMessageNotifyTokenSetRequest.h"
#include "rx/SignalTesting.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// Every test starts with alice logged in over TCP and with the body of each command 365 kept in
// arrival order, so the tests can count, order and decode what the hooks sent.
class KWLoginHooksTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    // Ten minutes of delay keep these requests unanswered while a test runs, so an answer cannot
    // empty the web service's map before the count is read.
    server().faults().set("*", "/webapi/slow", devserver::Fault::delayed(10min));
    messenger().addAccount("alice", "secret", 501);
    // Installed before the hub exists, so that no token request of the first login goes
    // unrecorded.
    messenger().setHandler(365, [this](const devserver::Messenger::Request& r) {
      std::lock_guard lock(mutex_);
      tokenRequests_.push_back(r.body);
      return std::optional<devserver::Messenger::Reply>(devserver::Messenger::Reply{});
    });
    hub_ = KWClientStream::create();
    auto r = rx::testing::wait(hub_->manager<KWLoginManager>()->loginWithAccount("alice", "secret"), 20s);
    ASSERT_FALSE(r.error) << r.error->describe();
    // A token handed over while logged out is held back, as the last test shows, so the tests rely
    // on this login to see theirs sent at once.
    ASSERT_TRUE(hub_->manager<KWLoginManager>()->isTCPLoggedIn());
  }
  void TearDown() override {
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }

  // Gives the position of the first occurrence, or the length of the list when the command never
  // came. With 257, 365, 271 received, 365 gives 1, 271 gives 2 and a command not in the list
  // gives 3.
  std::size_t indexOf(std::uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), command) - all.begin());
  }
  // Two callers of one URL share one waiting entry of the web service.
  void queueWebRequests() {
    auto url = *platform::URL::parse(http("/webapi/slow"));
    for (int i = 0; i < 2; ++i)
      hub_->webService()->requestWithURL(url, "GET", nlohmann::json::object(),
                                         [](const auto&, const auto&) {});
    // The count must be 1 here, or the 0 that the tests expect after a logout or kick would also
    // hold for a map that was never filled.
    ASSERT_EQ(hub_->webService()->requestMapCount(), 1u);
  }
  // Returns a copy made under the lock, so a test can index it while the handler goes on
  // appending.
  std::vector<std::string> tokenRequests() {
    std::lock_guard lock(mutex_);
    return tokenRequests_;
  }

  std::shared_ptr<KWClientStream> hub_;
  std::mutex mutex_;
  std::vector<std::string> tokenRequests_;
};

TEST_F(KWLoginHooksTest, LogoutWithdrawsThePushTokenAndForgetsTheWebCallersAtOnce) {
  const platform::Bytes token{0xde, 0xad, 0xbe, 0xef};
  hub_->manager<KWAPNManager>()->didRegisterForRemoteNotifications(token);
  ASSERT_TRUE(runUntil([&] { return tokenRequests().size() == 1; }));  // registered at once
  queueWebRequests();
  hub_->manager<KWLoginManager>()->logout();
  // Before any later turn, where the bus's didLogout would arrive.
  EXPECT_EQ(hub_->webService()->requestMapCount(), 0u);
  ASSERT_TRUE(runUntil([&] { return indexOf(271) < messenger().receivedCommands().size(); }));
  ASSERT_LT(indexOf(365), indexOf(271));
  const auto bodies = tokenRequests();
  ASSERT_EQ(bodies.size(), 2u);
  // The first body is the registration awaited above, so the withdrawal is the second.
  auto request = MoxDataMessageNotifyTokenSetRequest::objectFromData(
      MoxByteView(reinterpret_cast<const std::uint8_t*>(bodies[1].data()), bodies[1].size()));
  EXPECT_EQ(request->status(), std::optional<std::uint32_t>(2));
  EXPECT_EQ(request->notifyTokenType(), std::optional<std::uint32_t>(4097));
  // The withdrawal still carries the registered token's bytes, not an empty token.
  EXPECT_EQ(request->notifyToken(), std::optional<std::vector<std::uint8_t>>(token));
  EXPECT_EQ(request->deviceId().value_or(""), hub_->manager<KWAppManager>()->uniqueDeviceToken());
}

TEST_F(KWLoginHooksTest, KickForgetsTheWebCallersButKeepsThePushToken) {
  hub_->manager<KWAPNManager>()->didRegisterForRemoteNotifications({1, 2, 3});
  ASSERT_TRUE(runUntil([&] { return tokenRequests().size() == 1; }));
  queueWebRequests();
  hub_->manager<KWLoginManager>()->kicked();
  EXPECT_EQ(hub_->webService()->requestMapCount(), 0u);
  // Gives a withdrawal time to go out; without this turn the count could still be 1 merely because
  // nothing had been sent yet.
  runUntilIdle();
  EXPECT_EQ(tokenRequests().size(), 1u);  // nothing withdrawn
}

TEST_F(KWLoginHooksTest, ThePushTokenIsRegisteredAfterEveryLoginWithTheLatestToken) {
  auto decode = [](const std::string& body) {
    return MoxDataMessageNotifyTokenSetRequest::objectFromData(
        MoxByteView(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
  };
  hub_->manager<KWAPNManager>()->didRegisterForRemoteNotifications({1});
  ASSERT_TRUE(runUntil([&] { return tokenRequests().size() == 1; }));
  hub_->manager<KWLoginManager>()->logout();
  // The withdrawal must be in before the new token is handed over, which fixes the order that the
  // table below expects.
  ASSERT_TRUE(runUntil([&] { return tokenRequests().size() == 2; }));
  // Logged out: a new token waits for the next login.
  hub_->manager<KWAPNManager>()->didRegisterForRemoteNotifications({2});
  runUntilIdle();
  EXPECT_EQ(tokenRequests().size(), 2u);
  auto r = rx::testing::wait(hub_->manager<KWLoginManager>()->loginWithAccount("alice", "secret"), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();
  // No token is handed over after this login, so the third request comes from the login itself,
  // with the token kept since the logout.
  ASSERT_TRUE(runUntil([&] { return tokenRequests().size() == 3; }));
  const auto bodies = tokenRequests();
  // Each pair is the status and the token's single byte: token 1 registered (1, 1), the same token
  // withdrawn at logout (2, 1), then token 2 registered by the second login (1, 2).
  const std::pair<std::uint32_t, std::uint8_t> expected[] = {{1, 1}, {2, 1}, {1, 2}};
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    auto request = decode(bodies[i]);
    ASSERT_TRUE(request) << i;
    EXPECT_EQ(request->status(), std::optional<std::uint32_t>(expected[i].first)) << i;
    EXPECT_EQ(request->notifyToken(),
              std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{expected[i].second}))
        << i;
    // The language is expected in the withdrawal too, not just in the two registrations.
    EXPECT_FALSE(request->language().value_or("").empty()) << i;
  }
}

}  // namespace
}  // namespace tolvan
