// The floating player's controller against the devserver's streams: a video
// that plays to its end starts again (repeat one) instead of standing on its
// last picture until the stall check fails it; the floating player's controls
// (title, play/pause, the seek bar with its times) work the played video.
#include "videochannel/screens/KWZeltVideoPlayerController.h"

#include <gtest/gtest.h>

#include "live/player/KWHLSPlayerView.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "videochannel/KWZeltTestFixture.h"
#include "videochannel/screens/KWZeltPlayerControls.h"
#include "videochannel/screens/KWZeltVideoView.h"

namespace tolvan {
namespace {

class KWZeltVideoPlayerControllerTest : public testing::KWZeltTest {};

TEST_F(KWZeltVideoPlayerControllerTest, AVideoThatPlayedToItsEndStartsAgain) {
  testing::UITestEnvironment ui(tempDir());
  // A two-second clip: the stream of a live channel is a direct URL.
  auto controller = platform::makeStarted<KWZeltVideoPlayerController>("clip", https("/clip/7001/360.m3u8"));
  ASSERT_TRUE(controller->hasStream());
  controller->play();
  auto& view = *controller->view();
  int restarts = 0;
  double latest = 0;
  ASSERT_TRUE(runUntil([&] {
    auto& player = *view.player();
    if (player.status() == platform::media::PlayerItemStatus::Failed) return true;
    // Started again: the stream's time goes back to its beginning.
    if (player.framesShown() > 0 && player.currentTime() + 0.5 < latest) ++restarts;
    latest = player.currentTime();
    if (restarts >= 1 && latest > 0.2) return true;
    if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
    return false;
  }));
  EXPECT_NE(view.player()->status(), platform::media::PlayerItemStatus::Failed);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(controller->loadState(), 2);  // playing
}

TEST_F(KWZeltVideoPlayerControllerTest, TheFloatingPlayersControlsPauseSeekAndShowTheTimesAndTitle) {
  testing::UITestEnvironment ui(tempDir());
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto container = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 375, 667});
  window->addSubview(container);
  KWZeltVideo video;
  video.videoID = "clip";
  video.title = "Grand final, game three";
  auto player = KWZeltVideoView::initWithVideo(video, KWZeltTheme(0), nullptr, https("/clip/7001/360.m3u8"));
  player->presentInView(container, {100, 100}, platform::ui::EdgeInsets{0, 0, 49, 0});
  platform::ui::InputDriver driver(window);
  auto& controls = *player->controls();
  auto& hls = *player->videoController()->view()->player();
  // Plays with the clock: each step lets the decoder hand over a picture.
  auto play = [&](const std::function<bool()>& until) {
    return runUntil([&] {
      window->layoutIfNeeded();
      if (until()) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
      return false;
    });
  };
  auto* title = driver.findByAccessibilityId(KWZeltPlayerControls::kTitleID);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->textForLookup(), "Grand final, game three");

  // Playing: the pause image, and once the length is known the seek bar with
  // the times, which move while it plays.
  ASSERT_TRUE(play([&] { return player->videoController()->loadState() == 2 && hls.duration(); }));
  EXPECT_TRUE(controls.isPlaying());
  EXPECT_TRUE(player->timesTimerRunning());
  ASSERT_TRUE(play([&] { return driver.findByAccessibilityId(KWZeltPlayerControls::kSliderID) != nullptr; }));
  EXPECT_EQ(controls.lengthLabel()->text(), "00:02");
  EXPECT_EQ(controls.elapsedLabel()->text(), "00:00");
  auto* button = driver.findByAccessibilityId(KWZeltPlayerControls::kPlayPauseID);
  ASSERT_TRUE(button);
  EXPECT_GE(driver.visibleRect(*button).width(), 44);

  // Pause: the video stops, the play image shows, the times stand still.
  ASSERT_TRUE(driver.tap(*button));
  ASSERT_TRUE(play([&] { return player->videoController()->loadState() == 1; }));
  EXPECT_FALSE(controls.isPlaying());
  EXPECT_FALSE(player->timesTimerRunning());

  // A tap three quarters along the slider seeks there.
  auto* slider = driver.findByAccessibilityId(KWZeltPlayerControls::kSliderID);
  ASSERT_TRUE(slider);
  const auto track = driver.visibleRect(*slider);
  driver.tap({track.minX() + track.width() * 0.75, track.midY()});
  ASSERT_TRUE(play([&] { return hls.currentTime() >= 1.2; }));
  player->refreshTimes();
  EXPECT_EQ(controls.elapsedLabel()->text(), "00:01");

  // Play again; made small, the controls go with the overlay and stop counting.
  ASSERT_TRUE(driver.tap(*button));
  ASSERT_TRUE(play([&] { return player->videoController()->loadState() == 2; }));
  EXPECT_TRUE(player->timesTimerRunning());
  player->setLayoutState(KWZeltVideoLayoutMini, false);
  EXPECT_EQ(controls.alpha(), 0);
  EXPECT_FALSE(player->timesTimerRunning());
  player->removeFromSuperview();
}

}  // namespace
}  // namespace tolvan
