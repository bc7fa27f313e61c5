// A recorded video of the demo channel as a person watches it: from the
// portal's live entry the channel's window opens, its suggested tab lists the
// recorded videos, a tap plays one in the window on the forum video player
// (the highest stream on Wi-Fi), a tap on the picture brings the controls up,
// play and pause, a drag of the seek bar moves the video on, the resolution
// chooser switches to 360 lines at the same position, full screen turns the
// window and back returns it. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include <algorithm>

#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "forum/video/KWForumVideoOverlayView.h"
#include "forum/video/KWForumVideoPlayerView.h"
#include "forum/video/KWForumVideoSlider.h"
#include "hub/KWClientStream.h"
#include "live/channel/TVVODRecommendationDatasource.h"
#include "live/channel/VODRecommendationElement.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "live/pip/KWTVChannelVODPIPProvider.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPIPViewController.h"
#include "live/player/KWTVResolutionOptionView.h"
#include "net/KWLoginManager.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/screens/KWLayoutableButton.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;

class KWForumVideoWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7304);
    api()->setDefaultUser(7304);
    api()->seedDemo(7304);
    launchWithAccount("viewer", "viewer-password");
  }
  std::shared_ptr<devserver::LiveApi> api() { return devserver::LiveApi::of(server()); }
  bool settle(const std::function<bool()>& condition) {
    for (int i = 0; i < 300; ++i) {
      if (runUntil(condition, milliseconds(25))) return true;
      advance(milliseconds(50));
    }
    return condition();
  }
  // The point of a view's centre in the window.
  platform::ui::Point centreOf(const platform::ui::View& view) {
    return view.convertRect(view.bounds(), nullptr).center();
  }
  // Brings the controls up with a tap on a free part of the picture.
  void showControls(platform::ui::InputDriver& driver, KWForumVideoPlayerView& player) {
    if (player.overlayView()->alpha() > 0) return;
    const auto frame = player.convertRect(player.bounds(), nullptr);
    driver.tap({frame.origin.x + frame.size.width * 0.25, frame.origin.y + frame.size.height * 0.3});
    ASSERT_TRUE(settle([&] { return player.overlayView()->alpha() == 1; }));
  }
};

