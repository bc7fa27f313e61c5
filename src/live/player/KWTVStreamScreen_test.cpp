// The player view and the stream screen against the devserver's live API and
// generated HLS streams, on the manual clock: the player's states and
// buffering window, the stream choice and the viewer's pick, the offline
// view, and retries over the backup domains until the stream plays again.
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/KWTVStreamBackupDomains.h"
#include "live/player/KWHLSPlayerView.h"
#include "live/player/KWPlayerViewFactory.h"
#include "live/player/KWTVResolutionOptionView.h"
#include "live/player/KWTVStreamChooseResolutionView.h"
#include "live/player/KWTVStreamErrorView.h"
#include "live/player/KWTVStreamLoadingView.h"
#include "live/player/KWTVStreamOverlayView.h"
#include "live/player/KWTVStreamResolutionView.h"
#include "live/player/KWTVStreamViewController.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/Label.h"
#include "ui/PlayerHitAreaTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWLayoutableButton.h"

namespace tolvan {
namespace {

// Lays the screen out as its owner does: by the player's height for the width.
struct RecordingDelegate : KWTVStreamViewControllerDelegate {
  // startedWithLayout rises only through the second callback, so a test can tell a started picture
  // from a mere request for layout.
  int relayouts = 0, startedWithLayout = 0;
  void streamVCNeedsRelayout(KWTVStreamViewController& screen) override {
    ++relayouts;
    (void)screen.requiredHeightForWidth(375);
  }
  void streamVCDidStartPlayWithAdjustedLayout(KWTVStreamViewController&) override { ++startedWithLayout; }
};

class KWTVStreamScreenTest : public testing::KWTVLiveTest {
 protected:
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    makeManager();
    // The backup domains the devserver names for "live.devserver.test".
    platform::net::hostMap().add("backup1.devserver.test", 443, {"127.0.0.1", server().port("https")});
    // Both names lead to the loopback address and the devserver's own https port, so a retry on a
    // backup domain reaches the same server and meets the same faults.
    platform::net::hostMap().add("backup2.devserver.test", 443, {"127.0.0.1", server().port("https")});
  }
  void TearDown() override {
    // The screen goes first, while the UI environment still stands: its destructor pauses the
    // player and cancels its timers.
    screen_.reset();
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  std::shared_ptr<KWTVStreamViewController> openScreen(uint64_t channelID) {
    delegate_ = std::make_shared<RecordingDelegate>();
    screen_ = KWViewController::make<KWTVStreamViewController>(delegate_, manager_);
    // Asking for the view loads it, so viewDidLoad has built the overlay and the error view before
    // the channel and streams arrive.
    screen_->view()->setFrame({{0, 0}, {375, 234}});
    screen_->setChannel(value(manager_->channelInfoForID(channelID)));
    screen_->setStreams(value(manager_->tvChannelStreamWithChannelID(channelID)));
    return screen_;
  }
  // The cast is unchecked. It holds only while the screen has a player, which it does not for an
  // offline channel, and while that player is the HLS one.
  KWHLSPlayerView& player() { return static_cast<KWHLSPlayerView&>(*screen_->playerView()); }
  // Drives the loop, moving the clock on a frame at a time while nothing is ready.
  bool until(const std::function<bool()>& condition) {
    // The condition is tested before the clock moves, and the clock waits while tasks are pending.
    // Timers therefore cannot run ahead of work that is already queued; 80 ms is the step when the
    // loop is idle.
    return runUntil([&] {
      if (condition()) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(80));
      return false;
    });
  }

  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<RecordingDelegate> delegate_;
  std::shared_ptr<KWTVStreamViewController> screen_;
};

TEST_F(KWTVStreamScreenTest, OnlyHLSGetsAPlayerAndAURLChangeNeedsOne) {
  // A null view is the refusal: format 1 gets none, and neither does format 3 when its URL is
  // empty.
  EXPECT_FALSE(KWPlayerViewFactory::playerViewForStreamURL("https://live.devserver.test/x.flv", 1));
  EXPECT_FALSE(KWPlayerViewFactory::playerViewForStreamURL("", 3));
  auto view = KWHLSPlayerView::initWithStreamingURL(https("/hls/1001/360.m3u8"), 3);
  ASSERT_TRUE(view);
  // A refused change returns false and leaves the player on the URL it had, which the next check
  // proves.
  EXPECT_FALSE(view->changeStreamingURL(https("/hls/1001/720.m3u8"), 1));
  EXPECT_EQ(view->player()->currentURL(), https("/hls/1001/360.m3u8"));
}

TEST_F(KWTVStreamScreenTest, ThePlayerReportsItsFirstFrameOnceAndBuffersFifteenSeconds) {
  auto view = KWHLSPlayerView::initWithStreamingURL("https://live.devserver.test/hls/1001/720.m3u8", 3);
  std::vector<platform::ui::Size> sizes;
  int firstFrames = 0, layoutUpdates = 0;
  std::vector<int64_t> statuses;
  // All four subscriptions are made before startStream, so that no early report is missed.
  auto s1 = view->videoSizeChanged().subscribeNext([&](const platform::ui::Size& s) { sizes.push_back(s); });
  auto s2 = view->hasFirstFrame()->subscribeNext([&](const rx::Unit&) { ++firstFrames; });
  auto s3 = view->requireLayoutUpdate().subscribeNext([&](const rx::Unit&) { ++layoutUpdates; });
  auto s4 = view->statusChanged().subscribeNext([&](const int64_t& s) { statuses.push_back(s); });
  // With no picture yet the height comes from a 1.6 ratio: 320 / 1.6 = 200. After the first frame
  // the real 16:9 shape gives 320 * 9 / 16 = 180.
  EXPECT_DOUBLE_EQ(view->requiredHeightForWidth(320), 200);  // guessed: a relayout follows
  view->startStream();
  ASSERT_TRUE(runUntil([&] { return firstFrames == 1; }));
  EXPECT_EQ(statuses, std::vector<int64_t>{KWPlayerStatusPlaying});
  ASSERT_EQ(sizes.size(), 1u);
  // The player reports a height of 0 while it still counts as buffering, and the overlay turns
  // that into its buffering label.
  EXPECT_EQ(sizes[0].height, 0);  // inside the buffering window
  EXPECT_EQ(layoutUpdates, 1);
  EXPECT_DOUBLE_EQ(view->requiredHeightForWidth(320), 180);
  // Once the frame has been reported the accessor returns null, so a caller has to test it before
  // subscribing.
  EXPECT_FALSE(view->hasFirstFrame());

  view->pauseStream();
  EXPECT_EQ(view->status(), KWPlayerStatusPaused);
  // The window runs out on the clock even though the player is paused, and the real size of 720 is
  // then reported.
  advance(std::chrono::seconds(15));
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[1].height, 720);
  EXPECT_FALSE(view->isBuffering());
  view->startStream();
  EXPECT_EQ(view->status(), KWPlayerStatusPlaying);
  // Resuming after a pause is not a new first frame: the subscription from above is still in place
  // and has heard nothing more.
  EXPECT_EQ(firstFrames, 1);
}

