// A tournament match's deep links as the module registers them: their three
// ids, the route they open, and that they need no user.
#include "tournaments/module/KWTournamentMatchDeeplink.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

using json = nlohmann::json;

TEST(KWTournamentMatchDeeplinkTest, ItsIdsReadIntoTheMatchRouteAndABadOneSpoilsTheLink) {
  KWDeeplinkTypes types;
  ASSERT_TRUE(types.add(std::make_shared<KWTournamentMatchDeeplinkType>()));
  auto parse = [&](const json& params) {
    return std::dynamic_pointer_cast<KWTournamentMatchDeeplinkRequest>(
        KWDeeplinkRequest::requestFromParams(params, types));
  };
  // The game is "game_id" (not the other kinds' "gameid"); the match takes
  // the whole 64-bit range, from a text too.
  auto match = parse({{"type", "tournament_match"},
                      {"gameid", 5},
                      {"match_id", "18446744073709551615"},
                      {"tournament_id", 2},
                      {"game_id", 7}});
  ASSERT_TRUE(match);
  EXPECT_EQ(match->matchID, 18446744073709551615ULL);
  EXPECT_EQ(match->tournamentID, 2u);
  EXPECT_EQ(match->gameID, 7u);
  EXPECT_FALSE(match->needsUserSession());
  EXPECT_EQ(match->route(), "tournament_match");
  EXPECT_EQ(match->routeParams(),
            (json{{"matchID", 18446744073709551615ULL}, {"tournamentID", 2}, {"gameID", 7}}));
  EXPECT_EQ(match->description(), "<KWDeeplinkTournamentMatchRequest>");

  EXPECT_FALSE(parse({{"type", "tournament_match"}, {"match_id", "1x"}}));
  EXPECT_FALSE(parse({{"type", "tournament_match"}, {"tournament_id", -2}}));
  EXPECT_FALSE(parse({{"type", "tournament_match"}, {"game_id", 5000000000ULL}}));
  // Not an older native address of its own.
  EXPECT_FALSE(KWDeeplinkRequest::requestFromOldNativeUrl("tolvan://tournament_match/1", types));
}

}  // namespace
}  // namespace tolvan
