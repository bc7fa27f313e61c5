// The logout of the assembled app, seen from the hub: the session it ends is
// gone on the client too (the walkthrough sees the login screen and the
// messenger's side; what only the hub knows is checked here).
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "net/KWLoginManager.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIScreenStack.h"

namespace tolvan {
namespace {

class KWLogoutSessionHubTest : public testing::KWSignedInWalkthroughTest {};

TEST_F(KWLogoutSessionHubTest, TheLogoutEndsTheUserSessionTheLoginAndTheCurrentUser) {
  launchSignedIn();
  ASSERT_EQ(hub_->sessionType(), KWSessionTypeUser);
  ASSERT_TRUE(hub_->currentUserVM());
  hub_->manager<KWLoginManager>()->logout();
  ASSERT_TRUE(runUntil(
      [&] { return kwScreenOfStack(hub_->manager<KWUIManager>()->uiStack().get(), "KWUILoginStack"); }));
  settle();
  EXPECT_EQ(hub_->sessionType(), KWSessionTypeNone);
  EXPECT_FALSE(hub_->currentUserVM());
  EXPECT_FALSE(hub_->manager<KWLoginManager>()->isTCPLoggedIn());
  EXPECT_TRUE(runUntil([&] { return messenger().connectionsOf(devserver::kDemoUID) == 0; }));
}

}  // namespace
}  // namespace tolvan
