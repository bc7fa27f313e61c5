// The trim screen in a navigation stack on the phone: the stretch it starts
// with, done's result, handles moving the player's stretch while it plays,
// and leaving pausing the player.
#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "media/video/KWExportVideoService.h"
#include "media/video/KWVideoEditorViewController.h"
#include "platform/foundation/AppPaths.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

// Keeps copies, since the result it is given lasts only for the call. It does not pop the screen,
// which lets a test check that Done leaves it on top.
class TrimScreenRecorder : public KWVideoEditorViewControllerDelgate {
 public:
  void videoEditorViewControllerDidFinishEditWithResult(KWVideoEditorViewController&,
                                                        const KWVideoTrimResult& r) override {
    results.push_back(r);
  }
  std::vector<KWVideoTrimResult> results;
};

class KWVideoEditorViewControllerTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    // The plain root controller gives the stack something beneath the screen under test.
    nav_ = std::make_shared<platform::ui::NavigationController>(
        std::make_shared<platform::ui::ViewController>());
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // The controllers and the window are let go before the base fixture takes down what it set up.
    nav_.reset();
    window_.reset();
    UITest::TearDown();
  }
  // Writes a small demo video and opens it. The name uses the whole seconds, so 8 gives "v8.mp4"
  // and 8.5 would overwrite it.
  platform::media::VideoAsset video(double seconds) {
    const auto path = platform::appPaths().documents() / ("v" + std::to_string(int(seconds)) + ".mp4");
    std::filesystem::create_directories(path.parent_path());
    devserver::DemoVideoOptions o;
    o.seconds = seconds;
    o.width = 160;
    o.height = 90;
    EXPECT_TRUE(devserver::writeDemoVideo(path, o));
    auto asset = platform::media::VideoAsset::assetWithURL(
        KWExportVideoService::fileURLForPath(path)->absoluteString());
    EXPECT_TRUE(asset);
    return asset.value_or(platform::media::VideoAsset());
  }
  std::shared_ptr<KWVideoEditorViewController> push(platform::media::VideoAsset v) {
    // Allows 3 to 60 seconds. The screen holds recorder_ weakly, so the fixture's member is what
    // keeps it alive.
    auto screen = KWViewController::make<KWVideoEditorViewController>(std::move(v), 60.0, 3.0, recorder_);
    nav_->pushViewController(screen, false);
    runUntilIdle();
    // Forces the layout now, so that tests can read frames straight after the push.
    window_->layoutIfNeeded();
    return screen;
  }
  // Waits until the player has shown a frame. Time moves on by 50 ms only when no task is pending,
  // so queued work gets its turn first.
  bool playerReady(KWVideoEditorViewController& s) {
    return runUntil([&] {
      auto p = s.playerView()->player();
      if (p && p->framesShown() > 0) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(50));
      return false;
    });
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::NavigationController> nav_;
  std::shared_ptr<TrimScreenRecorder> recorder_ = std::make_shared<TrimScreenRecorder>();
};

// A video of 8 seconds lies below the maximum of 60, so the stretch covers it all. The tolerance
// leaves room for a file whose duration is not exactly 8.
TEST_F(KWVideoEditorViewControllerTest, AShortVideoStartsWholeAndDoneHandsTheStretchOn) {
  auto screen = push(video(8));
  EXPECT_DOUBLE_EQ(screen->startTime(), 0);
  EXPECT_NEAR(screen->endTime(), 8, 0.1);
  EXPECT_EQ(screen->trimView()->frame(), (platform::ui::Rect{0, 667 - 20 - 90, 375, 90}));
  EXPECT_FALSE(screen->playerViewOverLay()->isHidden());  // paused at the start
  EXPECT_EQ(screen->navBar()->title(), "Edit Video");
  ASSERT_TRUE(playerReady(*screen));

  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tapAccessibilityId(KWVideoEditorViewController::kDoneButtonID));
  // An ASSERT, because results[0] below needs the entry to exist.
  ASSERT_EQ(recorder_->results.size(), 1u);
  const auto& r = recorder_->results[0];
  EXPECT_FALSE(r.videoURL);  // made from an asset: no URL
  ASSERT_TRUE(r.video);
  EXPECT_DOUBLE_EQ(r.startTime, 0);
  EXPECT_EQ(nav_->topViewController(), screen.get());  // the delegate pops it
}

// Follows one handle move through the screen: the strip reports it, the screen stores it, the
// player takes the new start and stops, and its pause callback brings the icon back.
TEST_F(KWVideoEditorViewControllerTest, MovingAHandleWhilePlayingPausesAndLeavingPauses) {
  auto screen = push(video(70));
  EXPECT_DOUBLE_EQ(screen->endTime(), 60);  // a long video starts with its first minute
  ASSERT_TRUE(playerReady(*screen));
  screen->tappedPlayer();
  EXPECT_TRUE(screen->playerView()->isPlaying());
  EXPECT_TRUE(screen->playerViewOverLay()->isHidden());
  EXPECT_FALSE(screen->trimView()->currentPlayPosition()->isHidden());

  // timeToX turns 10 seconds into the strip's own coordinate, so the test does not depend on its
  // scale.
  screen->trimView()->moveLeftPointerTo(screen->trimView()->timeToX(10));
  EXPECT_NEAR(screen->startTime(), 10, 0.01);
  EXPECT_FALSE(screen->playerView()->isPlaying());
  EXPECT_TRUE(screen->trimView()->currentPlayPosition()->isHidden());
  EXPECT_FALSE(screen->playerViewOverLay()->isHidden());
  EXPECT_NEAR(screen->playerView()->startTime(), 10, 0.01);

  // Playback has to run again, or the last check would pass without the pause that comes from
  // leaving.
  screen->tappedPlayer();
  ASSERT_TRUE(screen->playerView()->isPlaying());
  // Pushing another controller covers the screen without destroying it, so viewWillDisappear runs
  // and the player can still be asked.
  nav_->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
  runUntilIdle();
  EXPECT_FALSE(screen->playerView()->isPlaying());
}

}  // namespace
}  // namespace tolvan
