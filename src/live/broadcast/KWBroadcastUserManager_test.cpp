// The streamer's cached live account: fresh for 300 s, served stale when a
// fetch fails or whatever its age through currentUser, and the key per user
// and environment.
#include <gtest/gtest.h>

#include "live/broadcast/KWBroadcastTestFixture.h"
#include "live/broadcast/KWBroadcastUserManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class KWBroadcastUserManagerTest : public testing::KWBroadcastTest {
 protected:
  std::unique_ptr<KWBroadcastUserManager> makeUsers() {
    return std::make_unique<KWBroadcastUserManager>(hub_, hub_->managerFile(), makeLogin(),
                                                    [this] { return useTestServers_; });
  }
};

TEST_F(KWBroadcastUserManagerTest, TheAccountIsCachedFiveMinutesAndServedStaleOnFailure) {
  storeSessionToken(kKey);
  storeRefreshToken(20 * 24h);
  auto users = makeUsers();
  EXPECT_EQ(users->userInfoCacheOpts().key, "42_0");
  EXPECT_FALSE(users->currentUser());

  auto user = value(users->requestUserInfoIfNeeded());
  EXPECT_EQ(user.userID, 42u);
  const int fetches = api_->requestCount("account_info_get");
  advance(299s);
  (void)value(users->requestUserInfoIfNeeded());
  EXPECT_EQ(api_->requestCount("account_info_get"), fetches);

  // Older than 300 s: currentUser still has it, a request fetches anew.
  advance(1s);
  ASSERT_TRUE(users->currentUser());
  EXPECT_EQ(users->currentUser()->userID, 42u);
  (void)value(users->requestUserInfoIfNeeded());
  EXPECT_EQ(api_->requestCount("account_info_get"), fetches + 1);

  // A failing fetch serves the stale account.
  advance(301s);
  api_->setAnswer("account_info_get", 500, nullptr, 1);
  EXPECT_EQ(value(users->requestUserInfoIfNeeded()).userID, 42u);

  // The test servers keep their own entry.
  useTestServers_ = true;
  EXPECT_EQ(users->userInfoCacheOpts().key, "42_1");
  EXPECT_FALSE(users->currentUser());
}

TEST_F(KWBroadcastUserManagerTest, WithoutABroadcastSessionTheRequestFailsWithWrongSession) {
  signIn(kStreamer);
  auto users = makeUsers();
  EXPECT_EQ(failure(users->requestUserInfoIfNeeded()), KWErrorUtility::wrongSessionError());
}

}  // namespace
}  // namespace tolvan
