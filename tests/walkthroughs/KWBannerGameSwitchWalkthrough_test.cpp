// The pop-up banner after a game switch, as a person meets it in `make run`:
// away to Star Racers by its row on the Me tab and back to Puzzle Night, whose
// banner pops up over its portal the moment it comes back, before the page
// has drawn its tabs anew. Once the tabs are there a finger on them reaches
// them (the card leaves the bar clear, not dimmed), a tab tapped shows its
// page under the card, and the card's button named "Close" takes it away.
#include <gtest/gtest.h>

#include <string>

#include "deeplink/screens/KWPopupBannerViewController.h"
#include "devserver/BannerFiles.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

class KWBannerGameSwitchWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  void SetUp() override {
    KWMakeRunWalkthroughTest::SetUp();
    launchAsMakeRun();
  }
  KWPopupBannerViewController* card() {
    return dynamic_cast<KWPopupBannerViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  // The game's row on the Me tab, as a person changes games.
  ::testing::AssertionResult switchTo(uint32_t game, const std::string& name) {
    if (auto me = roads_.openMeTab(); !me) return me;
    if (auto seen = roads_.scrollToText(name); !seen) return seen;
    if (auto row = roads_.tapText(name); !row) return row;
    if (!roads_.waitFor([&] { return roads_.portal() && roads_.portal()->gameID() == game; }))
      return ::testing::AssertionFailure() << "the Me tab's row did not take the app to " << name;
    return ::testing::AssertionSuccess();
  }
  // What a finger on the tab `tabID` reaches.
  platform::ui::View* touchedOnTab(const std::string& tabID) {
    auto d = roads_.driver();
    auto* tab = d.findByAccessibilityId(tabID);
    return tab ? window()->hitTest(d.visibleRect(*tab).center()) : nullptr;
  }

  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWBannerGameSwitchWalkthroughTest, TheCardAfterAGameSwitchLeavesTheNewTabsClearAndClosesByName) {
  const std::string picture = devserver::BannerFiles::imageURL("demo_popup", server().httpsBaseURL());
  // The region's pop-up is Puzzle Night's; each switch back to it shows it
  // once its file and picture are stored (a moment after the first showing
  // fetched them): a person who did not see it goes away and back again.
  bool shown = false;
  for (int rounds = 0; rounds < 6 && !shown; ++rounds) {
    ASSERT_TRUE(switchTo(devserver::kDemoSecondGameID, "Star Racers"));
    ASSERT_TRUE(roads_.waitFor([&] { return roads_.portalTabBarShown(); }));
    ASSERT_TRUE(switchTo(devserver::kDemoGameID, "Puzzle Night"));
    shown = runUntil([&] { return card() != nullptr; }, std::chrono::seconds(2));
  }
  ASSERT_TRUE(shown) << "Puzzle Night's pop-up never came after a switch back";
  EXPECT_EQ(card()->bannerItem().bannerURL, picture);

  // The page draws its tabs under the card: a finger on them reaches the bar.
  ASSERT_TRUE(roads_.waitFor([&] {
    auto* bar = roads_.driver().findByAccessibilityId(KWReactGameDetailViewController::kTabBarID);
    auto* touched = touchedOnTab(KWReactGameDetailViewController::kMeTabID);
    return bar && touched && (touched == bar || touched->isDescendantOf(bar));
  })) << "the card took the touch on the new portal's tabs";
  ASSERT_TRUE(card());
  // Nothing dims the bar: the card's ground ends above it.
  auto d = roads_.driver();
  const auto bar = d.visibleRect(*d.findByAccessibilityId(KWReactGameDetailViewController::kTabBarID));
  const auto ground = card()->ground().convertRect(card()->ground().bounds(), nullptr);
  EXPECT_LE(ground.maxY(), bar.minY() + 0.5);
  this->picture("walkthrough_banner_after_game_switch");

  // A tab tapped shows its page; the card stays until the person closes it.
  ASSERT_TRUE(roads_.driver().tapAccessibilityId(KWReactGameDetailViewController::kMeTabID));
  ASSERT_TRUE(roads_.waitFor([&] {
    auto* page = roads_.driver().findByAccessibilityId("portal.page.me");
    return page && page->frame().size.width > 0;
  }));
  ASSERT_TRUE(card());
  auto* close = roads_.driver().findByAccessibilityLabel(localizedPhraseForKey("ky_drawer_close"));
  ASSERT_TRUE(close) << "the card's close button has no name";
  ASSERT_TRUE(roads_.driver().tap(*close));
  EXPECT_TRUE(runUntil([&] { return card() == nullptr; }));
  EXPECT_TRUE(hub_->manager<KWUIManager>()->isAtPortalHome());
}

}  // namespace
}  // namespace tolvan
