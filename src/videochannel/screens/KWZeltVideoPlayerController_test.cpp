// The floating player's controller against the devserver's streams: a video
// that plays to its end starts again (repeat one) instead of standing on its
// last picture until the stall check fails it.
#include "videochannel/screens/KWZeltVideoPlayerController.h"

#include <gtest/gtest.h>

#include "live/player/KWHLSPlayerView.h"
#include "platform/media/HLSPlayer.h"
#include "ui/UITestFixture.h"
#include "videochannel/KWZeltTestFixture.h"

namespace tolvan {
namespace {

class KWZeltVideoPlayerControllerTest : public testing::KWZeltTest {};

TEST_F(KWZeltVideoPlayerControllerTest, AVideoThatPlayedToItsEndStartsAgain) {
  testing::UITestEnvironment ui(tempDir());
  // A two-second clip: the stream of a live channel is a direct URL.
  KWZeltVideoPlayerController controller("clip", https("/clip/7001/360.m3u8"));
  ASSERT_TRUE(controller.hasStream());
  controller.play();
  auto& view = *controller.view();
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
  EXPECT_EQ(controller.loadState(), 2);  // playing
}

}  // namespace
}  // namespace tolvan
