// Pictures of the root stacks in the light and dark themes, for eyes:
// ui_gallery/stack_<name>_<theme>.png.

#include <gtest/gtest.h>

#include "live/channel/screens/KWTVPortalPlayers.h"
#include "live/pip/KWTVPIPEnvironmentTestSupport.h"
#include "ports/KWPortalPage.h"
#include "ports/KWPortalPlayers.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"

#include "live/pip/KWTVStreamPlayObjects.h"
#include "rx/SignalTesting.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan {
namespace {

// The portal shows the script host's page and plays through the live
// feature's players, as the assembly has them.
class KWUIStacksGalleryScriptPages : public KWPortalPageMaker {
 public:
  std::shared_ptr<KWPortalPage> makePortalPage(uint32_t gameID, rx::Subject<rx::Unit>) override {
    // Only the game id reaches the page. Its services are default-made, and the unit subject
    // handed in is left unused.
    return KWViewController::make<KWReactGameDetailViewController>(gameID, KWReactGameDetailServices{});
  }
};

class KWUIStacksGalleryTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The ports go in after the base SetUp, because that is what creates the hub they are provided
    // to.
    hub->ports().provide<KWPortalPageMaker>(std::make_shared<KWUIStacksGalleryScriptPages>());
    hub->ports().provide<KWTVPIPEnvironment>(std::make_shared<testing::KWTVTestPIPEnvironment>());
    hub->ports().provide<KWPortalPlayers>(std::make_shared<KWTVPortalPlayers>(KWScreenContext(hub, nullptr)));
  }
};

TEST_F(KWUIStacksGalleryTest, WritesEveryStack) {
  testing::GalleryFonts fonts;
  size_t portalGames = 0;
  KWUIGameCatalog catalog;
  // Captured by reference, so each later assignment to portalGames changes what the installed
  // catalog answers at the next reset, without setting the catalog again.
  catalog.portalGameCount = [&] { return portalGames; };
  catalog.firstGameID = [] { return std::optional<uint32_t>(31); };
  ui->setGameCatalog(catalog);
  for (KWThemeType theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // The theme is set before the resets, so each root pictured below is built with it already
    // current.
    themes().setCurrentThemeType(theme);
    resetIn(KWSessionTypeNone);
    testing::writeGalleryPicture(*window, "stack_login");
    // The count picks the signed-in root: with 2 portal games the user gets the select stack, with
    // 1 the portal stack directly.
    portalGames = 2;
    resetIn(KWSessionTypeUser);
    EXPECT_EQ(stackName(), "KWUIGameSelectStack");
    testing::writeGalleryPicture(*window, "stack_game_select");
    portalGames = 1;
    resetIn(KWSessionTypeUser);
    EXPECT_EQ(stackName(), "KWUIPortalStack");
    testing::writeGalleryPicture(*window, "stack_portal");
    // Presented over the portal stack left by the last reset. After settle has moved the clock by
    // 10 × 100 ms, the signal must have sent exactly one value.
    rx::testing::Recorder<rx::Unit> pip(ui->presentPIPStreamPlay(std::make_shared<KWTVChannelPlayObject>()));
    settle();
    EXPECT_EQ(pip->values.size(), 1u);
    testing::writeGalleryPicture(*window, "stack_portal_pip");
  }
}

}  // namespace
}  // namespace tolvan
