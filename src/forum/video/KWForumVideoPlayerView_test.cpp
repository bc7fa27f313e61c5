// The forum video player against the devserver's recorded and live streams
// and its MP4, on the manual clock and a fixed 375 × 234 view: its states,
// the overlay with its 5 s hide and tap filter, seeking, a stream change
// that keeps the position, the end of playback, times, the height rule and
// the app's activity.
#include "forum/video/KWForumVideoPlayerView.h"

#include <gtest/gtest.h>

#include "devserver/NetTestFixture.h"
#include "forum/video/KWForumVideoOverlayView.h"
#include "forum/video/KWForumVideoSlider.h"
#include "live/player/KWTVResolutionOptionView.h"
#include "live/player/KWTVStreamChooseResolutionView.h"
#include "live/player/KWTVStreamLoadingView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"
#include "ui/PlayerHitAreaTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWLayoutableButton.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using platform::media::PlayerItemStatus;

class KWForumVideoPlayerTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  }
  void TearDown() override {
    view_.reset();
    window_.reset();
    ui_.reset();
    NetTest::TearDown();
  }
  // A player for a stream video (its URL as the resolver hands it on) in the window.
  std::shared_ptr<KWForumVideoPlayerView> open(const std::optional<std::string>& url,
                                               bool resolution = false) {
    std::optional<KWForumVideo> video;
    if (url) video = KWForumVideo::initWithStreamURL(*url, std::nullopt);
    view_ = KWForumVideoPlayerView::initWithForumVideo(
        video, resolution, [](const KWForumVideo& v) { return rx::Signal<std::string>::just(*v.streamURL); });
    view_->setFrame({{0, 0}, {375, 234}});
    window_->addSubview(view_);
    window_->layoutIfNeeded();
    return view_;
  }
  platform::media::HLSPlayer& player() { return *view_->player(); }
  bool until(const std::function<bool()>& condition) {
    return runUntil([&] {
      if (condition()) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(50));
      return false;
    });
  }
  bool ready() { return view_->player() && player().framesShown() > 0 && view_->state() == 1; }
  KWForumVideoOverlayView& overlay() { return *view_->overlayView(); }
  // Moves the slider as a pan step would and lets the seek finish.
  void panSlider(double value) {
    auto& slider = *overlay().slider();
    slider.panTo(value * slider.bounds().size.width);
  }

  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWForumVideoPlayerView> view_;
};

TEST_F(KWForumVideoPlayerTest, ARecordedStreamLoadsPlaysAndShowsItsTimes) {
  auto view = open(https("/vod/7001/720.m3u8"));
  EXPECT_EQ(view->state(), KWForumVideoPlayerStateLoading);
  EXPECT_FALSE(view->loadingView()->isHidden());
  EXPECT_DOUBLE_EQ(view->requiredHeightForWidth(320), 200);  // no picture yet: width ÷ 1.6
  int relayouts = 0;
  auto sub = view->requireRelayout().subscribeNext([&](const rx::Unit&) { ++relayouts; });
  ASSERT_TRUE(until([&] { return ready(); }));
  EXPECT_TRUE(view->loadingView()->isHidden());
  EXPECT_TRUE(view->isPlaying());
  EXPECT_FALSE(view->isError());
  EXPECT_EQ(relayouts, 1);
  EXPECT_EQ(view->currentVideoTrackHeight(), 720);
  EXPECT_DOUBLE_EQ(view->requiredHeightForWidth(320), 180);
  EXPECT_TRUE(overlay().isSeekable());
  EXPECT_FALSE(overlay().seekView()->isHidden());
  EXPECT_EQ(overlay().totalDuration()->text(), "60:00");  // the hour of a recorded video
  EXPECT_EQ(overlay().state(), KWForumVideoOverlayStatePlaying);
  ASSERT_TRUE(until([&] { return player().currentTime() >= 1.05; }));
  advance(std::chrono::milliseconds(100));
  runUntilIdle();
  EXPECT_EQ(overlay().currentDuration()->text(), "00:01");
  EXPECT_NEAR(overlay().slider()->currentValue(), player().currentTime() / 3600, 1e-3);
  EXPECT_GT(overlay().slider()->currentValue(), 0);
}

