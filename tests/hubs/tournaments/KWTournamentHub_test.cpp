// The tournaments as the app assembles them: the hub's tournament manager
// reaches the devserver's tournament host through the deployment
// configuration, reads a game's first schedule page around today, pages
// on, opens a match and finds its live channel through the live TV manager;
// the session's settings give a region's hosts their domain code.

#include <gtest/gtest.h>

#include "devserver/LiveApi.h"
#include "devserver/TournamentService.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWPorts.h"
#include "settings/ports/KWRegionDomains.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/data/KWTournamentOpts.h"
#include "tournaments/schedule/TournamentScheduleLogicHome.h"

namespace tolvan::testing {
namespace {

using KWTournamentHubTest = KWTwoAccountHubTest;

TEST_F(KWTournamentHubTest, TheHubsManagerLoadsSchedulesAndLiveStreams) {
  ASSERT_TRUE(devserver::TournamentService::of(server()));
  // The demo's live channels, as the demo account has them.
  devserver::LiveApi::of(server())->seedDemo(kAlice);
  alice_ = logIn("alice");
  alice_->manuallySetRegion("SG");
  auto manager = alice_->manager<KWTournamentManager>();
  ASSERT_TRUE(manager);
  // The session's settings give a region its hosts' domain code.
  auto domains = alice_->ports().find<KWRegionDomains>();
  ASSERT_TRUE(domains);
  EXPECT_EQ(domains->domainCodeForRegion("TH"), "in.th");

  KWTournamentOpts opts;
  opts.gameID = devserver::TournamentService::kDemoGameID;
  TournamentScheduleLogicHome logic(alice_, opts);
  auto first = rx::testing::wait(logic.fetchScheduleWithIsUserTriggered(false), std::chrono::seconds(20));
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_EQ(first.values.size(), 1u);
  logic.updateSchedule(first.values[0]->schedule);
  ASSERT_EQ(logic.schedule()->tournamentScheduleByDate().size(), 9u);

  auto next = rx::testing::wait(logic.fetchNextBatch(), std::chrono::seconds(20));
  ASSERT_FALSE(next.error) << next.error->describe();
  ASSERT_EQ(next.values.size(), 1u);
  logic.updateScheduleWithBatch(next.values[0]->scheduleArr);
  EXPECT_EQ(logic.schedule()->tournamentScheduleByDate().size(), 13u);

  auto details = rx::testing::wait(
      manager->requestMatchDetailInfoForMatchID(devserver::TournamentService::kLiveMatchID, true),
      std::chrono::seconds(20));
  ASSERT_FALSE(details.error) << details.error->describe();
  const auto& match = details.values.at(0);
  EXPECT_EQ(match.tarpoChannelID, devserver::TournamentService::kLiveChannelID);
  EXPECT_TRUE(KWTournamentManager::matchHasLiveStream(match));
  auto stream = rx::testing::wait(manager->liveStreamForMatch(match), std::chrono::seconds(20));
  ASSERT_FALSE(stream.error) << stream.error->describe();
  ASSERT_TRUE(stream.values.at(0));
  EXPECT_EQ(stream.values[0]->type, KWTournamentMatchLiveStreamTypeLiveChannel);
  EXPECT_EQ(stream.values[0]->tarpoChannelID, devserver::TournamentService::kLiveChannelID);
}

}  // namespace
}  // namespace tolvan::testing
