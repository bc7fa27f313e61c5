// The live channel as a person reaches it in the app: from the portal page's
// live entry the demo live channel opens in the picture-in-picture window
// and plays decoded pictures of the devserver's stream, the back button
// minimises the window over the portal, and a tap on the small player brings
// it back; the device turned on its side turns the player across the
// screen. Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "hub/KWClientStream.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "live/player/KWHLSPlayerView.h"
#include "live/player/KWTVStreamViewController.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan {
namespace {

class KWLiveWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7302);
    devserver::LiveApi::of(server())->seedDemo(7302);
    launchWithAccount("viewer", "viewer-password");
  }
};

TEST_F(KWLiveWalkthroughTest, ThePortalsLiveEntryPlaysTheDemoChannelMinimisesAndReturns) {
  auto* portal = tapLiveEntryOnceSignedIn();
  ASSERT_TRUE(portal);
  platform::ui::InputDriver driver(window());

  // The demo channel opens in the window and its stream plays.
  std::shared_ptr<KWTVPIPRootController> root;
  KWTVStreamViewController* screen = nullptr;
  ASSERT_TRUE(runUntil([&] {
    root = kwPortalPIPRootOf(portal);
    if (!root) return false;
    auto provider = std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider());
    screen = provider ? provider->streamVC().get() : nullptr;
    auto* player = screen ? dynamic_cast<KWHLSPlayerView*>(screen->playerView().get()) : nullptr;
    return screen && screen->state() == KWTVStreamStatePlaying && player &&
           player->player()->framesShown() > 0;
  }));
  auto provider = std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider());
  ASSERT_TRUE(provider->channel());
  EXPECT_EQ(provider->channel()->alias, "demo");
  auto& player = dynamic_cast<KWHLSPlayerView&>(*screen->playerView());
  auto frame = player.player()->currentFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(frame->pixelWidth(), 0);
  auto* pip = root->pipController()->pipView().get();
  ASSERT_TRUE(pip);
  EXPECT_EQ(pip->state(), KWTVPIPViewStateFull);
  EXPECT_TRUE(portal->portalRootController()->isPIPInFullView());
  runUntilIdle();
  picture("walkthrough_live_playing");

  // Back while playing: the window shrinks to the lower right over the portal.
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.back"));
  ASSERT_TRUE(runUntil([&] { return pip->state() == KWTVPIPViewStateMinimised; }));
  runUntilIdle();
  const auto small = pip->playerContainer()->frame();
  const auto W = pip->bounds().size.width, H = pip->bounds().size.height;
  EXPECT_NEAR(small.maxX(), W - KWTVPIPView::kMargin, 0.5);
  EXPECT_NEAR(small.maxY(), H - KWTVPIPView::kMargin - KWTVPIPView::kBottomReserve, 0.5);
  EXPECT_FALSE(portal->portalRootController()->isPIPInFullView());
  // The portal's home page is in sight around it, its live entry too.
  EXPECT_TRUE(driver.findByAccessibilityId(KWReactGameDetailViewController::kLiveEntryID));
  picture("walkthrough_live_minimised");

  // A tap on the small player brings the window back.
  driver.tap(small.center());
  ASSERT_TRUE(runUntil([&] { return pip->state() == KWTVPIPViewStateFull; }));
  runUntilIdle();
  EXPECT_TRUE(portal->portalRootController()->isPIPInFullView());
  EXPECT_EQ(pip->playerContainer()->frame().size.width, W);
  picture("walkthrough_live_returned");

  // The device on its side: the player turns across the whole screen; upright again, back.
  struct Upright {
    ~Upright() { platform::ui::Device::current().reset(); }
  } upright;
  platform::ui::Device::current().setOrientation(platform::ui::DeviceOrientationLandscapeLeft);
  runUntilIdle();
  window()->layoutIfNeeded();
  EXPECT_EQ(pip->orientation(), 3);
  // A landscape player (the screen's height wide), turned upright over the whole screen.
  EXPECT_NEAR(pip->playerContainer()->bounds().size.width, H, 0.5);
  const auto turned = pip->playerContainer()->transform().apply(pip->playerContainer()->bounds());
  EXPECT_NEAR(turned.size.width, W, 0.5);
  EXPECT_NEAR(turned.size.height, H, 0.5);
  picture("walkthrough_live_landscape");
  platform::ui::Device::current().setOrientation(platform::ui::DeviceOrientationPortrait);
  runUntilIdle();
  window()->layoutIfNeeded();
  EXPECT_EQ(pip->orientation(), 1);
  EXPECT_EQ(pip->playerContainer()->frame().size.width, W);

  // The full-screen button turns the player across the screen; the same
  // button, now the zoom-out one, turns it back.
  driver.tap(screen->playerView()->convertRect(screen->playerView()->bounds(), nullptr).center());
  runUntilIdle();
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.fullScreen"));
  ASSERT_TRUE(runUntil([&] { return pip->orientation() != 1; }));
  runUntilIdle();
  window()->layoutIfNeeded();
  const auto across = pip->playerContainer()->transform().apply(pip->playerContainer()->bounds());
  EXPECT_NEAR(across.size.height, H, 0.5);
  picture("walkthrough_live_full_screen_button");
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.fullScreen"));
  ASSERT_TRUE(runUntil([&] { return pip->orientation() == 1; }));
  window()->layoutIfNeeded();
  EXPECT_EQ(pip->playerContainer()->frame().size.width, W);
}

}  // namespace
}  // namespace tolvan