TEST_F(KWForumVideoPlayerTest, TimesAndTheSliderFollowTheirRules) {
  auto overlay = KWForumVideoOverlayView::initWithFrame({{0, 0}, {375, 234}}, false);
  EXPECT_EQ(overlay->currentDuration()->text(), "00:00");
  EXPECT_EQ(overlay->totalDuration()->text(), "xx:xx");
  overlay->setDuration(MediaTime::indefinite());  // a live stream: ignored
  overlay->setDuration(MediaTime::seconds(0));    // no length: ignored
  EXPECT_EQ(overlay->totalDuration()->text(), "xx:xx");
  overlay->setDuration(MediaTime::seconds(3725));
  EXPECT_EQ(overlay->totalDuration()->text(), "62:05");
  overlay->setCurrentTime(MediaTime::seconds(65));
  EXPECT_EQ(overlay->currentDuration()->text(), "01:05");
  EXPECT_NEAR(overlay->slider()->currentValue(), 65.0 / 3725, 1e-9);
  overlay->setCurrentTime(MediaTime{});  // invalid: ignored
  EXPECT_EQ(overlay->currentDuration()->text(), "01:05");

  // A slider with no width keeps 0; pans clamp to 0…1.
  auto slider = KWForumVideoSlider::create();
  slider->panTo(50);
  EXPECT_EQ(slider->currentValue(), 0);
  slider->setFrame({{0, 0}, {200, 100}});
  slider->layoutIfNeeded();
  slider->panTo(250);
  EXPECT_EQ(slider->currentValue(), 1);
  slider->panTo(-20);
  EXPECT_EQ(slider->currentValue(), 0);
  slider->panTo(50);
  EXPECT_DOUBLE_EQ(slider->currentValue(), 0.25);
  EXPECT_EQ(slider->highlightedTrack()->frame(), (platform::ui::Rect{{0, 49}, {50, 2}}));
  EXPECT_EQ(slider->track()->frame(), (platform::ui::Rect{{50, 49}, {150, 2}}));
  EXPECT_EQ(slider->cursorContainer()->frame(), (platform::ui::Rect{{30, 30}, {40, 40}}));
  // The thumb's box is hit where it sticks out of the slider.
  slider->setCurrentValue(0);
  EXPECT_EQ(slider->hitTest({-15, 50}), slider->cursorContainer().get());
}

TEST_F(KWForumVideoPlayerTest, TheOverlayLaysOutItsControlsInTheSafeArea) {
  auto overlay = KWForumVideoOverlayView::initWithFrame({{0, 0}, {375, 234}}, true);
  overlay->layoutIfNeeded();
  // 15 points from the edges for a 22-point image in a 35-point button: m = 8.5.
  EXPECT_EQ(overlay->backBtn()->frame(), (platform::ui::Rect{{8.5, 8.5}, {35, 35}}));
  EXPECT_EQ(overlay->fullScreenBtn()->frame(),
            (platform::ui::Rect{{375 - 8.5 - 35, 234 - 8.5 - 35}, {35, 35}}));
  EXPECT_EQ(overlay->playPauseBtn()->frame(), (platform::ui::Rect{{164, 93.5}, {47, 47}}));
  const auto elapsed = overlay->currentDuration()->frame();
  EXPECT_DOUBLE_EQ(overlay->seekView()->frame().origin.x + elapsed.origin.x, 11);
  EXPECT_DOUBLE_EQ(overlay->seekView()->frame().origin.y + elapsed.maxY(), 234 - 15);
  EXPECT_TRUE(overlay->resolutionView()->isHidden());  // fewer than two streams
  EXPECT_TRUE(overlay->seekView()->isHidden());
  // Controls are active points; the free space is not; the resolution option is not a control.
  EXPECT_FALSE(overlay->isNonActivePoint(overlay->backBtn()->frame().center()));
  EXPECT_FALSE(overlay->isNonActivePoint(overlay->playPauseBtn()->frame().center()));
  EXPECT_TRUE(overlay->isNonActivePoint({100, 60}));

  // A landscape orientation turns the window's insets; an unknown one is ignored.
  overlay->deviceOrientationDidChange(3);
  EXPECT_EQ(overlay->currentOrientation(), 3);
  overlay->deviceOrientationDidChange(5);
  EXPECT_EQ(overlay->currentOrientation(), 3);
}

