// The full-screen video player against the devserver's generated stream:
// it plays once its screen appears, shows decoded pictures, reports pause, play and stop to
// the statistics server when it has a stats manager, pauses when the app
// resigns being active, and tells its owner about a stop and a failure.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MoxStreamStats.pb.h"
#include "devserver/DevServer.h"
#include "devserver/StatsServer.h"
#include "hub/testing/KWTestHub.h"
#include "media/screens/KWVideoViewControllerProvider.h"
#include "net/stats/KWStatsManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/PlayerViewController.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

using platform::media::PlayerItemStatus;
using platform::ui::Rect;

// Runs the provider against a local development server: the video comes over HTTPS under a mapped
// host name, and the statistics go to a server object that records each request for the tests to
// read.
class KWVideoPlayerProviderTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Lets presenting and dismissing finish at once, so the tests need not move the clock for
    // transitions.
    platform::ui::Animation::setFinishImmediately(true);
    server_ = std::make_unique<devserver::DevServer>();
    stats_ = devserver::StatsServer::install(*server_);
    // The server starts before its ports are asked for below. The certificate file and the host
    // map are settings of the whole process, which is why TearDown puts them back.
    server_->start();
    platform::net::TrustSettings::setCAFile(server_->caFile());
    platform::net::hostMap().clear();
    platform::net::hostMap().add("api.devserver.test", 443, {"127.0.0.1", server_->port("https")});
    hub_ = KWTestHub::create();
    // The statistics address is passed in directly as host and port, so it needs no entry in the
    // host map.
    manager_ = KWManager::make<KWStatsManager>(
        *hub_, KWStatsContext{}, "127.0.0.1:" + std::to_string(server_->port("liveStatistics")));
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    root_ = std::make_shared<platform::ui::ViewController>();
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // The window and screens go first, then the manager and the hub, and the server last of these,
    // so the clients are released while it still exists.
    window_.reset();
    root_.reset();
    manager_.reset();
    hub_.reset();
    server_.reset();
    platform::net::hostMap().clear();
    platform::net::TrustSettings::setCAFile(std::nullopt);
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }
  static std::string stream(const std::string& path) { return "https://api.devserver.test" + path; }
  // The player states the statistics server has heard, in order.
  std::vector<uint32_t> reportedStates() const {
    std::vector<uint32_t> out;
    for (const auto& r : stats_->requests()) {
      MoxStreamStats::PlayerStatusUpdateRequest body;
      // Only command 256 is read as a player status; other commands are skipped here, and the
      // failure test uses them to recognise the error report.
      if (r.command == 256 && body.ParseFromString(r.body)) out.push_back(body.player_status());
    }
    return out;
  }
  // Also stops waiting when the item fails, so a broken stream ends the wait early. A true result
  // therefore does not prove that there is a picture.
  bool firstPicture(platform::media::PlayerViewController& player) {
    return runUntil([&] {
      return player.pictureView()->image() != nullptr ||
             player.player()->status() == PlayerItemStatus::Failed;
    });
  }

  std::unique_ptr<devserver::DevServer> server_;
  std::shared_ptr<devserver::StatsServer> stats_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWStatsManager> manager_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> root_;
};

TEST_F(KWVideoPlayerProviderTest, PlaysOnceShownAndReportsPausePlayAndStop) {
  auto provider = KWVideoViewControllerProvider::create(stream("/hls/1/720.m3u8"), manager_);
  auto player = provider->viewController();
  // Nothing plays before the screen appears: a dropped presentation plays nothing.
  runUntilIdle();
  // The item is already loading at this point, but play() is called only from the appearance
  // callback.
  EXPECT_EQ(player->player()->rate(), 0);
  int stops = 0;
  provider->didStopPlaying().subscribe([&](const rx::Unit&) { ++stops; }).detach();
  provider->presentViewControllerAnimated(true, *root_);
  ASSERT_TRUE(runUntil([&] { return player->player()->rate() > 0; }));
  ASSERT_TRUE(firstPicture(*player));
  // Separates the two ways firstPicture can end, and prints the player's error if it was the
  // failure.
  ASSERT_NE(player->player()->status(), PlayerItemStatus::Failed) << player->player()->error()->describe();
  EXPECT_EQ(player->pictureView()->image()->pixelWidth(), 1280);
  // The picture view fills the whole window of 375 by 667, although the video itself is wider than
  // it is high.
  EXPECT_EQ(player->pictureView()->frame(), (Rect{0, 0, 375, 667}));
  {
    testing::GalleryFonts fonts;
    testing::writeGalleryPicture(*window_, "video_player_full_screen");
  }

  platform::ui::InputDriver driver(window_);
  // A single tap on the picture pauses, and the same tap further down resumes.
  ASSERT_TRUE(driver.tapAccessibilityId(platform::media::PlayerViewController::kPictureID));
  advance(std::chrono::seconds(1));  // past the double-tap wait
  ASSERT_TRUE(runUntil([&] { return player->player()->rate() == 0; }));
  ASSERT_TRUE(driver.tapAccessibilityId(platform::media::PlayerViewController::kPictureID));
  advance(std::chrono::seconds(1));
  ASSERT_TRUE(runUntil([&] { return player->player()->rate() > 0; }));
  ASSERT_TRUE(driver.tapAccessibilityId(platform::media::PlayerViewController::kCloseButtonID));
  // The close button belongs to the player screen, so this stop reaches the owner through the
  // disappearance callback, without a call to the provider.
  ASSERT_TRUE(runUntil([&] { return stops == 1; }));
  EXPECT_FALSE(player->presentingViewController());
  // Starting when shown is a play like the viewer's own.
  ASSERT_TRUE(runUntil([&] { return reportedStates().size() == 4; }));
  // Play on appearing, pause and play from the two taps, then stop from closing: 1, 2, 1, 3. The
  // provider reports nothing for loading or for the first picture.
  EXPECT_EQ(reportedStates(), (std::vector<uint32_t>{1, 2, 1, 3}));
}

