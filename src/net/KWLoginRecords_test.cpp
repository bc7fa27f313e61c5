// The login's value records: account types, token refresh points, the
// server configurations' update keys and store, the session records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "net/KWLoginCredentials.h"
#include "net/KWLoginTimings.h"
#include "net/KWLoginToken.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "platform/testing/PlatformTest.h"
#include "protocol/MoxDataLoginTokenGetReply.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// Live and test configuration objects each have a shared instance, and the platform configuration
// has a current one, so all three outlive a test body. They are cleared after every test so that
// hosts or updates set by one case cannot decide the result of the next. The base class is torn
// down last, while the resets still run inside its environment.
class KWLoginRecordsTest : public platform::testing::PlatformTest {
 protected:
  void TearDown() override {
    KWLiveConfigObj::resetSharedInstance();
    KWTestConfigObj::resetSharedInstance();
    platform::Configuration::setCurrent(nullptr);
    PlatformTest::TearDown();
  }
};

// The table pins the boundaries between the three types. Empty input and digits with leading
// spaces count as a UID, but a single letter among the digits ("123a") makes a username. An "@"
// alone is not enough for an email: "alice@localhost", whose domain has no dot, stays a username.
// The streamed account names the failing row.
TEST_F(KWLoginRecordsTest, AccountTypeOfATypedAccount) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"", ACCOUNT_UID},
      {"12345", ACCOUNT_UID},
      {"  12345", ACCOUNT_UID},
      {"123a", ACCOUNT_USERNAME},
      {"alice", ACCOUNT_USERNAME},
      {"Alice@Example.COM", ACCOUNT_EMAIL},
      {"a.b@mail.example.org", ACCOUNT_EMAIL},
      {"alice@localhost", ACCOUNT_USERNAME},
  };
  for (const auto& [account, type] : cases) {
    EXPECT_EQ(KWLoginCredentials::accountTypeForAccount(account), type) << account;
  }
}

// The key is an optional result, so callers must test it before use. A password credential has
// none at first and yields 16 bytes once salt and verify code are set; a token credential gets
// there with the verify code alone. Token credentials, and migration credentials built from an
// empty string, carry no password hash.
TEST_F(KWLoginRecordsTest, CredentialsDeriveTheirCommandKeyAndPreLoginFields) {
  KWLoginPasswordCredentials password("secret");
  EXPECT_EQ(password.requestCommand(), 257u);
  EXPECT_FALSE(password.encryptionKey());  // no salt yet: no key from nothing
  password.setSalt("s");
  password.setVerifyCode("v");
  ASSERT_TRUE(password.encryptionKey());
  EXPECT_EQ(password.encryptionKey()->size(), 16u);
  EXPECT_EQ(password.trackingType(), "password");
  KWLoginTokenCredentials token(42, "tok");
  EXPECT_EQ(token.requestCommand(), 259u);
  EXPECT_FALSE(token.passwordHash());
  token.setVerifyCode("v");
  EXPECT_EQ(token.encryptionKey()->size(), 16u);
  KWLoginMigrationCredentials migration("");
  EXPECT_FALSE(migration.passwordHash());
  EXPECT_EQ(migration.trackingType(), "migration_v1");
}

TEST_F(KWLoginRecordsTest, TokenNeedsAnUpdateFromHalfItsLifetime) {
  const auto t0 = platform::clock().now();
  // Issued at t0 and expiring at t0 + 1000s, the token reaches half its life at 500s. The two
  // advances land on 499s and exactly 500s, so the boundary itself already counts as due.
  KWLoginToken token(1, "t", t0 + 1000s, t0, 5);
  advance(499s);
  EXPECT_FALSE(token.needsUpdate());
  advance(1s);
  EXPECT_TRUE(token.needsUpdate());
  // A reply without expiry time expires in 1970: renewed at once.
  MoxDataLoginTokenGetReply reply;
  reply.setTokenId(3);
  reply.setLoginToken("x");
  KWLoginToken fromReply(reply, 9);
  EXPECT_EQ(fromReply.expiryTime(), platform::WallTime{});
  EXPECT_TRUE(fromReply.needsUpdate());
  // The signup dictionary may carry the token id as a string: "77" is read as the number 77, while
  // uid arrives here as a plain number.
  auto signup = KWLoginToken::fromSignupDictionary(
      {{"mox_token", "s"}, {"mox_token_id", "77"}, {"mox_token_expiry_time", 1.5e9}, {"uid", 12}});
  ASSERT_TRUE(signup);
  EXPECT_EQ(signup->tokenID(), 77u);
  EXPECT_EQ(signup->userID(), 12u);
  // A token string without the other fields gives no token at all, rather than one with zeroed
  // ids.
  EXPECT_FALSE(KWLoginToken::fromSignupDictionary({{"mox_token", "s"}}));
}

// Results are in milliseconds. With the connect at 1200 and dnsAfterDelay at 1000, tcpConnect is
// 200; measured from appInitInfo at 1500 it would be negative. Each later stage counts from the
// one before it: fbLogin is 1300 - 1200 and token is 1400 - 1300. Stages whose time was not set
// report 0, but a record with no times at all gives an empty object.
TEST_F(KWLoginRecordsTest, TimingsMeasureEachStageFromItsReference) {
  KWLoginTimings t;
  const auto s = platform::clock().now();
  t.start = s;
  t.dnsAfterDelay = s + 1s;
  t.appInitInfo = s + 1500ms;
  t.tcpConnect = s + 1200ms;
  t.fbLogin = s + 1300ms;
  t.token = s + 1400ms;
  auto a = t.trackingAttribs();
  EXPECT_DOUBLE_EQ(a["tcpConnect"].get<double>(), 200.0);  // from dnsAfterDelay, the earlier
  EXPECT_EQ(a["login"], 0);
  EXPECT_EQ(a["loginPrepare"], 0);
  EXPECT_DOUBLE_EQ(a["fbLogin"].get<double>(), 100.0);
  EXPECT_DOUBLE_EQ(a["token"].get<double>(), 100.0);
  EXPECT_EQ(a["end"], 0);
  EXPECT_TRUE(KWLoginTimings().trackingAttribs().empty());
}

