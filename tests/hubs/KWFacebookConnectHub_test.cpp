// The Facebook login manager through the hub the app makes, against the
// devserver and the login kit's stand-in: login statuses, connect and its
// conflicts, disconnect, and the kit's token kept sealed; and its profiles
// from the devserver's Graph stand-in: "me" fetched once and then served
// from the five-minute cache (kept in the user's cache file), a stale
// profile when the service fails, another user's profile never taken for
// "me", the token check's fresh "me" and its red dot, and the token kept out
// of addresses and logs.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "account/facebook/KWFBErrors.h"
#include "account/facebook/KWFBInfoMe.h"
#include "account/facebook/KWFBInfoUser.h"
#include "account/facebook/KWFBLoginManager.h"
#include "devserver/FacebookGraph.h"
#include "devserver/Messenger.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/MoxTCPError.h"
#include "notifications/KWRedDotManager.h"
#include "platform/facebook/FBGraphRequest.h"
#include "platform/facebook/FBLoginKit.h"
#include "platform/foundation/AppPaths.h"
#include "rx/SignalTesting.h"
#include "store/KWUserVM.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::facebook::FBLoginKit;

constexpr const char* kNewFacebookIdentity = "devserver-fb-new-identity";
constexpr const char* kTakenIdentity = "devserver-fb-test-token";

class KWFacebookConnectHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    FBLoginKit::shared().logOut();
    alice_ = logIn("alice");
  }
  void TearDown() override {
    FBLoginKit::shared().setDialog({});
    FBLoginKit::shared().logOut();
    alice_.reset();
    KWTwoAccountHubTest::TearDown();
  }
  KWFBLoginManager& facebook() { return *alice_->manager<KWFBLoginManager>(); }
  static void answer(const std::string& token, const std::string& user) {
    FBLoginKit::shared().setDialog(FBLoginKit::identityDialog(token, user, std::chrono::hours(24)));
  }
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  bool connectedFlag() { return alice_->currentUserVM() && alice_->currentUserVM()->isFacebookConnected; }
};

TEST_F(KWFacebookConnectHubTest, ConnectingANewIdentityLinksItOnTheServerAndMarksTheAccount) {
  answer(kNewFacebookIdentity, "2001");
  auto status = rx::testing::wait(facebook().login(), 10s);
  ASSERT_EQ(status.values, std::vector<std::int64_t>{kKWFBLoginNewUser});
  // A still valid token needs no second dialog; the account is connected (464).
  FBLoginKit::shared().setDialog(FBLoginKit::refusalDialog());
  auto r = rx::testing::wait(facebook().loginAndConnect(), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(received(kCmdFbConnect), 1u);
  EXPECT_EQ(received(kCmdFbTokenUpdate), 0u);
  EXPECT_EQ(messenger().facebookAccountOf(kNewFacebookIdentity), std::optional<std::uint64_t>(kAlice));
  EXPECT_TRUE(waitFor([&] { return connectedFlag(); }));
}

TEST_F(KWFacebookConnectHubTest, CancelRefusalMismatchAndConflictsEndInTheirErrors) {
  FBLoginKit::shared().setDialog(FBLoginKit::cancelDialog());
  auto cancelled = rx::testing::wait(facebook().loginAndConnect(), 10s);
  ASSERT_TRUE(cancelled.error);
  EXPECT_TRUE(fb_isLoginCancelledError(*cancelled.error));

  FBLoginKit::shared().setDialog(FBLoginKit::refusalDialog());
  auto refused = rx::testing::wait(facebook().login(), 10s);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->domain(), platform::facebook::kFBLoginErrorDomain);

  facebook().setCurrentFBUserID(std::string("2001"));
  answer(kNewFacebookIdentity, "2002");
  auto mismatched = rx::testing::wait(facebook().login(), 10s);
  ASSERT_TRUE(mismatched.error);
  EXPECT_TRUE(fb_isLoginMistmatchedError(*mismatched.error));
  EXPECT_EQ(received(kCmdFbConnect), 0u);

  // The identity is another account's (167); then the account already has
  // one (166). Neither changes the account's flag.
  FBLoginKit::shared().logOut();
  facebook().setCurrentFBUserID(std::nullopt);
  answer(kTakenIdentity, "1000");
  auto taken = rx::testing::wait(facebook().loginAndConnect(), 20s);
  ASSERT_TRUE(taken.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*taken.error, 167));
  messenger().addFacebookToken("fb-alice-old", kAlice);
  FBLoginKit::shared().logOut();
  answer(kNewFacebookIdentity, "2001");
  auto second = rx::testing::wait(facebook().loginAndConnect(), 20s);
  ASSERT_TRUE(second.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*second.error, 166));
  EXPECT_FALSE(connectedFlag());
}

