// The Facebook login manager's profiles through the hub the app makes,
// against the devserver's Graph stand-in: "me" fetched once and then served
// from the five-minute cache (kept in the user's cache file), a stale
// profile when the service fails, another user's profile never taken for
// "me", the token check's fresh "me" and its red dot, and the token kept out
// of addresses and logs.
#include <gtest/gtest.h>

#include "account/facebook/KWFBErrors.h"
#include "account/facebook/KWFBInfoMe.h"
#include "account/facebook/KWFBInfoUser.h"
#include "account/facebook/KWFBLoginManager.h"
#include "app/KWTwoAccountHubTestFixture.h"
#include "app/core/KWClientStream.h"
#include "devserver/FacebookGraph.h"
#include "notifications/KWRedDotManager.h"
#include "platform/facebook/FBGraphRequest.h"
#include "platform/facebook/FBLoginKit.h"
#include "rx/SignalTesting.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::facebook::FBLoginKit;

constexpr const char* kGraphToken = "devserver-fb-new-identity";

class KWFacebookGraphHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    FBLoginKit::shared().logOut();
    alice_ = logIn("alice");
  }
  void TearDown() override {
    FBLoginKit::shared().logOut();
    alice_.reset();
    KWTwoAccountHubTest::TearDown();
  }
  KWFBLoginManager& facebook() { return *alice_->managerFBLogin(); }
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

  useToken(kGraphToken, "2001");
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
  EXPECT_EQ(asked->header("Authorization"), std::optional<std::string>(std::string("Bearer ") + kGraphToken));
  EXPECT_EQ(asked->target.find(kGraphToken), std::string::npos);
  EXPECT_EQ(asked->queryParams()["fields"], "id,name,picture");
  for (const auto& line : log_.lines())
    EXPECT_EQ(line.text.find(kGraphToken), std::string::npos) << line.text;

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
  useToken(kGraphToken, "2001");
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
  useToken(kGraphToken, "2001");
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
  // An unknown user, nothing cached: the service's refusal.
  EXPECT_TRUE(rx::testing::wait(facebook().requestInfoForUser("4040"), 20s).error);
}

TEST_F(KWFacebookGraphHubTest, TheTokenCheckAsksAFreshMeAndMarksTheRedDotWhenAsked) {
  auto dots = alice_->managerRedDot();
  const std::string dot = KWFBLoginManager::fbTokenRefreshRedDotID();
  struct Case {
    std::string name;
    std::function<void()> arrange;
    bool valid;
    size_t meAsked;
  };
  const Case cases[] = {
      {"no token", [] { KWFBLoginManager::setCurrentAccessToken(std::nullopt); }, false, 0},
      {"expired", [] { useToken(kGraphToken, "2001", -1s); }, false, 0},
      {"working", [] { useToken(kGraphToken, "2001"); }, true, 1},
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