// The recorded player's back arrow and full-screen button, drawn 35 points
// wide, take touches over 44 points around their middle, as controls.
TEST_F(KWForumVideoPlayerTest, TheCornerButtonsTakeTouchesOverFortyFourPoints) {
  auto overlay = KWForumVideoOverlayView::initWithFrame({{0, 0}, {375, 234}}, true);
  overlay->layoutIfNeeded();
  testing::expectCornerButtonsTakeTouchesOverFortyFourPoints(
      *overlay, {375, 234}, {overlay->backBtn().get(), overlay->fullScreenBtn().get()},
      testing::CornerButtonsDrawn::smallerThanTheirArea);
}

TEST_F(KWForumVideoPlayerTest, TheOverlayShowsOnATapAndHidesAfterFiveSeconds) {
  auto view = open(https("/vod/7001/360.m3u8"));
  ASSERT_TRUE(until([&] { return ready(); }));
  platform::ui::InputDriver driver(window_);
  EXPECT_EQ(overlay().alpha(), 0);
  driver.tap({100, 60});
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 1);
  EXPECT_TRUE(view->overlayTimerRunning());
  // A tap on a control while the overlay shows goes to the control, not the toggle.
  driver.tap(overlay().playPauseBtn()->frame().center());
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 1);
  EXPECT_FALSE(view->isPlaying());
  EXPECT_EQ(overlay().state(), KWForumVideoOverlayStatePaused);
  advance(std::chrono::milliseconds(4900));
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 1);
  advance(std::chrono::seconds(1));  // the taps did not restart the timer
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 0);
  EXPECT_FALSE(view->overlayTimerRunning());
  // While the overlay is hidden a tap on a control's place only shows the overlay.
  driver.tap(overlay().playPauseBtn()->frame().center());
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 1);
  EXPECT_FALSE(view->isPlaying());

  // Disabled: taps do nothing and the overlay goes at once.
  view->setOverlayDisabled(true);
  EXPECT_EQ(overlay().alpha(), 0);
  driver.tap({100, 60});
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 0);
}

TEST_F(KWForumVideoPlayerTest, SeekingShowsTheLoadingViewThenPlaysFromTheTarget) {
  auto view = open(https("/vod/7001/360.m3u8"));
  ASSERT_TRUE(until([&] { return ready(); }));
  view->pauseStream();
  panSlider(0.25);
  panSlider(0.5);  // overtakes the first
  runUntil([&] { return view->state() == KWForumVideoPlayerStateLoading; });
  EXPECT_EQ(view->state(), KWForumVideoPlayerStateLoading);
  ASSERT_TRUE(until([&] { return view->state() == KWForumVideoPlayerStateReady; }));
  EXPECT_NEAR(player().currentTime(), 1800, 0.1);
  EXPECT_TRUE(view->isPlaying());
}