TEST_F(KWTVStreamScreenTest, AStreamingChannelPlaysItsOptimalStreamAndKeepsTheViewersPick) {
  auto screen = openScreen(1001);
  // Loading is already set when openScreen returns, because choosing a stream builds the player
  // and sets the state in the same call.
  EXPECT_EQ(screen->state(), KWTVStreamStateLoading);
  EXPECT_FALSE(screen->loadingView()->isHidden());
  ASSERT_TRUE(screen->selectedStreamInfo());
  EXPECT_EQ(screen->selectedStreamInfo()->resolution, 1080u);  // Wi-Fi: the highest
  // Playing alone is not enough here: the delegate's start call also needs both the first frame
  // and the layout update, which may come at another moment.
  ASSERT_TRUE(
      until([&] { return screen->state() == KWTVStreamStatePlaying && delegate_->startedWithLayout > 0; }));
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_TRUE(screen->errorView()->isHidden());
  EXPECT_TRUE(screen->isPlaying());
  EXPECT_EQ(player().currentVideoSize().height, 1080);

  // The picker offers every HLS stream; the viewer picks 360p.
  const auto& offered = screen->overlayView()->choosableStreams();
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(screen->overlayView()->resolutionView()->title(), "1080p");
  auto& picker = *screen->overlayView()->chooseResolutionView();
  // Index 0 is the 360p entry. The choice travels through the overlay's didChooseStream to the
  // screen, which remembers the resolution and selects the stream.
  picker.choose(0);
  EXPECT_EQ(screen->userSelectedStreamResolution(), 360u);
  EXPECT_EQ(screen->selectedStreamInfo()->resolution, 360u);
  EXPECT_EQ(screen->overlayView()->resolutionView()->title(), "360p");
  // The pick builds a new player, so its size has to be waited for; player() fetches the current
  // one on each pass.
  ASSERT_TRUE(until([&] { return player().currentVideoSize().height == 360; }));

  // A refreshed list keeps the pick; the same stream again changes nothing.
  auto* before = screen->playerView().get();
  screen->setStreams(value(manager_->tvChannelStreamWithChannelID(1001)));
  // An unchanged address shows that setSelectedStreamInfo returned early instead of building
  // another player for the equal stream.
  EXPECT_EQ(screen->playerView().get(), before);
  // A list without 360p forgets the pick.
  auto streams = value(manager_->tvChannelStreamWithChannelID(1001));
  // The list is edited in a local copy, so only the missing 360p entry differs from the refresh
  // before it.
  std::erase_if(*streams.streams, [](const KWTVChannelStreamInfo& s) { return s.resolution == 360; });
  screen->setStreams(streams);
  EXPECT_EQ(screen->userSelectedStreamResolution(), KWTVStreamViewController::kNoResolution);
  // With the pick gone the choice falls back to the manager's optimal stream, 1080p as at the
  // start.
  EXPECT_EQ(screen->selectedStreamInfo()->resolution, 1080u);
}

