// Authorisation of another app through the hub the app makes, against the
// devserver: which URLs are taken, which requests are refused, the code
// answered to the caller's scheme, the redirect the server accepted, the
// cancel answer and the payment service's token.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/authorize/KWAuthorizeManager.h"
#include "devserver/Messenger.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWAuthorizeParams.h"
#include "net/MoxTCPError.h"
#include "platform/ui/Application.h"
#include "protocol/MoxDataAppOauthLoginReply.h"
#include "protocol/MoxDataAppOauthLoginRequest.h"
#include "rx/SignalTesting.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

// The command whose devserver handler answerWith replaces to control the server's side of an
// authorisation.
constexpr uint32_t kCmdAppOauthLoginTest = 439;

// Runs alice's hub with a recording URL opener in place of the application's own. The tests drive
// manager(), then read the outcome from pending() for a queued request and from openedURLs for
// what the calling app was told.
class KWAuthorizeHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    // Both schemes are openable, and the second begins with the first. A redirect to game10011 is
    // therefore refused for not matching the request, not because no app could take it.
    opener_->openableSchemes = {"game1001", "game10011"};
    platform::ui::Application::shared().setURLOpener(opener_);
    alice_ = logIn("alice");
  }
  void TearDown() override {
    // The application object is shared by the whole process, so the recorder has to be taken out
    // before the next test. The hub is then released ahead of the base's own teardown.
    platform::ui::Application::shared().setURLOpener(nullptr);
    alice_.reset();
    KWTwoAccountHubTest::TearDown();
  }
  KWAuthorizeManager& manager() { return *alice_->manager<KWAuthorizeManager>(); }
  // Null when no request is queued, whether it was refused, finished or cancelled.
  std::shared_ptr<const KWAuthorizeParams> pending() {
    return alice_->manager<KWUIManager>()->authorizeParams();
  }
  // The redirect is a bare scheme such as "game1001", without "://"; the server's accepted
  // redirect in answerWith does carry the "://".
  static std::shared_ptr<KWAuthorizeParams> request(std::string redirect,
                                                    std::uint32_t type = kOauthResponseCode) {
    auto p = std::make_shared<KWAuthorizeParams>();
    p->appID = "1001";
    p->redirectURI = std::move(redirect);
    p->responseType = type;
    return p;
  }
  // The server answers 439 with `redirect` as its accepted redirect and `code`.
  void answerWith(std::string redirect, std::string code) {
    // The handler runs later, when the packet arrives, so it captures both strings by value. It
    // stays in place until the next answerWith call sets another.
    messenger().setHandler(
        kCmdAppOauthLoginTest,
        [redirect, code](const devserver::Messenger::Request&) -> std::optional<devserver::Messenger::Reply> {
          MoxDataAppOauthLoginReply reply;
          reply.setRedirectUri(redirect);
          reply.setResponseData(code);
          reply.setOpenId("open-1");
          auto data = reply.convertToData();
          // Built from the iterators and not from a C string, because serialised protobuf data may
          // contain zero bytes.
          return devserver::Messenger::Reply{0, std::string(data.begin(), data.end())};
        });
  }
  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
};