TEST_F(KWVideoPlayerProviderTest, ResigningActivePausesAndAFailedItemIsReportedAndTold) {
  auto provider = KWVideoViewControllerProvider::create(stream("/hls/1/360.m3u8"), manager_);
  auto player = provider->viewController();
  provider->presentViewControllerAnimated(false, *root_);
  ASSERT_TRUE(firstPicture(*player));
  platform::NotificationCenter::defaultCenter().postNotificationName(
      platform::ui::kApplicationWillResignActiveNotification, nullptr, nlohmann::json::object());
  // Checked without running the loop: the notification is handled while it is being posted, so the
  // player has been paused by now.
  EXPECT_EQ(player->player()->rate(), 0);
  platform::NotificationCenter::defaultCenter().postNotificationName(
      platform::ui::kApplicationDidBecomeActiveNotification, nullptr, nlohmann::json::object());
  EXPECT_EQ(player->player()->rate(), 0);  // the viewer resumes with a tap

  // A stream that is not there: the error goes to the owner and to the server.
  auto missing = KWVideoViewControllerProvider::create(stream("/hls/404/nothing.m3u8"), manager_);
  std::optional<platform::Error> failure;
  missing->didFailToPlayWithError().subscribe([&](const platform::Error& e) { failure = e; }).detach();
  ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
  EXPECT_FALSE(failure->domain().empty());
  // The error report is a separate request from the status updates, so any command other than 256
  // shows that it arrived. It is waited for on its own, as the owner can hear of the failure
  // before the server does.
  ASSERT_TRUE(runUntil([&] {
    for (const auto& r : stats_->requests())
      if (r.command != 256) return true;
    return false;
  }));

  // Released: both signals complete.
  bool stopDone = false, failDone = false;
  missing->didStopPlaying().subscribe([](const rx::Unit&) {}, {}, [&] { stopDone = true; }).detach();
  missing->didFailToPlayWithError()
      .subscribe([](const platform::Error&) {}, {}, [&] { failDone = true; })
      .detach();
  // Drops the last reference, so the destructor runs right here and completes both signals before
  // the next line.
  missing.reset();
  EXPECT_TRUE(stopDone);
  EXPECT_TRUE(failDone);
}

TEST_F(KWVideoPlayerProviderTest, WithoutAStatsManagerNothingIsReportedAndSignalsStillCome) {
  // No records are given, so the default empty weak pointer is used. The address may be refused
  // during construction; the provider then passes the failure on in a later turn of the loop,
  // after the subscriptions below are in place.
  auto provider = KWVideoViewControllerProvider::create("file:///etc/passwd");
  bool failed = false, stopped = false;
  provider->didFailToPlayWithError().subscribe([&](const platform::Error&) { failed = true; }).detach();
  provider->didStopPlaying().subscribe([&](const rx::Unit&) { stopped = true; }).detach();
  provider->presentViewControllerAnimated(false, *root_);
  ASSERT_TRUE(runUntil([&] { return failed; }));  // only web addresses are opened
  // A dismissal from code ends in the same disappearance callback as the close button, and so in
  // the same stop signal.
  provider->dismissVideoControllerAnimated(false);
  ASSERT_TRUE(runUntil([&] { return stopped; }));
  // Gives a stray report the chance to be sent before the request list is checked for being empty.
  runUntilIdle();
  EXPECT_TRUE(stats_->requests().empty());
}

TEST(KWVideoPlayerProviderErrorTest, DescriptionJoinsTheDescriptionAndTheFailureReason) {
  EXPECT_EQ(KWVideoViewControllerProvider::errorDescription(std::nullopt), std::nullopt);
  // The reason contains "%@" on purpose: text put into the format must come out unchanged and not
  // be taken for another placeholder.
  platform::Error error("AVFoundationErrorDomain", -11800,
                        nlohmann::json{{platform::kLocalizedDescriptionKey, "Cannot Open"},
                                       {"NSLocalizedFailureReason", "The media is not supported %@"}});
  EXPECT_EQ(KWVideoViewControllerProvider::errorDescription(error),
            "Cannot Open: The media is not supported %@");
}

}  // namespace
}  // namespace tolvan
