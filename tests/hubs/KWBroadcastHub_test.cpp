// The broadcast refresh token through the hub the app makes: every messenger
// login leaves a token with more than 7 days left in the user's shared file,
// asking the broadcast API only when the stored one is missing or due.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/BroadcastApi.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "live/broadcast/KWTVRefreshToken.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class KWBroadcastHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    broadcast_ = devserver::BroadcastApi::of(server());
    ASSERT_TRUE(broadcast_);
    broadcast_->setDefaultUser(kAlice);
  }
  std::shared_ptr<KWTVRefreshToken> stored() {
    return KWTVRefreshToken::tokenWithEncryptedArchiveData(alice_->managerFile()->loadFromFullPath(
        KWSharedCacheLocations::broadcastingRefreshTokenPathForUserID(kAlice, false)));
  }
  void loginAgain() {
    const size_t finished = postLoginsFinished();
    messenger().dropConnections();
    ASSERT_TRUE(waitFor([&] { return postLoginsFinished() > finished; }));
  }
  std::shared_ptr<devserver::BroadcastApi> broadcast_;
};

TEST_F(KWBroadcastHubTest, EachLoginKeepsARefreshTokenWithAWeekLeft) {
  alice_ = logIn("alice");
  ASSERT_TRUE(waitFor([&] { return stored() != nullptr; }));
  auto first = stored();
  EXPECT_EQ(first->expiryTime, platform::clock().now() + 2592000s);
  ASSERT_EQ(broadcast_->requestCount("refresh_token_get"), 1);
  // Bought with the live app's session key from the messenger.
  const auto request = broadcast_->requests().back();
  EXPECT_EQ(request["op"], "refresh_token_get");
  EXPECT_EQ(request["session_token"].get<std::string>().rfind("session-10042-", 0), 0u);

  // 8 days left: the next login sends nothing.
  advance(22 * 24h);
  loginAgain();
  runUntilIdle();
  EXPECT_EQ(broadcast_->requestCount("refresh_token_get"), 1);
  EXPECT_EQ(stored()->token, first->token);

  // 6 days left: the next login replaces it.
  advance(2 * 24h);
  loginAgain();
  ASSERT_TRUE(waitFor([&] { return stored() && stored()->token != first->token; }));
  EXPECT_EQ(broadcast_->requestCount("refresh_token_get"), 2);
  EXPECT_FALSE(stored()->shouldRefresh());

  // A refused request leaves the file as it was; the login itself goes on.
  auto kept = stored();
  advance(24 * 24h);
  broadcast_->setAnswer("refresh_token_get", 200, {{"result", "error_server"}}, 1);
  loginAgain();
  ASSERT_TRUE(waitFor([&] { return broadcast_->requestCount("refresh_token_get") == 3; }));
  runUntilIdle();
  EXPECT_EQ(stored()->token, kept->token);
  EXPECT_TRUE(alice_->manager<KWLoginManager>()->isTCPLoggedIn());
}

}  // namespace
}  // namespace tolvan
