// The app built without the tournaments (scripts/check-feature-off
// tournaments; this folder is built only then): a signed-in account's hub
// answers the match, team and detail routes "not offered", a match's deep
// link is no kind the app knows, and the script host offers neither the schedule nor
// the live match component, so the portal page shows no tournaments tab.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWUIManager.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {
namespace {

class KWTournamentsLeftOutHubTest : public KWTwoAccountHubTest {};

TEST_F(KWTournamentsLeftOutHubTest, ItsRoutesAreNotOfferedAndNothingLeadsThere) {
  alice_ = logIn("alice");
  alice_->manuallySetRegion("SG");
  auto ui = alice_->manager<KWUIManager>();
  ASSERT_TRUE(ui);

  const std::pair<const char*, nlohmann::json> routes[] = {
      {"tournament_match", {{"matchID", 9003}, {"tournamentID", 502}, {"gameID", 7}}},
      {"tournament_team", {{"gameID", 7}, {"teamID", 11}}},
      {"tournament_detail", {{"tournamentID", 502}, {"gameID", 7}}},
  };
  for (const auto& [path, params] : routes) {
    auto opened = rx::testing::wait(ui->navigateToRoute(path, params), std::chrono::seconds(5));
    ASSERT_TRUE(opened.error) << path;
    EXPECT_EQ(*opened.error, KWErrorUtility::nilResultErrorWithDescription("not offered")) << path;
  }
  // A match's deep link is no kind the app knows, and so is not taken.
  auto deeplinks = alice_->manager<KWDeeplinkManager>();
  ASSERT_TRUE(deeplinks);
  EXPECT_FALSE(deeplinks->types().typeNamed("tournament_match"));
  EXPECT_FALSE(deeplinks->handleNativeURL(
      "tolvan://deeplink?type=tournament_match&match_id=9003&tournament_id=502&game_id=7"));

  auto hosted = alice_->ports().find<KWRCTHostedViews>();
  ASSERT_TRUE(hosted);
  EXPECT_FALSE(hosted->offers("KWTournament"));
  EXPECT_FALSE(hosted->offers("KWLiveMatch"));
  // Nor does the script runtime get the tournaments' theme area.
  EXPECT_FALSE(currentAppTheme()->JSON().contains("tournament"));
}

}  // namespace
}  // namespace tolvan::testing
