// The lucky draw as the app assembles it: a signed-in account's manager
// reaches the devserver's lucky-draw host through the deployment
// configuration with the login's own session key, checks the games against
// the games the user plays (the game manager over the app service), spins,
// reads the history back and schedules its reminder, and its session key
// never reaches a log line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "devserver/LuckyDrawService.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "luckydraw/KWLuckyDrawManager.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"

namespace tolvan::testing {
namespace {

class KWLuckyDrawHubTest : public KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    center_ = std::make_shared<platform::notifications::StandInNotificationCenter>(
        platform::notifications::StandInNotificationCenter::Options{});
    platform::notifications::NotificationCenter::setShared(center_);
  }
  void TearDown() override {
    platform::notifications::NotificationCenter::setShared(nullptr);
    KWTwoAccountHubTest::TearDown();
  }
  std::shared_ptr<platform::notifications::StandInNotificationCenter> center_;
};

TEST_F(KWLuckyDrawHubTest, ASignedInAccountSpinsWithItsOwnKeyAndItsOwnGames) {
  auto service = devserver::LuckyDrawService::of(server());
  ASSERT_TRUE(service);
  alice_ = logIn("alice");
  alice_->manuallySetRegion("SG");
  auto manager = alice_->manager<KWLuckyDrawManager>();
  ASSERT_TRUE(manager);

  auto config = rx::testing::wait(manager->luckyDrawConfigUsingCache(true), std::chrono::seconds(20));
  ASSERT_FALSE(config.error) << config.error->describe();
  ASSERT_EQ(config.values.size(), 1u);
  const auto& games = config.values[0]->allGames();
  ASSERT_EQ(games.size(), 4u);
  // The app service names Star Racers and Puzzle Night as alice's games.
  EXPECT_FALSE(games[0]->canDraw);
  EXPECT_TRUE(games[1]->canDraw);
  EXPECT_TRUE(games[2]->canDraw);
  auto request = server().requestLog().last("GET", devserver::LuckyDrawService::kConfigPath);
  ASSERT_TRUE(request);
  const std::string key = request->queryParams()["sk"];
  EXPECT_EQ(key, alice_->manager<KWLoginManager>()->sessionKey().value_or(""));
  EXPECT_EQ(messenger().sessionKeyUser(key), std::optional<std::uint64_t>(kAlice));
  EXPECT_EQ(request->queryParams()["tid"], std::to_string(kAlice));
  EXPECT_TRUE(server().requestLog().last("GET", devserver::LuckyDrawService::kRecentGamesPath));

  auto spin =
      rx::testing::wait(manager->doLuckyDrawForGame(*games[1], std::nullopt), std::chrono::seconds(20));
  ASSERT_FALSE(spin.error) << spin.error->describe();
  const auto& result = spin.values.at(0);
  EXPECT_EQ(service->history(kAlice, "SG").size(), 1u);
  EXPECT_EQ(center_->pendingLocalNotifications().size(), 1u);
  auto history = rx::testing::wait(manager->history(), std::chrono::seconds(20));
  ASSERT_FALSE(history.error);
  ASSERT_EQ(history.values.at(0)->histories().size(), 1u);
  EXPECT_EQ(history.values[0]->histories()[0]->catID, result->history->catID);

  // The key went out in query strings and forms, and no log line shows it.
  EXPECT_FALSE(log_.contains(key));
  EXPECT_TRUE(log_.contains("sk=<redacted>"));

  // Another account's session has a manager of its own, with its own key.
  bob_ = logIn("bob");
  bob_->manuallySetRegion("SG");
  auto other = bob_->manager<KWLuckyDrawManager>();
  ASSERT_TRUE(other);
  EXPECT_NE(other, manager);
  auto bobs = rx::testing::wait(other->history(), std::chrono::seconds(20));
  ASSERT_FALSE(bobs.error) << bobs.error->describe();
  EXPECT_TRUE(bobs.values.at(0)->histories().empty());
}

// The module registers the draw's deep links with the hub's kinds (both
// forms are taken, and a page may launch the older address: the web bridge
// reads it with the same kinds) and its theme area with the theme manager.
TEST_F(KWLuckyDrawHubTest, ItsDeepLinksAreAKindOfTheHubThatPagesMayLaunch) {
  alice_ = logIn("alice");
  auto deeplinks = alice_->manager<KWDeeplinkManager>();
  ASSERT_TRUE(deeplinks);
  ASSERT_TRUE(deeplinks->types().typeNamed("luckydraw"));
  EXPECT_TRUE(deeplinks->isValidDeeplinkURL("tolvan://deeplink?type=luckydraw&gameid=7"));
  EXPECT_FALSE(deeplinks->isValidDeeplinkURL("tolvan://deeplink?type=luckydraw&gameid=-7"));
  auto bridge = alice_->manager<KWDiscoverJSBridgeManager>();
  ASSERT_TRUE(bridge);
  auto reply = std::make_shared<std::optional<std::string>>();
  bridge->handleData(nlohmann::json{{"type", "launch_native"}, {"zub_url", "tolvan://luckydraw/3"}}.dump(),
                     nullptr, nullptr, [reply](const std::string& text) { *reply = text; });
  ASSERT_TRUE(waitFor([&] { return reply->has_value(); }, std::chrono::seconds(20)));
  EXPECT_EQ(nlohmann::json::parse(**reply)["status"], "success");
  // Its theme area reaches the script runtime's export.
  EXPECT_TRUE(currentAppTheme()->JSON().contains("luckyDraw"));
}

}  // namespace
}  // namespace tolvan::testing
