// The Facebook login manager through the hub the app makes, against the
// devserver and the login kit's stand-in: login statuses, connect and its
// conflicts, disconnect, and the kit's token kept sealed.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "account/facebook/KWFBErrors.h"
#include "account/facebook/KWFBLoginManager.h"
#include "app/KWTwoAccountHubTestFixture.h"
#include "app/core/KWClientStream.h"
#include "devserver/Messenger.h"
#include "net/MoxTCPError.h"
#include "platform/facebook/FBLoginKit.h"
#include "platform/foundation/AppPaths.h"
#include "rx/SignalTesting.h"
#include "store/KWUserVM.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::facebook::FBLoginKit;

// The devserver starts with this identity linked to no account, so connecting it can succeed;
// kTakenIdentity already belongs to another account and is there to provoke the conflict.
constexpr const char* kNewIdentity = "devserver-fb-new-identity";
constexpr const char* kTakenIdentity = "devserver-fb-test-token";

// The login kit is one shared object that outlives a test, so both ends of the fixture log it out:
// a token left behind would otherwise let the next login skip its dialog. The kit is emptied
// before alice logs in, and alice is released before the base fixture takes its servers down.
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
  KWFBLoginManager& facebook() { return *alice_->managerFBLogin(); }
  // The granted token is valid for 24 hours, far longer than a test runs, so a later login in the
  // same test can reuse it.
  static void answer(const std::string& token, const std::string& user) {
    FBLoginKit::shared().setDialog(FBLoginKit::identityDialog(token, user, std::chrono::hours(24)));
  }
  // The list is taken into a local first so that both iterators come from one container.
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  // Reads false while there is no user view model as well, which lets waitFor poll it at any
  // moment.
  bool connectedFlag() { return alice_->currentUserVM() && alice_->currentUserVM()->isFacebookConnected; }
};

TEST_F(KWFacebookConnectHubTest, ConnectingANewIdentityLinksItOnTheServerAndMarksTheAccount) {
  answer(kNewIdentity, "2001");
  auto status = rx::testing::wait(facebook().login(), 10s);
  ASSERT_EQ(status.values, std::vector<std::int64_t>{kKWFBLoginNewUser});
  // A still valid token needs no second dialog; the account is connected (464).
  FBLoginKit::shared().setDialog(FBLoginKit::refusalDialog());
  // With the refusal dialog installed, a new prompt would end this call in an error, so its
  // success shows that the token from login() was reused.
  auto r = rx::testing::wait(facebook().loginAndConnect(), 20s);
  ASSERT_FALSE(r.error) << r.error->describe();
  EXPECT_EQ(received(kCmdFbConnect), 1u);
  EXPECT_EQ(received(kCmdFbTokenUpdate), 0u);
  EXPECT_EQ(messenger().facebookAccountOf(kNewIdentity), std::optional<std::uint64_t>(kAlice));
  // The flag is polled because the test does not count on it being set by the time the signal
  // completes.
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

  // The manager now expects user 2001 while the dialog grants 2002, so login() fails although the
  // kit's own dialog succeeded.
  facebook().setCurrentFBUserID(std::string("2001"));
  answer(kNewIdentity, "2002");
  auto mismatched = rx::testing::wait(facebook().login(), 10s);
  ASSERT_TRUE(mismatched.error);
  EXPECT_TRUE(fb_isLoginMistmatchedError(*mismatched.error));
  EXPECT_EQ(received(kCmdFbConnect), 0u);

  // The identity is another account's (167); then the account already has
  // one (166). Neither changes the account's flag.
  FBLoginKit::shared().logOut();
  // The expected user has to be cleared first: with 2001 still set, the grant for 1000 would end
  // as a mismatch and the server would never be asked.
  facebook().setCurrentFBUserID(std::nullopt);
  answer(kTakenIdentity, "1000");
  auto taken = rx::testing::wait(facebook().loginAndConnect(), 20s);
  ASSERT_TRUE(taken.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*taken.error, 167));
  // Gives alice an identity on the server. kNewIdentity itself is still free, so the refusal that
  // follows can only be about her account.
  messenger().addFacebookToken("fb-alice-old", kAlice);
  FBLoginKit::shared().logOut();
  answer(kNewIdentity, "2001");
  auto second = rx::testing::wait(facebook().loginAndConnect(), 20s);
  ASSERT_TRUE(second.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*second.error, 166));
  EXPECT_FALSE(connectedFlag());
}

TEST_F(KWFacebookConnectHubTest, ARefusedDisconnectKeepsFlagAndTokenAndADoneOneDropsBoth) {
  answer(kNewIdentity, "2001");
  ASSERT_FALSE(rx::testing::wait(facebook().loginAndConnect(), 20s).error);
  ASSERT_TRUE(waitFor([&] { return connectedFlag(); }));

  // The messenger refuses this command until the override is cleared with nullopt below. Flag and
  // token must survive the refusal, since the server still holds the link.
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
  // The server still knows the identity, now with account 0, meaning that nobody is linked to it.
  EXPECT_EQ(messenger().facebookAccountOf(kNewIdentity), std::optional<std::uint64_t>(0));
}

TEST_F(KWFacebookConnectHubTest, TheKitsTokenIsSealedOnDiskAndAUserLogoutDropsIt) {
  answer(kNewIdentity, "2001");
  // login() alone stores the token; linking the account is not needed for it.
  ASSERT_FALSE(rx::testing::wait(facebook().login(), 10s).error);
  ASSERT_EQ(facebook().token(), std::optional<std::string>(kNewIdentity));
  // No file under the data root holds the token's text.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::appPaths().root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find(kNewIdentity), std::string::npos) << entry.path();
  }
  // A null token is refused and changes nothing.
  auto nothing = rx::testing::wait(facebook().setUpWithToken(std::nullopt, false), 5s);
  EXPECT_TRUE(nothing.error);
  EXPECT_TRUE(facebook().hasToken());

  // Called directly, so the token's removal is checked without ending alice's session.
  facebook().willLogout();
  EXPECT_FALSE(facebook().hasToken());
}

}  // namespace
}  // namespace tolvan
