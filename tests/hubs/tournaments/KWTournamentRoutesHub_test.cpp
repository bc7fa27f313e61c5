// The tournaments' routes as their feature registers them: the match by its
// path with checked whole numbers (a game id past 32 bits or a missing match
// id opens nothing), the match with its schedule entry shown at once, and
// the team screen, which a team not known yet (id 0) does not open.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkTypes.h"
#include "hub/KWFeature.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "rx/SignalTesting.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/UIManagerTestFixture.h"
#include "tournaments/match/KWTournamentMatchHeader.h"
#include "tournaments/match/KWTournamentMatchViewController.h"
#include "tournaments/match/KWTournamentTeamView.h"
#include "tournaments/module/KWTournamentsFeature.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

class KWTournamentRoutesTest : public testing::UIManagerTest {
 protected:
  KWRCTHostedViews hostedViews;
  void SetUp() override {
    UIManagerTest::SetUp();
    KWTournamentsFeature().install(KWFeatureContext{hub, hub->ports(), ui->routes(), hostedViews, {}});
    resetIn(KWSessionTypeUser);
  }
  platform::ui::ViewController* top() { return ui->frontMostNavigationController()->topViewController(); }
};

TEST_F(KWTournamentRoutesTest, TheMatchByItsPathTakesCheckedWholeNumbers) {
  struct Case {
    const char* name;
    nlohmann::json params;
    bool opens;
  };
  const Case cases[] = {
      {"all three ids", {{"matchID", 9003}, {"tournamentID", 502}, {"gameID", 7}}, true},
      {"the match alone", {{"matchID", 9003}}, true},
      {"a match id past 32 bits", {{"matchID", 4294967297ull}, {"gameID", 7}}, true},
      {"a game id past 32 bits", {{"matchID", 9003}, {"gameID", 4294967296ull}}, false},
      {"a negative game id", {{"matchID", 9003}, {"gameID", -7}}, false},
      {"a fractional tournament id", {{"matchID", 9003}, {"tournamentID", 1.5}}, false},
      {"an id as text", {{"matchID", "9003"}}, false},
      {"no match id", {{"tournamentID", 502}, {"gameID", 7}}, false},
  };
  for (const auto& c : cases) {
    auto* before = top();
    rx::testing::Recorder<rx::Unit> opened(ui->navigateToRoute("tournament_match", c.params));
    settle();
    if (!c.opens) {
      EXPECT_TRUE(opened->error) << c.name;
      EXPECT_EQ(top(), before) << c.name;
      continue;
    }
    auto* match = dynamic_cast<KWTournamentMatchViewController*>(top());
    ASSERT_TRUE(match) << c.name;
    EXPECT_EQ(opened->values.size(), 1u) << c.name;
    EXPECT_EQ(match->opts().matchID(), c.params["matchID"].get<uint64_t>()) << c.name;
    EXPECT_EQ(match->opts().gameID(), c.params.value("gameID", 0u)) << c.name;
    EXPECT_EQ(match->opts().tournamentID(), c.params.value("tournamentID", uint64_t{0})) << c.name;
    // From ids alone: no schedule entry, the header waits for the details.
    EXPECT_FALSE(match->opts().matchInfo()) << c.name;
    ui->frontMostNavigationController()->popViewController(false);
    settle();
  }
}

TEST_F(KWTournamentRoutesTest, AMatchFromItsScheduleEntryShowsTheEntryAtOnce) {
  KWTournamentMatchBasicInfo entry;
  entry.matchID = 9003;
  entry.matchState = KWTournamentMatchStateEnded;
  entry.team1 = KWTournamentTeam{601, "Red Foxes", ""};
  entry.team2 = KWTournamentTeam{602, "Night Bears", ""};
  entry.team1Score = 2;
  entry.team2Score = 1;
  rx::testing::Recorder<rx::Unit> opened(ui->navigate(
      kKWTournamentMatchRoute, {.matchID = 9003, .tournamentID = 502, .gameID = 7, .matchInfo = entry}));
  settle();
  auto* match = dynamic_cast<KWTournamentMatchViewController*>(top());
  ASSERT_TRUE(match);
  ASSERT_TRUE(match->opts().matchInfo());
  EXPECT_EQ(*match->opts().matchInfo(), entry);
  // No details have come (this hub has no tournament manager): the header
  // shows the entry's teams, not the placeholder.
  EXPECT_EQ(match->header()->leftTeamView().name(), "Red Foxes");
  EXPECT_EQ(match->header()->rightTeamView().name(), "Night Bears");
  EXPECT_NE(match->header()->leftTeamView().nameLbl().text(), KWTournamentTeamView::kPlaceholderName);
  // An entry of another match is not taken for this one.
  ui->frontMostNavigationController()->popViewController(false);
  settle();
  rx::testing::Recorder<rx::Unit> other(
      ui->navigate(kKWTournamentMatchRoute, {.matchID = 9004, .gameID = 7, .matchInfo = entry}));
  settle();
  match = dynamic_cast<KWTournamentMatchViewController*>(top());
  ASSERT_TRUE(match);
  EXPECT_EQ(match->opts().matchID(), 9004u);
  EXPECT_FALSE(match->opts().matchInfo());
}

TEST_F(KWTournamentRoutesTest, TheTeamScreenNeedsATeam) {
  auto* before = top();
  rx::testing::Recorder<rx::Unit> none(ui->navigate(kKWTournamentTeamRoute, {.gameID = 7}));
  settle();
  EXPECT_TRUE(none->error);
  EXPECT_EQ(top(), before);
  rx::testing::Recorder<rx::Unit> team(ui->navigate(kKWTournamentTeamRoute, {.gameID = 7, .teamID = 601}));
  settle();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->className(), "KWTournamentTeamInfoViewController");
  EXPECT_EQ(team->values.size(), 1u);
}

// The module also registers a match's deep-link kind with the hub's kinds
// and its theme area with the theme manager (the script runtime's export).
TEST_F(KWTournamentRoutesTest, ItsDeepLinkKindAndThemeAreaAreRegistered) {
  const auto* kind = KWDeeplinkTypes::of(hub->ports())->typeNamed("tournament_match");
  ASSERT_TRUE(kind);
  auto match = kind->requestFromParams({{"type", "tournament_match"}, {"match_id", 9003}, {"game_id", 7}});
  ASSERT_TRUE(match);
  EXPECT_EQ(match->route(), "tournament_match");
  EXPECT_TRUE(currentAppTheme()->JSON().contains("tournament"));
}

}  // namespace
}  // namespace tolvan