TEST_F(KWTVStreamScreenTest, AnOfflineChannelShowsTheOfflineViewWithItsName) {
  auto screen = openScreen(1002);
  // No stream can be chosen, so the screen goes straight to Error without ever building a player.
  EXPECT_EQ(screen->state(), KWTVStreamStateError);
  EXPECT_FALSE(screen->errorView()->isHidden());
  EXPECT_TRUE(screen->loadingView()->isHidden());
  EXPECT_FALSE(screen->playerView());
  EXPECT_EQ(screen->errorView()->errorLbl()->text(), "Late Night Ladder is offline now");
  // Entering Error still sets the retry timer, but the retry returns before it asks for a backup
  // domain, so the index keeps its starting value of -1.
  advance(std::chrono::seconds(30));  // no retry without a stream
  EXPECT_EQ(screen->currentBackupDomainIndex(), -1);
}

TEST_F(KWTVStreamScreenTest, AFailedStreamRetriesOverTheBackupDomainsAndRecovers) {
  // The fault is set before the screen opens, since loading begins there. It covers what lies
  // under the 1080 directory and not the playlist 1080.m3u8 beside it.
  server().faults().set("GET", "/hls/1001/1080/*", devserver::Fault::withStatus(404));
  auto screen = openScreen(1001);
  ASSERT_TRUE(until([&] { return screen->state() == KWTVStreamStateError; }))
      << screen->state() << " " << (screen->playerView() ? screen->playerView()->status() : -1);
  EXPECT_FALSE(screen->errorView()->isHidden());
  // Retried at once on the first backup domain: it fails the same way.
  ASSERT_TRUE(until([&] { return screen->currentBackupDomainIndex() == 0; }));
  // rfind with position 0 only matches at the start, so this is a prefix test and anything after
  // the playlist name is allowed.
  EXPECT_EQ(player().player()->currentURL().rfind("https://backup1.devserver.test/hls/1001/1080.m3u8", 0),
            0u);
  ASSERT_TRUE(until([&] { return screen->currentBackupDomainIndex() == 1; }));
  EXPECT_EQ(player().player()->currentURL().rfind("https://backup2.devserver.test/", 0), 0u);
  // The round wrapped: the third retry, on domain 0, waited nothing; the next waits 1 s.
  ASSERT_TRUE(until([&] {
    // The interval is raised while the third retry picks its domain, after that retry's own timer
    // has fired. Waiting for the failed status too makes sure this attempt is over and the next
    // timer, of 1 s, is the one that counts.
    return screen->retryStreamingInterval() == 1 &&
           player().player()->status() == platform::media::PlayerItemStatus::Failed;
  }));
  EXPECT_EQ(screen->currentBackupDomainIndex(), 0);

  // Without the network the next retry waits for it.
  reachability_->setStatus(platform::net::NetworkStatus::NotReachable);
  // With the fault gone, only the missing network can hold the stream back from here on.
  server().faults().clearAll();
  // The retry takes its next domain before it looks at the network, so the index reaches 1 while
  // the player still has the URL of domain 0.
  ASSERT_TRUE(until(
      [&] { return screen->state() == KWTVStreamStateError && screen->currentBackupDomainIndex() == 1; }));
  const auto waitingURL = player().player()->currentURL();
  // No new timer is pending, as the player was not given a URL that could fail; three more seconds
  // must change nothing.
  advance(std::chrono::seconds(3));
  runUntilIdle();
  EXPECT_EQ(player().player()->currentURL(), waitingURL);
  // The status change alone sets off the held change of URL, with no timer in between.
  reachability_->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  ASSERT_TRUE(until([&] { return screen->state() == KWTVStreamStatePlaying; }));
  // Reaching Playing clears the delay, so a later failure would be retried at once again.
  EXPECT_EQ(screen->retryStreamingInterval(), 0);
  EXPECT_TRUE(screen->errorView()->isHidden());
}