TEST_F(KWFacebookConnectHubTest, ARefusedDisconnectKeepsFlagAndTokenAndADoneOneDropsBoth) {
  answer(kNewFacebookIdentity, "2001");
  ASSERT_FALSE(rx::testing::wait(facebook().loginAndConnect(), 20s).error);
  ASSERT_TRUE(waitFor([&] { return connectedFlag(); }));

  messenger().setErrorResult(kCmdFbDisconnect, 170);
  auto refused = rx::testing::wait(facebook().disconnectFB(), 20s);
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*refused.error, 170));
  EXPECT_TRUE(connectedFlag());
  EXPECT_TRUE(facebook().hasToken());

  messenger().setErrorResult(kCmdFbDisconnect, std::nullopt);
  ASSERT_FALSE(rx::testing::wait(facebook().disconnectFB(), 20s).error);
  EXPECT_TRUE(waitFor([&] { return !connectedFlag(); }));
  EXPECT_FALSE(facebook().hasToken());
  EXPECT_EQ(messenger().facebookAccountOf(kNewFacebookIdentity), std::optional<std::uint64_t>(0));
}

TEST_F(KWFacebookConnectHubTest, TheKitsTokenIsSealedOnDiskAndAUserLogoutDropsIt) {
  answer(kNewFacebookIdentity, "2001");
  ASSERT_FALSE(rx::testing::wait(facebook().login(), 10s).error);
  ASSERT_EQ(facebook().token(), std::optional<std::string>(kNewFacebookIdentity));
  // No file under the data root holds the token's text.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::appPaths().root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(kNewFacebookIdentity), std::string::npos) << entry.path();
  }
  // A null token is refused and changes nothing.
  auto nothing = rx::testing::wait(facebook().setUpWithToken(std::nullopt, false), 5s);
  EXPECT_TRUE(nothing.error);
  EXPECT_TRUE(facebook().hasToken());

  facebook().willLogout();
  EXPECT_FALSE(facebook().hasToken());
}

// The profiles side: tokens put in place directly, the Graph stand-in's
// "me" requests counted.
class KWFacebookGraphHubTest : public KWFacebookConnectHubTest {
 protected:
  static void useToken(const std::string& token, const std::string& user, platform::Duration validFor = 24h) {
    KWFBAccessToken t;
    t.tokenString = token;
    t.userID = user;
    t.expirationDate =
        std::chrono::time_point_cast<platform::WallTime::duration>(platform::clock().now() + validFor);
    KWFBLoginManager::setCurrentAccessToken(t);
  }
  size_t meRequests() { return server().requestLog().count("GET", "/me"); }
  // The cached profile under `id`, dated as if stored six minutes ago.
  void age(const std::string& id) {
    auto& map = facebook().fbInfoMemoryCache();
    ASSERT_TRUE(map.count(id));
    map[id]->setLastUpdated(platform::clock().now() - 6min);
  }
};

