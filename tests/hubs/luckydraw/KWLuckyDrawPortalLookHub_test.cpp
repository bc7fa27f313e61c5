// The lucky draw in the look of a game's portal configuration, as the app
// assembles it: the content CDN serves game 7 a configuration with a
// lucky-draw look of its own, game 8 gets one registered with the script
// host while the app runs; the portal's lucky-draw view and the route of a
// game with a configuration wear it, a game without one gets the native
// wheel of that game alone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/GamePortals.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "luckydraw/screens/KWLuckyDrawViewController.h"
#include "luckydraw/screens/KWThemedLuckyDrawViewController.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawWrapperView.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

constexpr const char* kLookPicture = "https://cdn.tolvan.test/zub/game_images/net_error.png";

class KWLuckyDrawPortalLookHubTest : public KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    useContentCDN();
    auto files = devserver::ContentFiles::of(server());
    ASSERT_TRUE(files);
    for (const char* theme : {"light", "dark"}) {
      json config = devserver::demoPortalConfig(7, theme);
      config["title"] = "Puzzle Night Tonight";
      config["luckydraw"] = {{"bgImageUrl", kLookPicture}, {"fontColor", "#33AA55"}};
      files->setFile(std::string("/zub/game_portal/7.") + theme + ".json", config);
    }
  }
};

TEST_F(KWLuckyDrawPortalLookHubTest, ThePortalViewAndTheRouteWearTheGamesConfiguredLook) {
  launchSignedIn();
  auto react = hub_->manager<KWReactManager>();
  ASSERT_TRUE(runUntil([&] {
    auto config = react->gameConfigForGameID(7);
    return config && config->title == "Puzzle Night Tonight";
  }));
  react->registerGameConfig({{"title", "Star Racers Tonight"},
                             {"tabs", json::array({{{"name", "Home"}, {"type", "Home"}}})},
                             {"luckydraw", {{"bgImageUrl", kLookPicture}, {"fontColor", "#AA3355"}}}},
                            8);

  auto wheel = std::dynamic_pointer_cast<KWRCTLuckyDrawWrapperView>(
      hub_->ports().get<KWRCTHostedViews>()->makeView("KWLuckyDraw"));
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->luckyDrawView()->bgImageURL(), std::optional<std::string>(kLookPicture));
  EXPECT_EQ(wheel->luckyDrawView()->fontColor(), platform::Color::fromHex("#33AA55"));
  kw_subscribeEmpty(hub_->manager<KWUIManager>()->navigateToRoute("luckydraw", {{"gameID", 8}}));
  auto* themed = waitForTop<KWThemedLuckyDrawViewController>();
  ASSERT_TRUE(themed);
  EXPECT_EQ(themed->configAndID().gameID, 8u);
  EXPECT_EQ(themed->luckyDrawView()->fontColor(), platform::Color::fromHex("#AA3355"));
  // A game without a configuration: the native wheel of that game alone.
  kw_subscribeEmpty(hub_->manager<KWUIManager>()->navigateToRoute("luckydraw", {{"gameID", 4242}}));
  EXPECT_TRUE(waitForTop<KWLuckyDrawViewController>());
}

}  // namespace
}  // namespace tolvan::testing
