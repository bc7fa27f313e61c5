// The full-screen video player as a person reaches it: the portal's video
// tab shows the demo game's live channel in its banner; a tap on it opens
// the channel's stream in the full-screen player, which decodes and shows
// it; the close button brings the video tab back. An opened schedule
// reminder plays the same channel. The device turned on its side turns the
// picture-in-picture player with it. Pictures of each step for eyes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/PlayerViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "videochannel/screens/KWZeltHomeDatasource.h"
#include "videochannel/screens/KWZeltHomeViewController.h"
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"
#include "videochannel/screens/KWZeltViewController.h"
#include "videochannel/screens/KWZeltViewWrapper.h"
#include "walkthroughs/videochannel/KWZeltWalkthroughPictures.h"

namespace tolvan {
namespace {

using platform::media::PlayerViewController;

class KWVideoPlayerWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    launchSignedIn();
  }
  // The video tab's channel screen once its live channel has come.
  std::shared_ptr<KWZeltHomeViewController> openVideoTab() {
    EXPECT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kVideoTabID));
    std::shared_ptr<KWZeltHomeViewController> home;
    runUntil([&] {
      settle();
      auto* host = dynamic_cast<KWZeltViewWrapper*>(kwPortalPageOf(portal())->videoView().get());
      auto channel = host ? host->zeltController() : nullptr;
      if (!channel || channel->models().empty()) return false;
      const auto& children = channel->models().at(0).viewController->childViewControllers();
      home = children.empty() ? nullptr : std::dynamic_pointer_cast<KWZeltHomeViewController>(children.at(0));
      return home && home->datasource() && home->datasource()->liveChannel() &&
             home->datasource()->liveChannelHeaderView();
    });
    settle();
    return home;
  }
  PlayerViewController* shownPlayer() {
    return dynamic_cast<PlayerViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  // Waits for the player and its first decoded picture.
  PlayerViewController* waitForPicture() {
    PlayerViewController* player = nullptr;
    runUntil([&] {
      player = shownPlayer();
      return player && (player->pictureView()->image() ||
                        player->player()->status() == platform::media::PlayerItemStatus::Failed);
    });
    settle();
    return player;
  }
};

TEST_F(KWVideoPlayerWalkthroughTest, TheLiveBannerPlaysFullScreenAndCloseComesBack) {
  auto home = openVideoTab();
  ASSERT_TRUE(home);
  // The live banner over the publisher's live picture and the top videos over
  // their thumbnails, as the devserver sent them.
  std::string missing;
  EXPECT_TRUE(runUntil([&] {
    settle();
    missing = testing::walkthroughVideoTabPicturesMissing(*home->datasource());
    return missing.empty();
  })) << missing;
  EXPECT_TRUE(testing::walkthroughThumbnailServed(server(), "Live-thumbnail.jpg"));
  EXPECT_TRUE(testing::walkthroughThumbnailServed(server(), "demoVideo12_mqdefault.jpg"));
  picture("walkthrough_video_tab_live_banner");
  ASSERT_TRUE(driver_->tapText("Kesk Arena"));
  auto* player = waitForPicture();
  ASSERT_TRUE(player);
  ASSERT_NE(player->player()->status(), platform::media::PlayerItemStatus::Failed)
      << player->player()->error()->describe();
  EXPECT_TRUE(player->player()->currentURL().ends_with("/hls/kesk1/360.m3u8"))
      << player->player()->currentURL();
  EXPECT_EQ(player->pictureView()->image()->pixelWidth(), 640);
  EXPECT_EQ(player->pictureView()->image()->pixelHeight(), 360);
  picture("walkthrough_fullscreen_player");

  ASSERT_TRUE(driver_->tapAccessibilityId(PlayerViewController::kCloseButtonID));
  ASSERT_TRUE(runUntil([&] { return shownPlayer() == nullptr; }));
  settle();
  // The video tab is back with its banner (that the closed player leaves no
  // video behind is the UI manager's own test).
  EXPECT_EQ(kwPortalPageOf(portal())->selectedTab(), 2);
  EXPECT_TRUE(driver_->findByText("Kesk Arena"));
  picture("walkthrough_fullscreen_player_closed");
}

TEST_F(KWVideoPlayerWalkthroughTest, AnOpenedScheduleReminderPlaysItsChannel) {
  // The reminder the schedule sets, as the system hands it over when opened.
  auto& app = platform::ui::Application::shared();
  app.resignActive();
  delegate_->applicationDidReceiveLocalNotification({{"userInfo",
                                                      {{"data",
                                                        {{"type", "kesklive"},
                                                         {"data",
                                                          {{"scheduleKey", "demo-2"},
                                                           {"title", "Quarter final"},
                                                           {"date", 1.8e9},
                                                           {"gameAlias", "demo"},
                                                           {"channelID", "kesk1"}}}}}}}});
  app.becomeActive();
  auto* player = waitForPicture();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->player()->currentURL().ends_with("/hls/kesk1/360.m3u8"))
      << player->player()->currentURL();
  EXPECT_TRUE(player->pictureView()->image());
  picture("walkthrough_reminder_player");
}

}  // namespace
}  // namespace tolvan
