// The video channel as a person reaches it in the app: the portal page's
// video tab shows the channel home with the demo channel's videos; a tapped
// video opens in the floating player and plays decoded pictures of the
// devserver's recorded stream; the schedule page lists the demo game's
// programmes and a tap on a reminder button sets the reminder, which shows at
// the programme's start and, opened, plays the channel live. Pictures of each
// step go to the UI gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWLocalNotifications.h"
#include "app/KWPlatformApplicationHost.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "forum/video/KWForumVideoPlayerView.h"
#include "hub/KWClientStream.h"
#include "live/channel/TVVODRecommendationDatasource.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "live/pip/KWTVChannelVODPIPProvider.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/player/KWHLSPlayerView.h"
#include "live/player/KWTVStreamViewController.h"
#include "media/screens/KWVideoViewControllerProvider.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/PlayerViewController.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIStack.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWSegmentedControl.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/screens/ChannelVODDetailViewController.h"
#include "videochannel/screens/ChannelVODElement.h"
#include "videochannel/screens/KWZeltHomeDatasource.h"
#include "videochannel/screens/KWZeltHomeViewController.h"
#include "videochannel/screens/KWZeltScheduleElement.h"
#include "videochannel/screens/KWZeltScheduleViewController.h"
#include "videochannel/screens/KWZeltVideoPlayerController.h"
#include "videochannel/screens/KWZeltVideoView.h"
#include "videochannel/screens/KWZeltViewController.h"
#include "videochannel/screens/KWZeltViewWrapper.h"
#include "videochannel/screens/LiveNotificationView.h"
#include "walkthroughs/videochannel/KWZeltWalkthroughPictures.h"

namespace tolvan {
namespace {

class KWZeltWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7303);
    launchWithAccount("viewer", "viewer-password");
  }
};

