// Games: a person signing in on a fresh data folder gets the game-select
// stack (the region's shipped content info names two games with portals),
// and a returning user the portal of the landing game.
#include <gtest/gtest.h>

#include "devserver/GameCatalog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "shell/KWUIGameSelectStack.h"
#include "shell/KWUIPortalStack.h"

namespace tolvan::testing {
namespace {

class KWGamesWalkthroughTest : public KWSignedInWalkthroughTest {
 protected:
  KWUIGameSelectStack* gameSelect() {
    return dynamic_cast<KWUIGameSelectStack*>(hub_->managerUI()->uiStack().get());
  }
};

TEST_F(KWGamesWalkthroughTest, AFreshSignInChoosesAGameAndAReturningOneOpensItsPortal) {
  returningToGame_.reset();
  launchWithAccount("demo", "demo-password");
  ASSERT_TRUE(runUntil([&] { return gameSelect() && hub_->managerLogin()->isTCPLoggedIn() && window(); }));
  settle();
  picture("games_walkthrough_game_select");
}

TEST_F(KWGamesWalkthroughTest, AReturningUserComesBackToTheLandingGamesPortal) {
  returningToGame_ = devserver::kDemoSecondGameID;
  launchSignedIn();
  ASSERT_TRUE(portal());
  EXPECT_EQ(hub_->managerUI()->portalGameID(), devserver::kDemoSecondGameID);
  picture("games_walkthrough_portal");
}

}  // namespace
}  // namespace tolvan::testing