TEST_F(KWTVStreamScreenTest, BackupDomainsOutsideTheStreamDomainsAreNeverTried) {
  // Only a plain host name within an allowed domain is kept. A port, a path or a user part drops
  // the entry, and so does an allowed name that merely stands at the front of a longer foreign
  // one.
  EXPECT_EQ(KWTVStreamBackupDomains({"backup1.devserver.test", "evil.example", "localhost:8443",
                                     "a.tolvan.test/x", "user@tolvan.test", "devserver.test.evil.example"}),
            std::vector<std::string>{"backup1.devserver.test"});
  // The shipped configuration trusts its own domain only; without a list nothing is tried.
  const auto previous = platform::Configuration::current();
  auto shipped = platform::Configuration::loadDefault(std::nullopt);
  // A failure here leaves the test before the current configuration is replaced, so there is
  // nothing to put back yet.
  ASSERT_TRUE(shipped);
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(*shipped));
  EXPECT_EQ(KWTVStreamBackupDomains({"127.0.0.1", "localhost", "b.tolvan.test", "backup1.devserver.test"}),
            std::vector<std::string>{"b.tolvan.test"});
  // An empty object has no list of stream domains, and that means no domain is accepted rather
  // than all of them.
  platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(nlohmann::json::object()));
  EXPECT_TRUE(KWTVStreamBackupDomains({"127.0.0.1", "b.tolvan.test"}).empty());
  // The configuration is shared by the whole process, so the previous one is restored for the
  // tests that follow.
  platform::Configuration::setCurrent(previous);
}

TEST_F(KWTVStreamScreenTest, TheOverlayLabelsAutomaticStreamsAndKnowsItsControls) {
  // Offers the list unfiltered. It dereferences streams, so that field must be set before
  // updateWithStreams is called.
  auto overlay = KWTVStreamOverlayView::create([](const KWTVChannelStreams& s) { return *s.streams; });
  overlay->setFrame({{0, 0}, {375, 234}});
  KWTVChannelStreams streams;
  // The second value is the resolution; 0 marks the automatic stream, which is labelled "Auto"
  // instead of by its height.
  streams.streams = std::vector<KWTVChannelStreamInfo>{{3, 0, 0, {}}, {3, 480, 0, {}}, {3, 720, 0, {}}};
  overlay->updateWithStreams(streams, (*streams.streams)[0]);
  overlay->layoutIfNeeded();
  EXPECT_EQ(overlay->resolutionView()->title(), "Auto");
  // A height of 0 means that the playing quality is not known yet.
  overlay->updateAutoResolution(0);
  EXPECT_EQ(overlay->resolutionView()->title(), "Auto (Buffering)");
  overlay->updateAutoResolution(720);
  EXPECT_EQ(overlay->resolutionView()->title(), "Auto (720p)");
  overlay->setSelectedStream((*streams.streams)[1]);
  // A measured height changes the label only while the automatic stream is selected; with 480p
  // chosen the same call leaves the title alone.
  overlay->updateAutoResolution(720);
  EXPECT_EQ(overlay->resolutionView()->title(), "480p");

  EXPECT_FALSE(overlay->isNonActivePoint(overlay->backBtn()->frame().center()));
  // The middle of the 375 by 234 frame, clear of the buttons, where a tap may toggle the controls.
  EXPECT_TRUE(overlay->isNonActivePoint({187, 117}));
  // While the button is not wanted its place counts as picture, so a tap there toggles the
  // controls like any other.
  EXPECT_TRUE(overlay->isNonActivePoint(overlay->playPauseBtn()->frame().center()));  // no pause button
  overlay->setHasPauseBtn(true);
  EXPECT_FALSE(overlay->isNonActivePoint(overlay->playPauseBtn()->frame().center()));
  overlay->didToggleResolution();
  EXPECT_TRUE(overlay->presentingResolutions());
  // The open picker lies over everything, so the same middle point now belongs to a control.
  EXPECT_FALSE(overlay->isNonActivePoint({187, 117}));

  // A single stream: no label, an empty picker.
  streams.streams->resize(1);
  // One stream leaves nothing to choose between, so the label is hidden and the picker gets no
  // pills.
  overlay->updateWithStreams(streams, (*streams.streams)[0]);
  EXPECT_TRUE(overlay->resolutionView()->isHidden());
  EXPECT_TRUE(overlay->chooseResolutionView()->streamViews().empty());
}

// Each corner button takes touches over 44 points around its middle, as a
// control, never as a tap on the picture (which shows or hides the controls).
TEST_F(KWTVStreamScreenTest, ThePlayersCornerButtonsTakeTouchesOverFortyFourPoints) {
  auto overlay = KWTVStreamOverlayView::create([](const KWTVChannelStreams& s) { return *s.streams; });
  overlay->setFrame({{0, 0}, {375, 234}});
  overlay->setHasPauseBtn(true);
  // The buttons get their places from layout, so it is forced before any touch is tried.
  overlay->layoutIfNeeded();
  testing::expectCornerButtonsTakeTouchesOverFortyFourPoints(
      *overlay, {375, 234}, {overlay->backBtn().get(), overlay->fullScreenBtn().get()});
}

}  // namespace
}  // namespace tolvan