TEST_F(KWZeltWalkthroughTest, HomeVideoPlaysAndAScheduleReminderIsSet) {
  ASSERT_TRUE(runUntil([&] {
    return testing::walkthroughAppAskedForChats(messenger()) &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  }));
  runUntilIdle();
  ASSERT_TRUE(window());
  window()->layoutIfNeeded();
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(tapPortalTab(driver, KWReactGameDetailViewController::kVideoTabID));
  runUntilIdle();
  window()->layoutIfNeeded();

  // The channel home: the demo channel's recent videos, newest first.
  KWZeltViewWrapper* host = nullptr;
  std::shared_ptr<KWZeltViewController> channel;
  ASSERT_TRUE(runUntil([&] {
    auto* portal = dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
    host = portal ? dynamic_cast<KWZeltViewWrapper*>(kwPortalPageOf(portal)->videoView().get()) : nullptr;
    channel = host ? host->zeltController() : nullptr;
    if (!channel) return false;
    auto home = std::dynamic_pointer_cast<KWZeltHomeViewController>(
        channel->models().at(0).viewController->childViewControllers().at(0));
    return home && home->datasource() && home->datasource()->recentVideoArr().size() >= 10;
  }));
  auto home = std::dynamic_pointer_cast<KWZeltHomeViewController>(
      channel->models().at(0).viewController->childViewControllers().at(0));
  EXPECT_EQ(home->datasource()->recentVideoArr().front().title, "Match highlights 12");
  // The live banner and the top videos over the pictures the devserver sent.
  std::string missing;
  EXPECT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    missing = testing::walkthroughVideoTabPicturesMissing(*home->datasource());
    return missing.empty();
  })) << missing;
  EXPECT_TRUE(testing::walkthroughThumbnailServed(server(), "Live-thumbnail.jpg"));
  runUntilIdle();
  window()->layoutIfNeeded();
  picture("walkthrough_videochannel_home");

  // A recent video opens in the floating player and plays.
  ASSERT_TRUE(driver.tapText("Match highlights 12"));
  std::shared_ptr<KWZeltVideoView> player;
  ASSERT_TRUE(runUntil([&] {
    player = channel->videoView();
    auto controller = player ? player->videoController() : nullptr;
    return controller && controller->view()->player() && controller->view()->player()->framesShown() > 0;
  }));
  EXPECT_EQ(player->video().videoID, "demoVideo12");
  EXPECT_EQ(player->layoutState(), KWZeltVideoLayoutFull);
  runUntilIdle();
  picture("walkthrough_videochannel_playing");

  // Minimised, it keeps playing in the corner; closed, it goes.
  ASSERT_TRUE(driver.tapAccessibilityId(KWZeltVideoControlOverlay::kMinimizeID));
  runUntilIdle();
  EXPECT_EQ(player->layoutState(), KWZeltVideoLayoutMini);
  picture("walkthrough_videochannel_minimised");
  // The small player is swiped away to the left.
  {
    const auto mini = driver.visibleRect(*player);
    ASSERT_FALSE(mini.isNull());
    driver.drag({mini.maxX() - 5, mini.midY()}, {mini.minX() - 120, mini.midY()}, 0.15, 6);
  }
  ASSERT_TRUE(runUntil([&] { return !player->superview(); }));

  // A swipe over the video list turns to the schedule and back; one past
  // the last page turns nothing.
  {
    const auto b = window()->bounds();
    const platform::ui::Point right{b.size.width * 0.85, b.size.height - 60},
        left{b.size.width * 0.15, b.size.height - 60};
    driver.drag(right, left, 0.2);
    ASSERT_TRUE(runUntil([&] { return channel->currentPage() == 1u; }));
    driver.drag(right, left, 0.2);
    runUntilIdle();
    EXPECT_EQ(channel->currentPage(), 1u);
    driver.drag(left, right, 0.2);
    ASSERT_TRUE(runUntil([&] { return channel->currentPage() == 0u; }));
  }

  // The schedule page: the demo game's programmes; a reminder for the next one.
  ASSERT_TRUE(driver.tapText(channel->models().at(1).title));
  std::shared_ptr<KWZeltScheduleViewController> schedule;
  ASSERT_TRUE(runUntil([&] {
    schedule = std::dynamic_pointer_cast<KWZeltScheduleViewController>(
        channel->models().at(1).viewController->childViewControllers().at(0));
    return schedule && schedule->isViewLoaded() && schedule->schedule() && !schedule->isScheduleEmpty() &&
           !schedule->tableView()->visibleCells().empty();
  }));
  EXPECT_EQ(channel->currentPage(), 1u);
  schedule->tableView()->layoutIfNeeded();
  KWZeltScheduleElementCell* upcoming = nullptr;
  for (const auto& cell : schedule->tableView()->visibleCells()) {
    auto* own = dynamic_cast<KWZeltScheduleElementCell*>(cell.get());
    if (own && !own->reminderButton().isHidden() && own->titleLabel().text() == "Quarter final")
      upcoming = own;
  }
  ASSERT_TRUE(upcoming);
  EXPECT_FALSE(upcoming->showsFollowed());
  // The system holds the reminder for the programme's start.
  auto center = std::dynamic_pointer_cast<platform::notifications::StandInNotificationCenter>(
      platform::notifications::NotificationCenter::shared());
  ASSERT_TRUE(center);
  auto reminders = [&] {
    std::vector<platform::notifications::LocalNotification> out;
    for (const auto& n : center->pendingLocalNotifications())
      if (n.alertBody == "Quarter final") out.push_back(n);
    return out;
  };
  ASSERT_TRUE(driver.tap(upcoming->reminderButton()));
  runUntilIdle();
  ASSERT_EQ(reminders().size(), 1u);
  schedule->tableView()->layoutIfNeeded();
  bool followed = false;
  for (const auto& cell : schedule->tableView()->visibleCells()) {
    auto* own = dynamic_cast<KWZeltScheduleElementCell*>(cell.get());
    if (own && own->titleLabel().text() == "Quarter final") followed = own->showsFollowed();
  }
  EXPECT_TRUE(followed);
  picture("walkthrough_videochannel_schedule");

  // The reminder shows at the programme's start while the user is away;
  // opened, it plays the demo game's live channel in the video player.
  const auto fireDate = reminders().at(0).fireDate;
  ASSERT_TRUE(fireDate);
  auto& app = platform::ui::Application::shared();
  app.enterBackground();
  runUntilIdle();
  const size_t shown = center->localNotifications().size();
  advance(*fireDate - platform::clock().now());
  ASSERT_TRUE(runUntil([&] { return center->localNotifications().size() > shown; }));
  const auto& fired = center->localNotifications().back();
  EXPECT_EQ(fired.alertBody, "Quarter final");
  // As a click on the desktop's notification opens it.
  KWOpenLocalNotification(*delegate_, fired);
  // The player over the front-most screen, on the channel's stream.
  ASSERT_TRUE(runUntil([&] {
    auto* player = dynamic_cast<platform::media::PlayerViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
    return player && player->player()->currentURL().ends_with("/hls/kesk1/360.m3u8");
  }));
  picture("walkthrough_videochannel_reminder_opened");
}

