// The video player route: a player over the front-most screen, the playing
// notice posted once each way, and a failed playback closing the player
// only when asked to.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "media/module/KWVideoPlayers.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/screens/KWVideoViewControllerProvider.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/PlayerViewController.h"
#include "rx/SignalTesting.h"
#include "shell/UIManagerTestFixture.h"

namespace tolvan {
namespace {

class KWVideoPlayersTest : public testing::UIManagerTest {};

TEST_F(KWVideoPlayersTest, AVideoPlayerClosesOnAnErrorOnlyWhenAskedTo) {
  auto players = std::make_shared<KWVideoPlayers>(hub);
  KWVideoPlayers::addRoute(ui->routes(), players);
  resetIn(KWSessionTypeUser);
  std::vector<bool> playing;
  auto observer = platform::NotificationCenter::defaultCenter().addObserverForName(
      KWViewController::kVideoPlayingNotification, nullptr, [&](const platform::Notification& n) {
        playing.push_back(n.userInfo().value(KWViewController::kVideoPlayingNotificationKey, false));
      });
  for (bool closeOnError : {false, true}) {
    SCOPED_TRACE(closeOnError);
    playing.clear();
    // The player opens web addresses only: this one fails without leaving the machine.
    auto signal = ui->navigate(kKWVideoPlayerRoute,
                               {.url = "ftp://video.tolvan.test/v.m3u8", .closeOnError = closeOnError});
    EXPECT_TRUE(players->providers().empty());  // nothing until subscribed
    rx::testing::Recorder<rx::Unit> shown(signal);
    EXPECT_EQ(shown->values.size(), 1u);
    ASSERT_EQ(players->providers().size(), 1u);
    auto provider = players->providers().front();
    auto player = provider->viewController();
    EXPECT_EQ(ui->frontMostPresentedViewController(), player.get());
    EXPECT_EQ(playing, std::vector<bool>{true});
    ASSERT_TRUE(
        runUntil([&] { return player->player()->status() == platform::media::PlayerItemStatus::Failed; }));
    settle();
    if (!closeOnError) {
      EXPECT_EQ(ui->frontMostPresentedViewController(), player.get());
      EXPECT_EQ(playing, std::vector<bool>{true});
      // Closing the player stops the playback.
      player->dismissViewController(false);
      settle();
      EXPECT_EQ(playing, (std::vector<bool>{true, false}));
      EXPECT_TRUE(players->providers().empty());
    } else {
      EXPECT_EQ(playing, (std::vector<bool>{true, false}));
      EXPECT_TRUE(players->providers().empty());
      EXPECT_EQ(ui->frontMostPresentedViewController()->presentedViewController(), nullptr);
    }
  }
}

}  // namespace
}  // namespace tolvan