TEST_F(KWFacebookGraphHubTest, MeIsFetchedOnceThenServedFromTheCacheThatOutlivesTheSession) {
  auto none = rx::testing::wait(facebook().requestMe(), 10s);
  ASSERT_TRUE(none.error);
  EXPECT_TRUE(none.error->is(kFBConnectErrorDomain, 1));

  useToken(kNewFacebookIdentity, "2001");
  auto first = rx::testing::wait(facebook().requestMe(), 20s);
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(first.values[0]->name(), std::optional<std::string>("Avery Lindqvist"));
  EXPECT_EQ(first.values[0]->fbID(), std::optional<std::string>("2001"));
  EXPECT_EQ(meRequests(), 1u);
  auto again = rx::testing::wait(facebook().requestMe(), 20s);
  ASSERT_EQ(again.values.size(), 1u);
  EXPECT_EQ(again.values[0], first.values[0]);
  EXPECT_EQ(meRequests(), 1u);
  age("2001");
  ASSERT_FALSE(rx::testing::wait(facebook().requestMe(), 20s).error);
  EXPECT_EQ(meRequests(), 2u);

  // The token went as the protocol has it, in the Authorization header only.
  auto asked = server().requestLog().last("GET", "/me");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->header("Authorization"),
            std::optional<std::string>(std::string("Bearer ") + kNewFacebookIdentity));
  EXPECT_EQ(asked->target.find(kNewFacebookIdentity), std::string::npos);
  EXPECT_EQ(asked->queryParams()["fields"], "id,name,picture");
  for (const auto& line : log_.lines())
    EXPECT_EQ(line.text.find(kNewFacebookIdentity), std::string::npos) << line.text;

  // A later session of the account reads the profile from the cache file.
  auto files = alice_->managerFile();
  ASSERT_TRUE(waitFor([&] { return files->fileExistsInUserCache(KWFBLoginManager::kFBInfoCacheFile); }));
  (void)files->loadFromUserCache(KWFBLoginManager::kFBInfoCacheFile);  // the write has landed
  alice_.reset();
  alice_ = logIn("alice");
  auto& reloaded = facebook().fbInfoMemoryCache();
  ASSERT_TRUE(reloaded.count("2001"));
  EXPECT_TRUE(std::dynamic_pointer_cast<KWFBInfoMe>(reloaded["2001"]));
  ASSERT_FALSE(rx::testing::wait(facebook().requestMe(), 20s).error);
  EXPECT_EQ(meRequests(), 2u);
}

TEST_F(KWFacebookGraphHubTest, AFailingServiceGivesTheStaleProfileOnlyWhereTheCacheMayAnswer) {
  useToken(kNewFacebookIdentity, "2001");
  ASSERT_FALSE(rx::testing::wait(facebook().requestMe(), 20s).error);
  age("2001");
  server().faults().set("GET", "/me", devserver::Fault::withStatus(500));
  auto stale = rx::testing::wait(facebook().requestMe(), 20s);
  ASSERT_FALSE(stale.error) << stale.error->describe();
  ASSERT_EQ(stale.values.size(), 1u);
  EXPECT_EQ(stale.values[0]->name(), std::optional<std::string>("Avery Lindqvist"));
  auto uncached = rx::testing::wait(facebook().requestMeIgnoringCache(), 20s);
  ASSERT_TRUE(uncached.error);
  EXPECT_EQ(uncached.error->domain(), platform::facebook::kFBGraphErrorDomain);
  EXPECT_EQ(uncached.error->userInfo().value("statusCode", 0), 500);
  // A reply that cannot be read is the service's failure too.
  server().faults().set("GET", "/me", devserver::Fault::malformed());
  auto unreadable = rx::testing::wait(facebook().requestMeIgnoringCache(), 20s);
  ASSERT_TRUE(unreadable.error);
  EXPECT_EQ(unreadable.error->code(), platform::facebook::kFBGraphErrorUnreadableReply);
}