TEST_F(KWForumVideoWalkthroughTest, ARecordedVideoPlaysSeeksAndChangesItsResolution) {
  auto* portal = tapLiveEntryOnceSignedIn();
  ASSERT_TRUE(portal);
  std::shared_ptr<KWTVStreamChatPIPProvider> channel;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    channel = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    return channel && channel->channel();
  }));
  platform::ui::InputDriver driver(window());
  window()->layoutIfNeeded();
  ASSERT_TRUE(driver.tapText("Suggested"));
  auto& suggested = *channel->recommendationVC();
  ASSERT_TRUE(settle([&] { return suggested.vodDatasource()->playbackItems().size() == 20; }));
  window()->layoutIfNeeded();
  auto cells = suggested.vodCollectionView()->visibleCells();
  ASSERT_FALSE(cells.empty());
  // The tiles' pictures come from the devserver as the tiles show; the
  // picture waits for them as a person would.
  ASSERT_TRUE(runWithTimeUntil([&] {
    window()->layoutIfNeeded();
    auto shown = suggested.vodCollectionView()->visibleCells();
    return !shown.empty() && std::all_of(shown.begin(), shown.end(), [](const auto& cell) {
      auto* tile = dynamic_cast<VODRecommendationElementCell*>(cell.get());
      return !tile || tile->thumbnailView()->image() != nullptr;
    });
  }));
  EXPECT_GE(server().requestLog().count("GET", "/thumb/v7001.jpg"), 1u);
  picture("walkthrough_forum_video_suggested");
  ASSERT_TRUE(driver.tap(*cells.front()));

  // The recorded video's window, on the forum player with its streams.
  std::shared_ptr<KWTVChannelVODPIPProvider> recorded;
  KWForumVideoPlayerView* player = nullptr;
  ASSERT_TRUE(settle([&] {
    auto root = kwPortalPIPRootOf(portal);
    recorded = root ? std::dynamic_pointer_cast<KWTVChannelVODPIPProvider>(root->provider()) : nullptr;
    player = recorded ? dynamic_cast<KWForumVideoPlayerView*>(recorded->player().get()) : nullptr;
    return player && player->player() && player->player()->framesShown() > 0 && player->state() == 1;
  }));
  EXPECT_TRUE(player->hlsURL()->ends_with("/1080.m3u8"));  // Wi-Fi: the highest
  EXPECT_EQ(player->player()->videoSize().height, 1080);
  EXPECT_TRUE(player->isPlaying());
  picture("walkthrough_forum_video_playing");

  // The controls: pause and play again.
  showControls(driver, *player);
  auto& overlay = *player->overlayView();
  EXPECT_EQ(overlay.totalDuration()->text(), "60:00");
  EXPECT_FALSE(overlay.resolutionView()->isHidden());
  EXPECT_EQ(overlay.resolutionView()->title(), "1080p");
  ASSERT_TRUE(driver.tap(*overlay.playPauseBtn()));
  ASSERT_TRUE(settle([&] { return !player->isPlaying(); }));
  EXPECT_EQ(overlay.state(), KWForumVideoOverlayStatePaused);
  picture("walkthrough_forum_video_paused");
  showControls(driver, *player);
  ASSERT_TRUE(driver.tap(*overlay.playPauseBtn()));
  ASSERT_TRUE(settle([&] { return player->isPlaying(); }));

  // Seeking: the thumb dragged to the middle of the bar.
  showControls(driver, *player);
  window()->layoutIfNeeded();
  const auto& slider = *overlay.slider();
  const auto bar = slider.convertRect(slider.bounds(), nullptr);
  driver.drag(centreOf(*slider.cursorContainer()), {bar.origin.x + bar.size.width / 2, bar.midY()});
  ASSERT_TRUE(settle([&] { return player->state() == 1 && player->player()->currentTime() > 1790; }));
  EXPECT_LT(player->player()->currentTime(), 1810);
  EXPECT_TRUE(player->isPlaying());
  advance(milliseconds(200));
  runUntilIdle();
  EXPECT_EQ(overlay.currentDuration()->text().substr(0, 4), "30:0");
  picture("walkthrough_forum_video_seeked");

  // The resolution chooser: 360 lines at the same position.
  showControls(driver, *player);
  ASSERT_TRUE(driver.tap(*overlay.resolutionView()));
  ASSERT_TRUE(settle([&] { return overlay.presentingResolutions(); }));
  picture("walkthrough_forum_video_resolutions");
  const double position = player->player()->currentTime();
  ASSERT_TRUE(driver.tapText("360p"));
  ASSERT_TRUE(settle([&] {
    return player->hlsURL()->ends_with("/360.m3u8") && player->player()->videoSize().height == 360;
  }));
  EXPECT_FALSE(overlay.presentingResolutions());
  EXPECT_NEAR(player->player()->currentTime(), position, 1.5);
  EXPECT_EQ(overlay.resolutionView()->title(), "360p");
  picture("walkthrough_forum_video_360");

  // Full screen turns the window; back returns it.
  auto* pip = kwPortalPIPRootOf(portal)->pipController()->pipView().get();
  const auto before = pip->orientation();
  showControls(driver, *player);
  ASSERT_TRUE(driver.tap(*overlay.fullScreenBtn()));
  ASSERT_TRUE(settle([&] { return pip->orientation() != before; }));
  picture("walkthrough_forum_video_full_screen");
  showControls(driver, *player);
  ASSERT_TRUE(driver.tap(*overlay.backBtn()));
  ASSERT_TRUE(settle([&] { return pip->orientation() == before; }));
  picture("walkthrough_forum_video_back");
}

}  // namespace
}  // namespace tolvan
