// The app built without the lucky draw (scripts/check-feature-off
// luckydraw; this folder is built only then): a signed-in account's hub
// answers the draw's route "not offered", its deep links are no kind the
// app knows (neither form, nor a page's launch of the older one, opens
// anything), and no Me row, choose-game entry, script component or
// testers' switch leads there.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "settings/ports/KWTesterSwitches.h"
#include "shell/KWUIManager.h"
#include "ui/ports/KWFeatureEntries.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWErrorUtility.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"

namespace tolvan::testing {
namespace {

class KWLuckyDrawLeftOutHubTest : public KWTwoAccountHubTest {};

TEST_F(KWLuckyDrawLeftOutHubTest, ItsRouteIsNotOfferedAndNothingLeadsThere) {
  alice_ = logIn("alice");
  alice_->manuallySetRegion("SG");
  auto ui = alice_->manager<KWUIManager>();
  ASSERT_TRUE(ui);

  for (const auto& params : {nlohmann::json::object(), nlohmann::json{{"gameID", 7}}}) {
    auto opened = rx::testing::wait(ui->navigateToRoute("luckydraw", params), std::chrono::seconds(5));
    ASSERT_TRUE(opened.error) << params.dump();
    EXPECT_EQ(*opened.error, KWErrorUtility::nilResultErrorWithDescription("not offered"));
  }
  // Its deep links are no kind the app knows: neither form is taken, and a
  // page's launch of the older address is refused.
  auto deeplinks = alice_->manager<KWDeeplinkManager>();
  ASSERT_TRUE(deeplinks);
  EXPECT_FALSE(deeplinks->types().typeNamed("luckydraw"));
  EXPECT_FALSE(deeplinks->handleNativeURL("tolvan://deeplink?type=luckydraw&gameid=1"));
  EXPECT_EQ(deeplinks->appLaunchHandleAppOpenURL("tolvan://luckydraw/7"), std::optional<bool>(false));
  EXPECT_FALSE(deeplinks->isValidDeeplinkURL("tolvan://deeplink?type=luckydraw&gameid=1"));
  auto bridge = alice_->manager<KWDiscoverJSBridgeManager>();
  ASSERT_TRUE(bridge);
  auto reply = std::make_shared<std::optional<std::string>>();
  bridge->handleData(nlohmann::json{{"type", "launch_native"}, {"zub_url", "tolvan://luckydraw/3"}}.dump(),
                     nullptr, nullptr, [reply](const std::string& text) { *reply = text; });
  ASSERT_TRUE(waitFor([&] { return reply->has_value(); }, std::chrono::seconds(20)));
  EXPECT_EQ(nlohmann::json::parse(**reply)["error_type"], "error_params");

  auto entries = KWFeatureEntries::of(alice_->ports());
  for (auto place : {KWFeatureEntry::Place::MeTab, KWFeatureEntry::Place::ChooseGame})
    for (const auto& entry : entries->at(place)) {
      EXPECT_NE(entry->key(), "me.luckyDraw");
      EXPECT_NE(entry->key(), "chooseGame.luckyDraw");
      EXPECT_NE(entry->titleKey(), "ky_label_lucky_draw");
    }
  auto hosted = alice_->ports().find<KWRCTHostedViews>();
  ASSERT_TRUE(hosted);
  EXPECT_FALSE(hosted->offers("KWLuckyDraw"));
  EXPECT_FALSE(currentAppTheme()->JSON().contains("luckyDraw"));
  auto switches = KWTesterSwitches::of(alice_->ports());
  for (const auto& group : switches->groups()) EXPECT_NE(group.title, "LuckyDraw");
}

}  // namespace
}  // namespace tolvan::testing