// A channel's recorded video opens in the picture-in-picture window: it plays
// the devserver's recorded stream, the pane under it lists the channel's
// other videos, and a picked one plays in the same window.
TEST_F(KWZeltWalkthroughTest, ARecordedVideoPlaysOverItsDetailPane) {
  devserver::LiveApi::of(server())->seedDemo(7303);
  ASSERT_TRUE(runUntil([&] {
    return testing::walkthroughAppAskedForChats(messenger()) &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  }));
  runUntilIdle();
  // The live entry, the demo channel's Suggested tab, its first recorded video.
  auto* portal = tapLiveEntryOnceSignedIn();
  ASSERT_TRUE(portal);
  std::shared_ptr<KWTVStreamChatPIPProvider> live;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    live = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    return live && live->channel();
  }));
  platform::ui::InputDriver driver(window());
  runUntilIdle();
  window()->layoutIfNeeded();
  ASSERT_TRUE(driver.tapText("Suggested"));
  auto& suggested = *live->recommendationVC();
  ASSERT_TRUE(runUntil([&] { return suggested.vodDatasource()->playbackItems().size() == 20; }));
  runUntilIdle();
  window()->layoutIfNeeded();
  const uint64_t first = suggested.vodDatasource()->playbackItems().front().vodID;
  auto* firstCell = suggested.vodCollectionView()->cellForItem(platform::ui::IndexPath::forItem(0, 0));
  ASSERT_TRUE(firstCell);
  ASSERT_TRUE(driver.tap(*firstCell));
  std::shared_ptr<KWTVChannelVODPIPProvider> provider;
  ChannelVODDetailViewController* pane = nullptr;
  // What the wait still misses, for its failure message.
  std::string missing;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    provider = root ? std::dynamic_pointer_cast<KWTVChannelVODPIPProvider>(root->provider()) : nullptr;
    pane = provider ? dynamic_cast<ChannelVODDetailViewController*>(provider->detailViewController().get())
                    : nullptr;
    auto* player = provider ? dynamic_cast<KWForumVideoPlayerView*>(provider->player().get()) : nullptr;
    if (!pane || !pane->vodDatasource())
      missing = provider ? "no detail pane" : "no floating player";
    else if (pane->vodDatasource()->playbackItems().size() != 20)
      missing = std::to_string(pane->vodDatasource()->playbackItems().size()) + " videos listed, not 20";
    else if (!player || !player->player())
      missing = "no player in the floating player";
    else if (player->player()->framesShown() == 0)
      missing = "no frame shown";
    else
      missing.clear();
    return missing.empty();
  })) << missing;
  EXPECT_EQ(provider->video().vodID, first);
  EXPECT_EQ(pane->vodDatasource()->model().size(), 19u);  // the video playing is not listed
  runUntilIdle();
  picture("walkthrough_recorded_video");
  // It plays on past the devserver's four-second loop of pictures.
  auto* playing = dynamic_cast<KWForumVideoPlayerView*>(provider->player().get());
  ASSERT_TRUE(playing);
  const auto framesBefore = playing->player()->framesShown();
  constexpr int kSixSeconds = 6 * 12;
  for (int frame = 1; frame <= kSixSeconds; ++frame) {
    advance(std::chrono::milliseconds(1000 / 12 + 1));
    ASSERT_TRUE(runUntil([&] { return playing->player()->framesShown() >= framesBefore + uint64_t(frame); }))
        << "stopped after " << frame - 1 << " frames";
  }

  // The window's poll of the channel reaches the pane: a new name shows.
  auto renamed = devserver::LiveApi::of(server())->makeChannel(1001, "demo", true);
  renamed["name"] = "Evening cup";
  devserver::LiveApi::of(server())->putChannel(renamed);
  advance(std::chrono::seconds(61));
  ASSERT_TRUE(runUntil([&] {
    return pane->liveNotificationView()->titleLb().text().rfind("Evening cup", 0) == 0;
  })) << pane->liveNotificationView()->titleLb().text();

  // Picking another video plays it in the same window.
  auto& next = dynamic_cast<ChannelVODElement&>(*pane->vodDatasource()->model().front());
  const uint64_t picked = next.vodItem().vodID;
  runUntilIdle();
  window()->layoutIfNeeded();
  auto* nextCell = pane->collectionView()->cellForItem(platform::ui::IndexPath::forItem(0, 0));
  ASSERT_TRUE(nextCell);
  ASSERT_TRUE(driver.tap(*nextCell));
  ASSERT_TRUE(runUntil([&] { return provider->video().vodID == picked; }));
  EXPECT_EQ(pane->vodItem().vodID, picked);
}

}  // namespace
}  // namespace tolvan
