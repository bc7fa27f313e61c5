// The game portal as a person meets it in the app: signed in, the landing
// game's portal is the bundle's page with the game's configuration from the
// devserver; each tab shows its hosted screen; the Me tab's theme switch
// redraws the page in the other theme.
#include <gtest/gtest.h>

#include "devserver/DemoAccount.h"
#include "devserver/ForumV2Api.h"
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
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    // The portal's forum holds the demo's threads, as in `make run`.
    if (auto forums = devserver::ForumV2Api::of(server()))
      forums->addDemoForums(devserver::kDemoUID, devserver::kDemoBlacklistedUID);
  }
  platform::ui::View* tabBar() {
    return driver_->findByAccessibilityId(KWReactGameDetailViewController::kTabBarID);
  }
};

TEST_F(KWGamePortalWalkthroughTest, ThePortalShowsTheGamesTabsEachHostedScreenAndFollowsTheTheme) {
  launchSignedIn();
  ASSERT_NE(tabBar(), nullptr);
  // The configuration's title in the bar and its tabs, in order.
  EXPECT_TRUE(driver_->findByText("Puzzle Night"));
  for (const char* name : {"Home", "Community", "Me"}) EXPECT_TRUE(driver_->findByText(name)) << name;
  picture("walkthrough_game_portal_home");

  // Each tab's page once it shows what the devserver's demo data gives it,
  // as a person waits for it: the pinned thread, the account (a leaf
  // feature's tab, the video channel's "Videos" among them, is walked in its
  // folder, walkthroughs/<feature>/).
  struct Tab {
    const char* id;
    const char* picture;
    const char* shows;
  };
  const Tab tabs[] = {
      {KWReactGameDetailViewController::kForumTabID, "walkthrough_game_portal_forum_v2", "Forum rules"},
      {KWReactGameDetailViewController::kMeTabID, "walkthrough_game_portal_me", "Demo"}};
  for (const auto& tab : tabs) {
    ASSERT_TRUE(tapPortalTab(*driver_, tab.id)) << tab.id;
    EXPECT_TRUE(runWithTimeUntil([&] {
      settle();
      return driver_->findByText(tab.shows) != nullptr;
    })) << tab.id
        << " never showed \"" << tab.shows << "\"";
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
