// The app built without the lucky draw (scripts/check-feature-off
// luckydraw; this folder is built only then): a signed-in account's hub
// answers the draw's route "not offered", its deep link and the web's app
// link open nothing, and no Me row, choose-game entry, script component or
// testers' switch leads there.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "settings/ports/KWTesterSwitches.h"
#include "shell/KWUIManager.h"
#include "ui/ports/KWFeatureEntries.h"
#include "util/KWErrorUtility.h"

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
  // Its deep links go to that route and so open nothing.
  auto deeplinks = alice_->manager<KWDeeplinkManager>();
  ASSERT_TRUE(deeplinks);
  auto refusals = [&] {
    size_t n = 0;
    for (const auto& line : log_.lines())
      n += line.text.find("does not navigate for luckydraw") != std::string::npos;
    return n;
  };
  const size_t before = refusals();
  deeplinks->handleNativeURL("tolvan://deeplink?type=luckydraw&gameid=1");
  deeplinks->appLaunchHandleAppOpenURL("tolvan://luckydraw/7");
  EXPECT_TRUE(waitFor([&] { return refusals() >= before + 2; }, std::chrono::seconds(10)));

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
  auto switches = KWTesterSwitches::of(alice_->ports());
  for (const auto& group : switches->groups()) EXPECT_NE(group.title, "LuckyDraw");
}

}  // namespace
}  // namespace tolvan::testing