TEST_F(KWLoginRecordsTest, ConfigurationUpdatesTakeKnownKeysOfTheRightType) {
  auto hub = KWTestHub::create();
  auto live = KWLiveConfigObj::load(hub->managerFile());
  auto test = KWTestConfigObj::load(hub->managerFile());
  const std::string before = live->primaryTCPDomain();
  // Updates use bare property names. The key with the class prefix is ignored here, although
  // valueForProperty below takes the prefixed form. One bad entry does not reject the rest: the
  // TCP domain and the CDN map in the same dictionary still take effect.
  live->updateWithDictionary({{"primaryTCPDomain", "a.example:1"},
                              {"KWLiveConfig_primaryUDPDomain", "b.example:2"},
                              {"networkLatencyThreshold", "3"},
                              {"emoticonBasePath", "x/"},
                              {"downloadCDN", {{"VN", "http://vn.example/"}}}});
  EXPECT_EQ(live->primaryTCPDomain(), "a.example:1");
  EXPECT_NE(live->primaryUDPDomain(), "b.example:2");
  EXPECT_EQ(live->networkLatencyThreshold(), 2);  // a string is no number: skipped
  // A number past a signed 64-bit count is skipped too, never wrapped negative.
  for (const char* edge : {"18446744073709551615", "9223372036854775808", "1e300", "1.5"}) {
    live->updateWithDictionary({{"networkLatencyThreshold", nlohmann::json::parse(edge)}});
    EXPECT_EQ(live->networkLatencyThreshold(), 2) << edge;
  }
  // The live configuration does not know emoticonBasePath, so the update leaves nothing behind;
  // the test configuration accepts the same key further down.
  EXPECT_TRUE(live->valueForProperty("KWLiveConfig_emoticonBasePath").is_null());
  EXPECT_EQ(live->cdnBaseForRegion("VN"), "http://vn.example/");
  // A region missing from the downloadCDN map falls back to the default CDN.
  EXPECT_EQ(live->cdnBaseForRegion("SG"), live->defaultCDN());
  test->updateWithDictionary(
      {{"backupUDPIP", "10.0.0.1"}, {"emoticonCDNPath", "y/"}, {"emoticonBasePath", "z/"}});
  EXPECT_EQ(test->backupUDPIP(), "");
  EXPECT_EQ(test->valueForProperty("KWTestConfig_emoticonBasePath"), "z/");
  // The store keeps the update across a restart.
  hub->managerFile()->loadFromRoot(live->storeName());
  auto reread = KWLiveConfigObj::load(hub->managerFile());
  EXPECT_EQ(reread->primaryTCPDomain(), "a.example:1");
  EXPECT_EQ(reread->cdnBaseForRegion("VN"), "http://vn.example/");
}

TEST_F(KWLoginRecordsTest, ConfigurationDefaultsFollowTheDeploymentUntilUpdated) {
  auto hub = KWTestHub::create();
  // Installs a deployment whose live hosts all use the given port, which makes it visible which
  // deployment a default came from.
  auto set = [](int port) {
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(
        nlohmann::json{{"hosts",
                        {{"live",
                          {{"messengerTCP", {{"host", "127.0.0.1"}, {"port", port}}},
                           {"messengerInit", {{"host", "127.0.0.1"}, {"port", port}}}}}}}}));
  };
  set(1000);
  auto first = KWLiveConfigObj::load(hub->managerFile());
  EXPECT_EQ(first->primaryTCPDomain(), "127.0.0.1:1000");
  // Only this one property is updated, so only it may stop following the deployment.
  first->updateWithDictionary({{"initTCPDomain", "init.example:5"}});
  set(2000);
  // Loading again from the same manager file under port 2000 moves primaryTCPDomain along, while
  // initTCPDomain keeps its updated value. Were defaults saved together with the update, the first
  // would still show port 1000.
  auto second = KWLiveConfigObj::load(hub->managerFile());
  EXPECT_EQ(second->primaryTCPDomain(), "127.0.0.1:2000");
  EXPECT_EQ(second->initTCPDomain(), "init.example:5");
}

TEST_F(KWLoginRecordsTest, SessionRecordsRoundTripThroughTheirStore) {
  auto hub = KWTestHub::create();
  auto& fm = *hub->managerFile();
  // An empty store reads as null, not as a default session.
  EXPECT_EQ(KWSession::sessionFromKMStoreWithFileManager(fm), nullptr);
  KWSessionUser(42).saveToKMStoreWithFileManager(fm);
  // The cast checks that loading restores the concrete type, since the loader hands back the base
  // type and the user id is reached through KWSessionUser.
  auto loaded = std::dynamic_pointer_cast<KWSessionUser>(KWSession::sessionFromKMStoreWithFileManager(fm));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->userId(), 42u);
  // The guest goes to the second store while user 42 is still in the first. Reading back a guest
  // that is not a KWSessionUser shows that the two stores do not mix.
  KWSession(KWSessionTypeGuest).saveToTarpoUIStoreWithFileManager(fm);
  auto guest = KWSession::sessionFromTarpoUIStoreWithFileManager(fm);
  ASSERT_TRUE(guest);
  EXPECT_EQ(guest->type(), KWSessionTypeGuest);
  EXPECT_FALSE(std::dynamic_pointer_cast<KWSessionUser>(guest));
}

}  // namespace
}  // namespace tolvan
