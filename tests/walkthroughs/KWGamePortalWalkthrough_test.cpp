// The game portal as a person meets it in the app: signed in, the landing
// game's portal is the bundle's page with the game's configuration from the
// devserver; each tab shows its hosted screen; the Me tab's theme switch
// redraws the page in the other theme.
#include <gtest/gtest.h>

#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "platform/ui/InputDriver.h"
#include "profiles/screens/KWMePhotoProfileElement.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIPortalStack.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

class KWGamePortalWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  platform::ui::View* tabBar() {
    return driver_->findByAccessibilityId(KWReactGameDetailViewController::kTabBarID);
  }
};

TEST_F(KWGamePortalWalkthroughTest, ThePortalShowsTheGamesTabsEachHostedScreenAndFollowsTheTheme) {
  launchSignedIn();
  ASSERT_NE(tabBar(), nullptr);
  // The configuration's title in the bar and its tabs, in order.
  EXPECT_TRUE(driver_->findByText("Puzzle Night"));
  for (const char* name : {"Home", "Videos", "Community", "Tournaments", "Lucky Draw", "Me"})
    EXPECT_TRUE(driver_->findByText(name)) << name;
  picture("walkthrough_game_portal_home");

  struct Tab {
    const char* id;
    const char* picture;
  };
  const Tab tabs[] = {
      {KWReactGameDetailViewController::kVideoTabID, "walkthrough_game_portal_videos"},
      {KWReactGameDetailViewController::kForumTabID, "walkthrough_game_portal_forum_v2"},
      {KWReactGameDetailViewController::kTournamentTabID, "walkthrough_game_portal_tournaments"},
      {KWReactGameDetailViewController::kLuckyDrawTabID, "walkthrough_game_portal_lucky_draw"},
      {KWReactGameDetailViewController::kMeTabID, "walkthrough_game_portal_me"}};
  for (const auto& tab : tabs) {
    ASSERT_TRUE(tapPortalTab(*driver_, tab.id)) << tab.id;
    settle();
    picture(tab.picture);
  }

  // The Me tab's theme switch: the page comes back in the other theme, its
  // tab bar in the colours of that theme's configuration.
  auto* manager = KWThemeManager::sharedInstance().get();
  const auto before = manager->currentThemeType();
  const auto colorBefore = tabBar()->backgroundColor();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWMePhotoProfileElementCell::kThemeSwitchID));
  ASSERT_TRUE(runUntil([&] { return manager->currentThemeType() != before; }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return tabBar() && tabBar()->backgroundColor() != colorBefore;
  }));
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kHomeTabID));
  settle();
  picture("walkthrough_game_portal_other_theme");
}

}  // namespace
}  // namespace tolvan