TEST_F(KWAuthorizeHubTest, OnlyOurSchemesWithTheExactHostAreTakenAndOnlyRegisteredBareRedirectsQueued) {
  // handled is what the manager returns for the URL, queued is whether a request is pending
  // afterwards. A URL can be handled and still not queued, which is how a refusal looks.
  struct Case {
    std::string url;
    bool handled;
    bool queued;
  };
  const std::vector<Case> cases = {
      {"tolvan://authorize?appID=1001&redirect_uri=game1001&version=1&permissions=basic", true, true},
      {"zub://authorize?appID=1001&redirect_uri=game1001", true, true},
      {"tolvan://AUTHORIZE?appID=1001&redirect_uri=game1001", false, false},
      {"other://authorize?appID=1001&redirect_uri=game1001", false, false},
      // Taken, but refused: no redirect, an address instead of a scheme, a
      // scheme no installed app registered.
      {"tolvan://authorize?appID=1001", true, false},
      {"tolvan://authorize?appID=1001&redirect_uri=game1001%3A%2F%2Fsteal", true, false},
      {"tolvan://authorize?appID=1001&redirect_uri=https%3A%2F%2Fevil.test", true, false},
      {"tolvan://authorize?appID=1001&redirect_uri=unknownapp", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Without this, a request queued by an earlier case would still be pending and make a refused
    // one look queued.
    alice_->manager<KWUIManager>()->clearAuthorization();
    EXPECT_EQ(manager().appLaunchHandleAppOpenURL(c.url), std::optional<bool>(c.handled));
    EXPECT_EQ(pending() != nullptr, c.queued);
  }
  // Decoded values; a piece with two "=" is dropped; the later key wins.
  ASSERT_TRUE(manager().appLaunchHandleAppOpenURL(
      "tolvan://authorize?appID=1001&appID=1002&redirect_uri=game1001&permissions=a%20b&version=1=2"));
  ASSERT_TRUE(pending());
  EXPECT_EQ(pending()->appID, "1002");
  EXPECT_EQ(pending()->permissions, "a b");
  EXPECT_FALSE(pending()->version);
}

TEST_F(KWAuthorizeHubTest, AGrantOpensTheCallerWithTheCodeAndARefusedOneWithUserCancelled) {
  auto r = rx::testing::wait(manager().authorizeWithParams(request("game1001")), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();
  // The signal may end before the URL is opened, so the opening is waited for separately.
  ASSERT_TRUE(waitFor([&] { return !opener_->openedURLs.empty(); }));
  const std::string opened = opener_->openedURLs.back();
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(opened.rfind("game1001://authorize?", 0), 0u) << opened;
  EXPECT_NE(opened.find("code=devserver-auth-code"), std::string::npos) << opened;
  // The version sent back is the hub's build version; request() sets none of its own.
  EXPECT_NE(opened.find("version=" + std::to_string(alice_->buildVersion())), std::string::npos) << opened;

  manager().redirectToAppWithAuthError(*request("game1001"));
  // Waits for the second URL, since back() would otherwise still give the grant's.
  ASSERT_TRUE(waitFor([&] { return opener_->openedURLs.size() == 2; }));
  EXPECT_EQ(opener_->openedURLs.back(), "game1001://authorize?error=user_cancelled");
}

TEST_F(KWAuthorizeHubTest, ARequestAnsweredEitherWayIsNoLongerPending) {
  const std::string url = "tolvan://authorize?appID=1001&redirect_uri=game1001";
  // Granted: the consent screen finishes the request.
  ASSERT_EQ(manager().appLaunchHandleAppOpenURL(url), std::optional<bool>(true));
  ASSERT_TRUE(pending());
  manager().finishAuthorization();
  EXPECT_FALSE(pending());
  // Cancelled: the caller hears so and the request goes too.
  ASSERT_EQ(manager().appLaunchHandleAppOpenURL(url), std::optional<bool>(true));
  ASSERT_TRUE(pending());
  // One call does both halves of a cancel: it drops the pending request and opens the caller's
  // scheme with the error. The URL is read right after, with no wait.
  alice_->manager<KWUIManager>()->clearAuthorizationUserCancel();
  EXPECT_FALSE(pending());
  EXPECT_EQ(opener_->openedURLs.back(), "game1001://authorize?error=user_cancelled");
}

TEST_F(KWAuthorizeHubTest, TheServersRedirectMustBeExactlyTheRequestsSchemeAndTheCodeIsEscaped) {
  // A longer scheme that merely begins with the request's is another app.
  for (const std::string redirect : {"game10011://", "game1001://x", ""}) {
    SCOPED_TRACE(redirect);
    answerWith(redirect, "c");
    auto r = rx::testing::wait(manager().authorizeWithParams(request("game1001")), 20s);
    ASSERT_TRUE(r.error);
    // The server granted each of these requests, so the error comes from the manager's own check
    // of the reply.
    EXPECT_TRUE(r.error->is(kKWAuthorizeReplyErrorDomain, kKWAuthorizeRedirectMismatch));
  }
  // An opening could trail the signal, so pending work is drained before concluding that no app
  // was opened.
  runUntilIdle();
  EXPECT_TRUE(opener_->openedURLs.empty());

  // A code with the query's own signs stays one value.
  answerWith("game1001://", "a&error=x");
  auto ok = rx::testing::wait(manager().authorizeWithParams(request("game1001")), 20s);
  ASSERT_FALSE(ok.error);
  ASSERT_TRUE(waitFor([&] { return !opener_->openedURLs.empty(); }));
  // "&" becomes %26 and "=" becomes %3D. Unescaped, "a&error=x" would reach the caller as the code
  // "a" plus a separate error parameter.
  EXPECT_NE(opener_->openedURLs.back().find("code=a%26error%3Dx"), std::string::npos)
      << opener_->openedURLs.back();
}

TEST_F(KWAuthorizeHubTest, ThePaymentServiceGetsATokenAndAnOfflineRequestFailsAtOnce) {
  // The scheme "payments" is not among the openable ones, yet the request succeeds: this call
  // hands the reply back as the signal's value, and the token is read from there.
  auto r =
      rx::testing::wait(manager().requestAuthorizeWithParams(request("payments", kOauthResponseToken)), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();
  ASSERT_EQ(r.values.size(), 1u);
  ASSERT_TRUE(r.values[0]);
  EXPECT_EQ(r.values[0]->responseData(), "devserver-auth-token");
  EXPECT_EQ(r.values[0]->openId(), "devserver-open-id");

  auto bad = request("game1001");
  // An app ID that is not a number ends in an error even though the redirect is a good one.
  bad->appID = "abc";
  auto refused = rx::testing::wait(manager().requestAuthorizeWithParams(bad), 20s);
  EXPECT_TRUE(refused.error);

  messenger().setUnreachable(true);
  // The login manager has to notice the loss first; until then the request could still go out on a
  // connection believed to be up.
  ASSERT_TRUE(waitFor([&] { return !alice_->manager<KWLoginManager>()->isTCPLoggedIn(); }));
  // The limit is 5 seconds where the others have 20, as the failure should not wait for a reply to
  // time out.
  auto offline = rx::testing::wait(manager().authorizeWithParams(request("game1001")), 5s);
  ASSERT_TRUE(offline.error);
  EXPECT_TRUE(isTCPDisconnectedError(*offline.error)) << offline.error->describe();
  // Restores the connection before teardown, which still has a logged-in account to release.
  messenger().setUnreachable(false);
}

}  // namespace
}  // namespace tolvan