TEST_F(KWFacebookGraphHubTest, AnotherUsersProfileIsCachedApartAndNeverAnswersMe) {
  useToken(kNewFacebookIdentity, "2001");
  auto other = rx::testing::wait(facebook().requestInfoForUser("1000"), 20s);
  ASSERT_FALSE(other.error) << other.error->describe();
  EXPECT_EQ(other.values.at(0)->name(), std::optional<std::string>("Sam Okafor"));
  EXPECT_EQ(server().requestLog().last("GET", "/1000")->queryParams()["fields"], "id,name");
  // The user's own id fetched as another user's: "me" still asks the service.
  auto own = rx::testing::wait(facebook().requestInfoForUser("2001"), 20s);
  ASSERT_FALSE(own.error);
  EXPECT_FALSE(std::dynamic_pointer_cast<KWFBInfoMe>(own.values.at(0)));
  ASSERT_FALSE(rx::testing::wait(facebook().requestMe(), 20s).error);
  EXPECT_EQ(meRequests(), 1u);
  // The "me" profile counts as the user's for another user's request.
  const size_t asked = server().requestLog().count("GET", "/2001");
  ASSERT_FALSE(rx::testing::wait(facebook().requestInfoForUser("2001"), 20s).error);
  EXPECT_EQ(server().requestLog().count("GET", "/2001"), asked);
  // A profile without an id is not stored.
  const auto before = facebook().fbInfoMemoryCache().size();
  facebook().cacheFBInfo(std::make_shared<KWFBInfoUser>());
  EXPECT_EQ(facebook().fbInfoMemoryCache().size(), before);
  // An unknown user, nothing cached: the service's refusal; an id that
  // would climb out of the service is not sent at all.
  EXPECT_TRUE(rx::testing::wait(facebook().requestInfoForUser("4040"), 20s).error);
  const size_t sent = server().requestLog().size();
  auto climbing = rx::testing::wait(facebook().requestInfoForUser("../me"), 20s);
  ASSERT_TRUE(climbing.error);
  EXPECT_EQ(climbing.error->code(), platform::facebook::kFBGraphErrorCannotSend);
  EXPECT_EQ(server().requestLog().size(), sent);
}

TEST_F(KWFacebookGraphHubTest, TheTokenCheckAsksAFreshMeAndMarksTheRedDotWhenAsked) {
  auto dots = alice_->manager<KWRedDotManager>();
  const std::string dot = KWFBLoginManager::fbTokenRefreshRedDotID();
  struct Case {
    std::string name;
    std::function<void()> arrange;
    bool valid;
    size_t meAsked;
  };
  const Case cases[] = {
      {"no token", [] { KWFBLoginManager::setCurrentAccessToken(std::nullopt); }, false, 0},
      {"expired", [] { useToken(kNewFacebookIdentity, "2001", -1s); }, false, 0},
      {"working", [] { useToken(kNewFacebookIdentity, "2001"); }, true, 1},
      {"refused by the service", [] { useToken("devserver-fb-unknown-token", "2002"); }, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    dots->clearRedDotWithId(dot, false);
    advance(1s);  // a new red dot is newer than the clearing
    const size_t asked = meRequests();
    auto quiet = rx::testing::wait(facebook().checkAccessTokenIsValidAddingRedDot(false), 20s);
    ASSERT_FALSE(quiet.error);
    EXPECT_EQ(quiet.values, std::vector<bool>{c.valid});
    EXPECT_FALSE(dots->shouldShowRedDotWithId(dot));
    auto marked = rx::testing::wait(facebook().checkAccessTokenIsValidAddingRedDot(true), 20s);
    EXPECT_EQ(marked.values, std::vector<bool>{c.valid});
    EXPECT_EQ(dots->shouldShowRedDotWithId(dot), !c.valid);
    EXPECT_EQ(meRequests() - asked, 2 * c.meAsked);
  }
  EXPECT_EQ(facebook().currentFBUserID(), std::optional<std::string>("2002"));
}

}  // namespace
}  // namespace tolvan