TEST_F(KWForumVideoPlayerTest, AStreamChangeKeepsThePositionAndTheEndIsWatchedOnTheNewItem) {
  auto view = open(std::nullopt, true);
  std::vector<KWTVChannelStreamInfo> streams = {
      {3, 720, 1500000, platform::URL::parse(https("/vod/7001/720.m3u8"))},
      {3, 360, 600000, platform::URL::parse(https("/vod/7001/360.m3u8"))}};
  view->updateWithStreams(streams, streams[0]);
  EXPECT_FALSE(overlay().resolutionView()->isHidden());
  EXPECT_EQ(overlay().resolutionView()->title(), "720p");
  ASSERT_TRUE(until([&] { return ready(); }));
  view->pauseStream();
  panSlider(0.9995);  // 1.8 s before the end
  ASSERT_TRUE(
      until([&] { return view->state() == KWForumVideoPlayerStateReady && player().currentTime() > 3598; }));
  view->pauseStream();
  const double position = player().currentTime();

  // The chooser holds the overlay up; hiding it restarts the 5 s timer.
  view->didToggleOverlay();
  overlay().didToggleResolution();
  runUntilIdle();
  EXPECT_FALSE(view->overlayTimerRunning());
  overlay().chooseResolutionView()->choose(1);
  runUntilIdle();
  EXPECT_TRUE(view->overlayTimerRunning());
  EXPECT_EQ(view->hlsURL(), https("/vod/7001/360.m3u8"));
  EXPECT_EQ(overlay().resolutionView()->title(), "360p");
  ASSERT_TRUE(
      until([&] { return player().hasVideoTrack() && player().status() == PlayerItemStatus::ReadyToPlay; }));
  EXPECT_EQ(player().videoSize().height, 360);
  EXPECT_NEAR(player().currentTime(), position, 0.2);

  // Played to its end, the new item shows the replay image and brings the overlay up.
  advance(std::chrono::seconds(6));  // the overlay hides first
  runUntilIdle();
  EXPECT_EQ(overlay().alpha(), 0);
  view->startStream();
  ASSERT_TRUE(until([&] { return overlay().state() == KWForumVideoOverlayStateEnded; }));
  EXPECT_EQ(overlay().alpha(), 1);
  // Replay: from the start.
  platform::ui::InputDriver driver(window_);
  driver.tap(overlay().playPauseBtn()->frame().center());
  ASSERT_TRUE(until([&] { return view->isPlaying() && player().currentTime() < 1; }));
}

TEST_F(KWForumVideoPlayerTest, ALiveStreamHasNoSeekBarAndBadAddressesFail) {
  auto live = open(https("/hls/1001/360.m3u8"));
  ASSERT_TRUE(until([&] { return ready(); }));
  EXPECT_FALSE(overlay().isSeekable());
  EXPECT_TRUE(overlay().seekView()->isHidden());
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_EQ(overlay().currentDuration()->text(), "00:00");

  for (const std::string& url : {std::string("file:///etc/hostname"), std::string("ftp://x.test/v.mp4")}) {
    SCOPED_TRACE(url);
    auto bad = open(url);
    EXPECT_TRUE(bad->isError());
    EXPECT_FALSE(bad->player());
  }
  // A video whose URL cannot be resolved fails too; the loading view stays.
  view_ = KWForumVideoPlayerView::initWithForumVideo(
      KWForumVideo::initWithYoutubeIdentifier("abc", std::nullopt), false,
      [](const KWForumVideo&) { return rx::Signal<std::string>::error(KWErrorUtility::wrongResultError()); });
  EXPECT_TRUE(view_->isError());
  EXPECT_FALSE(view_->loadingView()->isHidden());
}

TEST_F(KWForumVideoPlayerTest, ComingBackResumesOnlyAVideoThatLeavingPaused) {
  auto view = open(https("/video/clip.mp4"));
  ASSERT_TRUE(until([&] { return ready(); }));
  EXPECT_EQ(player().videoSize().height, 360);
  auto& center = platform::NotificationCenter::defaultCenter();
  auto post = [&](std::string_view name) { center.postNotificationName(name); };
  post(platform::ui::kApplicationWillResignActiveNotification);
  EXPECT_FALSE(view->isPlaying());
  post(platform::ui::kApplicationDidBecomeActiveNotification);
  EXPECT_TRUE(view->isPlaying());
  // The person paused it: it stays paused.
  view->pauseStream();
  post(platform::ui::kApplicationWillResignActiveNotification);
  post(platform::ui::kApplicationDidBecomeActiveNotification);
  EXPECT_FALSE(view->isPlaying());
}

}  // namespace
}  // namespace tolvan
