// The push token through the app's hub against the devserver, which keeps
// each account's tokens: asked for at launch from the notification centre
// stand-in, registered after every login, withdrawn at logout; the user's
// answer to the permission request decides what the alert and sound
// queries report.

#include <gtest/gtest.h>

#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "net/KWAppManager.h"
#include "notifications/KWAPNManager.h"
#include "platform/notifications/StandInNotificationCenter.h"

namespace tolvan::testing {
namespace {

using platform::notifications::NotificationCenter;
using platform::notifications::StandInNotificationCenter;

// Tests here install their centre before they create a hub or log in, because the hub asks for
// permission and a token as it starts.
class KWPushTokenHubTest : public KWTwoAccountHubTest {
 protected:
  void TearDown() override {
    KWTwoAccountHubTest::TearDown();
    // The shared centre is process-wide, so leaving it set would carry this test's permission and
    // token into the next one.
    NotificationCenter::setShared(nullptr);
  }
  // Centres installed within one test use the same token file, so a later centre can take up the
  // token of an earlier one.
  std::shared_ptr<StandInNotificationCenter> installCenter(bool granted) {
    auto center = std::make_shared<StandInNotificationCenter>(StandInNotificationCenter::Options{
        .permissionGranted = granted, .tokenFile = tempDir() / "push-token"});
    NotificationCenter::setShared(center);
    return center;
  }
  std::vector<devserver::UserDirectory::PushToken> tokens() { return directory_.account(kAlice).pushTokens; }
  // Takes the query's first value; a query that ends without one counts as false.
  static bool answer(const rx::Signal<bool>& query) {
    auto r = rx::testing::wait(query);
    return !r.values.empty() && r.values.front();
  }
};

TEST_F(KWPushTokenHubTest, TheDevicesTokenIsRegisteredAfterEveryLoginAndWithdrawnAtLogout) {
  auto center = installCenter(true);
  center->setToken({0xab, 0xcd, 0xef});
  alice_ = logIn("alice");
  EXPECT_EQ(center->authorizationRequests(), 1);
  ASSERT_TRUE(waitFor([&] { return tokens().size() == 1; }));
  const auto token = tokens().front();
  // The server holds the three raw bytes, not their hex text.
  EXPECT_EQ(token.token, std::string("\xab\xcd\xef"));
  EXPECT_EQ(token.deviceID, alice_->manager<KWAppManager>()->uniqueDeviceToken());
  EXPECT_EQ(token.tokenType, 4097u);
  EXPECT_FALSE(token.language.empty());

  // Every reconnection registers it again.
  const size_t before = received(365);
  // The token is already stored, so its presence could not show a second registration; the count
  // of command 365 can.
  messenger().dropConnections();
  ASSERT_TRUE(waitFor([&] { return received(365) == before + 1; }));
  EXPECT_EQ(tokens().size(), 1u);

  // Marks where the logout's commands begin. Without it the search below would find the 365 sent
  // at login and the order check would prove nothing.
  const size_t sent = messenger().receivedCommands().size();
  alice_->manager<KWLoginManager>()->logout();
  ASSERT_TRUE(waitFor([&] { return tokens().empty(); }));
  // Withdrawn before the session ends.
  std::vector<uint32_t> tail;
  // Each poll rebuilds the tail from a fresh copy, so iterators into it are taken only after the
  // wait has ended.
  ASSERT_TRUE(waitFor([&] {
    const auto all = messenger().receivedCommands();
    tail.assign(all.begin() + static_cast<std::ptrdiff_t>(sent), all.end());
    return std::find(tail.begin(), tail.end(), 271u) != tail.end();
  }));
  const auto withdrawn = std::find(tail.begin(), tail.end(), 365u);
  ASSERT_NE(withdrawn, tail.end());
  EXPECT_LT(withdrawn, std::find(tail.begin(), tail.end(), 271u));
}

TEST_F(KWPushTokenHubTest, ARefusedPermissionTurnsAlertsAndSoundsOffButTheTokenStillRegisters) {
  // The hub is made anew in each pass, after its centre. The last pass leaves a granting centre
  // installed, which the first hub below uses.
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted);
    installCenter(granted);
    auto hub = KWClientStream::create();
    // The token is awaited in the refused pass too: permission decides the alert and sound
    // answers, not whether a token arrives.
    ASSERT_TRUE(waitFor([&] { return !hub->manager<KWAPNManager>()->pushToken().empty(); }));
    EXPECT_EQ(answer(hub->manager<KWAPNManager>()->hasEnabledPushNotificationAlert()), granted);
    EXPECT_EQ(answer(hub->manager<KWAPNManager>()->hasEnabledPushNotificationSound()), granted);
    EXPECT_EQ(KWAPNManager::hasEnabledLocalNotifications(), granted);
  }
  // The same device keeps its token from one launch to the next.
  auto first = KWClientStream::create();
  ASSERT_TRUE(waitFor([&] { return !first->manager<KWAPNManager>()->pushToken().empty(); }));
  // A new centre object with no token set by hand, so an equal token has to come through the
  // shared file.
  installCenter(true);
  auto second = KWClientStream::create();
  ASSERT_TRUE(waitFor([&] { return !second->manager<KWAPNManager>()->pushToken().empty(); }));
  EXPECT_EQ(first->manager<KWAPNManager>()->pushToken(), second->manager<KWAPNManager>()->pushToken());
}

TEST_F(KWPushTokenHubTest, WithoutAPushServiceNothingIsRegistered) {
  NotificationCenter::setShared(nullptr);
  alice_ = logIn("alice");
  // An absence cannot be waited for; this log line shows that the attempt was made and failed, so
  // the zero counts below mean something.
  EXPECT_TRUE(waitFor([&] { return log_.contains("Unable to register remote notification:"); }));
  EXPECT_EQ(received(365), 0u);
  EXPECT_TRUE(tokens().empty());
}

}  // namespace
}  // namespace tolvan::testing
