// Games: a person signing in on a fresh data folder gets the game-select
// stack (the region's shipped content info names two games with portals),
// picks a cover card and enters its portal; the game's name opens the
// choose-game popover, which switches to the other game; that game's guide
// tab shows the publisher's page in the script's web view; an "assist" link
// opens the game assistant full screen. A returning user gets the portal of
// the landing game.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/KWAppHandoff.h"
#include "devserver/ContentFiles.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "games/screens/KWGameSelectViewController.h"
#include "games/screens/KWMeGameElement.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "scriptui/module/KWScriptUIFeature.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIScreenStack.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWPopoverController.h"
#include "web/screens/KWGameAssistViewController.h"
#include "web/scriptview/KWRCTWebView.h"

namespace tolvan::testing {
namespace {

class KWGamesWalkthroughTest : public KWSignedInWalkthroughTest {
 protected:
  platform::ui::ViewController* gameSelect() {
    return kwScreenOfStack(hub_->manager<KWUIManager>()->uiStack().get(), "KWUIGameSelectStack");
  }
  // The title over the portal's bar, as the person reads it.
  std::string portalTitle() {
    settle();
    return shownPortalTitle();
  }
  // The first web view of the script's screens below `view`.
  static KWRCTWebView* webViewIn(platform::ui::View& view) {
    if (auto* web = dynamic_cast<KWRCTWebView*>(&view)) return web;
    for (const auto& sub : view.subviews())
      if (auto* found = webViewIn(*sub)) return found;
    return nullptr;
  }
  // Chooses the card of the grid at `index` and enters, as a person does,
  // until the portal shows: a tap that lands while the grid reloads with the
  // catalogue's answer checks nothing (Enter stays disabled), and the root
  // made again once the sign-in is through is a new game select screen, so
  // the person taps again.
  void chooseCardAndEnter(size_t index) {
    platform::ui::InputDriver driver(window());
    bool pictured = false;
    ASSERT_TRUE(runUntil([&] {
      if (portal()) return true;
      window()->layoutIfNeeded();
      auto* grid = dynamic_cast<platform::ui::CollectionView*>(
          driver.findByAccessibilityId(KWGameSelectViewController::kGridID));
      auto* enter = dynamic_cast<platform::ui::Button*>(
          driver.findByAccessibilityId(KWGameSelectViewController::kEnterButtonID));
      if (!grid || !enter || grid->visibleCells().size() <= index) return false;
      if (!enter->isEnabled()) {
        auto cells = grid->visibleCells();
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
          return a->frame().minY() < b->frame().minY() ||
                 (a->frame().minY() == b->frame().minY() && a->frame().minX() < b->frame().minX());
        });
        const auto bounds = cells[index]->bounds();
        driver.tap(cells[index]->convertPoint({bounds.width() / 2, bounds.height() / 2}, nullptr));
        runUntilIdle();
        return false;
      }
      if (!pictured) picture("games_walkthrough_game_select");
      pictured = true;
      driver.tapAccessibilityId(KWGameSelectViewController::kEnterButtonID);
      runUntilIdle();
      return portal() != nullptr;
    }));
  }
};

TEST_F(KWGamesWalkthroughTest, AFreshSignInChoosesAGameAndEntersItsPortal) {
  returningToGame_.reset();
  launchWithAccount("demo", "demo-password");
  ASSERT_TRUE(runUntil(
      [&] { return gameSelect() && messenger().connectionsOf(devserver::kDemoUID) > 0 && window(); }));
  settle();
  // Nothing checked yet: entering does nothing.
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(driver.tapAccessibilityId(KWGameSelectViewController::kEnterButtonID));
  runUntilIdle();
  EXPECT_TRUE(gameSelect());
  chooseCardAndEnter(0);
  waitForPortalDrawn();
  EXPECT_TRUE(runUntil([&] { return portalTitle() == "Puzzle Night"; })) << portalTitle();
  picture("games_walkthrough_entered_portal");
}

TEST_F(KWGamesWalkthroughTest,
       ThePopoverSwitchesGamesTheGuideTabShowsItsPageAndAnAssistLinkOpensTheAssistant) {
  if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  returningToGame_ = devserver::kDemoGameID;
  launchSignedIn();
  auto handoff =
      KWAppHandoff::listen(KWAppHandoff::defaultSocketPath(), KWAppHandoff::delegateHandler(delegate_));
  ASSERT_TRUE(handoff);

  // The game's name opens the popover: both games, the open one marked.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWScriptUIFeature::kPortalGameNameID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return dynamic_cast<KWPopoverController*>(
               hub_->manager<KWUIManager>()->frontMostPresentedViewController()) &&
           driver_->findByText("Star Racers");
  }));
  // Each row shows its game's own icon as the devserver draws it, not the
  // placeholder pad.
  const auto placeholder = platform::ui::ImageAssets::shared().named("game_default_icon");
  auto rowIcons = [&] {
    std::vector<platform::ui::ImageView*> icons;
    std::function<void(platform::ui::View&)> walk = [&](platform::ui::View& v) {
      if (auto* row = dynamic_cast<KWMeGameElementCell*>(&v); row && !driver_->visibleRect(*row).isNull())
        icons.push_back(&row->iconView());
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(*window());
    return icons;
  };
  EXPECT_TRUE(runUntil([&] {
    settle();
    const auto icons = rowIcons();
    return icons.size() == 2 && std::all_of(icons.begin(), icons.end(), [&](auto* icon) {
             return icon->image() && icon->image() != placeholder;
           });
  })) << "a game row kept the placeholder icon";
  EXPECT_GT(server().requestLog().count("GET", "/games/7.png"), 0u);
  EXPECT_GT(server().requestLog().count("GET", "/games/8.png"), 0u);
  picture("games_walkthrough_popover");
  tap("Star Racers");
  ASSERT_TRUE(runUntil([&] {
    return !dynamic_cast<KWPopoverController*>(
               hub_->manager<KWUIManager>()->frontMostPresentedViewController()) &&
           portalTitle() == "Star Racers";
  })) << portalTitle();
  waitForPortalDrawn();

  // The guide tab: the publisher's page, with pull to refresh from its address.
  ASSERT_TRUE(tapPortalTab(*driver_, "portal.tab.guide"));
  KWRCTWebView* web = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    web = webViewIn(*window());
    return web && server().requestLog().count("GET", "/guide/8") >= 1 && web->pullToRefreshState() == 2;
  }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return web->provider() && web->provider()->engine()->picture() != nullptr;
  }));
  picture("games_walkthrough_guide");

  // An "assist" link: the assistant page full screen with the user's parameters.
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(
      KWAppHandoff::defaultSocketPath(),
      "open tolvan://deeplink?type=assist&url=https%3A%2F%2Fwww.tolvan.test%2Fgame_assist%2F8%3Flang%3Dth"));
  auto* assist = waitForTop<KWGameAssistViewController>();
  ASSERT_TRUE(assist);
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/game_assist/8") >= 1; }));
  const auto request = server().requestLog().last("GET", "/game_assist/8");
  ASSERT_TRUE(request);
  auto query = request->queryParams();
  EXPECT_EQ(query["lang"], "th");  // the link's own value
  EXPECT_EQ(query["hb"], "false");
  EXPECT_FALSE(query["zubsn"].empty());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return assist->provider()->engine()->picture() != nullptr;
  }));
  EXPECT_TRUE(assist->navBar()->isHidden());
  picture("games_walkthrough_assist");
}

TEST_F(KWGamesWalkthroughTest, AReturningUserComesBackToTheLandingGamesPortal) {
  returningToGame_ = devserver::kDemoSecondGameID;
  launchSignedIn();
  ASSERT_TRUE(portal());
  EXPECT_TRUE(runUntil([&] { return portalTitle() == "Star Racers"; })) << portalTitle();
  picture("games_walkthrough_portal");
}

// A person moving from region to region (Settings, Language, Region) comes
// each time to a portal titled with that region's game: the catalogue the
// app ships for the region names its games (without one the root took game
// 0, whose portal had no record to name it), against the content CDN as
// `make run` has it.
TEST_F(KWGamesWalkthroughTest, EachRegionsPortalShowsItsGamesTitle) {
  auto shipped = platform::Configuration::loadDefault(std::nullopt);
  ASSERT_TRUE(shipped);
  nlohmann::json doc = platform::Configuration::current()->document();
  doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
  launchSignedIn();
  EXPECT_TRUE(runUntil([&] { return portalTitle() == "Puzzle Night"; })) << portalTitle();
  KWWalkthroughRoads roads{hub_, [this] { return window(); }};
  // Every region of the picker in turn, then Singapore again: each region's
  // first game.
  const std::pair<const char*, const char*> rows[] = {
      {"MY", "Puzzle Night"}, {"TW", "Puzzle Night"}, {"TH", "Puzzle Night"}, {"VN", "Puzzle Night"},
      {"ID", "Puzzle Night"}, {"PH", "Puzzle Night"}, {"SG", "Puzzle Night"}};
  for (const auto& row : rows) {
    const std::string region = row.first, title = row.second;
    SCOPED_TRACE(region);
    ASSERT_TRUE(roads.chooseRegion(region));
    ASSERT_TRUE(runUntil([&] { return portal() != nullptr; }));
    waitForPortalDrawn();
    EXPECT_TRUE(runUntil([&] { return portalTitle() == title; })) << "\"" << portalTitle() << "\"";
    picture(std::string("games_walkthrough_portal_") + region);
  }
}

}  // namespace
}  // namespace tolvan::testing
