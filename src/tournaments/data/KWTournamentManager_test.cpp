/*
 * These tests drive the manager through the fixture's hub, clock and local tournament service.
 * Most of them read two things together: the values a signal sent and the number of API requests,
 * since only the pair tells a cached copy from a fetched one. Age is made by advancing the
 * fixture's clock, and failures are set on the service just before the request that should meet
 * them. The order of steps within a test matters, because later requests build on the copies that
 * earlier ones stored.
 */
#include "tournaments/data/KWTournamentManager.h"

#include <gtest/gtest.h>

#include "tournaments/data/KWTournamentError.h"
#include "tournaments/data/KWTournamentTestFixture.h"
#include "util/DateFormatting.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {
namespace {

// Pins the full strings, because a stored copy is found only by its exact key.
TEST_F(KWTournamentTest, KeysPerRegionAndServerSet) {
  EXPECT_EQ(manager_->scheduleCacheKey(12), "com.tolvan.quorvalen.tournament.schedule.cache.SG.12");
  EXPECT_EQ(manager_->tournamentScheduleCacheKey(12, 3),
            "com.tolvan.quorvalen.tournament.schedule.cache.SG.12.3");
  EXPECT_NE(manager_->tournamentScheduleCacheKey(12, 3), manager_->scheduleCacheKey(123));
  // Without the separating dot, game 1 with team 23 and game 12 with team 3 would both end in
  // "123".
  EXPECT_NE(manager_->teamScheduleCacheKey(1, 23), manager_->teamScheduleCacheKey(12, 3));
  EXPECT_EQ(manager_->teamCacheKey(5), "com.tolvan.quorvalen.tournament.team.cache.SG.5.v1");
  EXPECT_EQ(manager_->allTeamsCacheKey(7), "com.tolvan.quorvalen.tournament.allteam.cache.SG.7.v1");
  EXPECT_EQ(manager_->tournamentCacheKey(9), "com.tolvan.quorvalen.tournament.cache.SG.9");
  EXPECT_EQ(manager_->matchCacheKey(9), "com.tolvan.quorvalen.tournament.cache.match.SG.9");
  // The same manager now gives ".dev" keys, which shows that the setting is read at each call and
  // not kept from construction.
  useTestServers(true);
  EXPECT_EQ(manager_->scheduleCacheKey(12), "com.tolvan.quorvalen.tournament.schedule.cache.dev.SG.12");
  EXPECT_EQ(manager_->teamScheduleCacheKey(12, 3),
            "com.tolvan.quorvalen.tournament.team.schedule.cache.dev.SG.12.3");
  EXPECT_EQ(manager_->matchCacheKey(9), "com.tolvan.quorvalen.tournament.cache.match.dev.SG.9");
}

TEST_F(KWTournamentTest, FirstPageAroundTodayFromTheDevserver) {
  auto rec = wait(manager_->requestTournamentScheduleWithGameID(7, false));
  ASSERT_FALSE(rec.error) << rec.error->describe();
  ASSERT_EQ(rec.values.size(), 1u);
  const auto& days = rec.values[0]->schedule.tournamentScheduleByDate();
  // 4 days before, the cursor day and 4 after: 4 + 1 + 4 = 9. An empty day still takes its place,
  // which is why today sits at index 4.
  ASSERT_EQ(days.size(), 9u);
  auto query = service_->lastQuery();
  EXPECT_EQ(query["game_id"], "7");
  EXPECT_EQ(query["before"], "4");
  EXPECT_EQ(query["after"], "4");
  EXPECT_EQ(query["get_cursor_date_data"], "1");
  EXPECT_EQ(query["cursor_date"], formattedYYYYMMDD(clock().now()));
  // The plain game request must not carry the filter that the tournament variant adds.
  EXPECT_FALSE(query.count("tournament_id"));
  // Today (the cursor, index 4) holds both tournaments, from two elements;
  // its Hidden match is gone; the day after tomorrow keeps an empty list.
  const auto& today = days[4];
  EXPECT_EQ(formattedYYYYMMDD(today.date), formattedYYYYMMDD(clock().now()));
  ASSERT_EQ(today.tournamentArr.size(), 2u);
  // Counted over both tournaments, so a match lost while today's two elements are merged would
  // show up as well as a hidden one let through.
  size_t matches = 0;
  for (const auto& t : today.tournamentArr)
    for (const auto& m : *t.matchArr) {
      ++matches;
      EXPECT_NE(m.matchState, KWTournamentMatchStateHidden);
    }
  EXPECT_EQ(matches, 4u);
  EXPECT_TRUE(rec.values[0]->hasMorePrevious);
  EXPECT_TRUE(rec.values[0]->hasMoreNext);
}

TEST_F(KWTournamentTest, CacheIsFreshFor60sThenResent) {
  ASSERT_FALSE(wait(manager_->requestTournamentScheduleWithGameID(7, false)).error);
  EXPECT_EQ(apiRequests(), 1u);
  // At 59 s the copy is under the 60 s limit: one value and still one request.
  clock().advance(59s);
  auto fresh = wait(manager_->requestTournamentScheduleWithGameID(7, false));
  EXPECT_EQ(fresh.values.size(), 1u);
  EXPECT_EQ(apiRequests(), 1u);
  // 59 + 2 = 61 s, past the limit: the old copy comes first and the fetched page second, with a
  // second request.
  clock().advance(2s);
  auto stale = wait(manager_->requestTournamentScheduleWithGameID(7, false));
  EXPECT_EQ(stale.values.size(), 2u);
  EXPECT_EQ(apiRequests(), 2u);
  // Stale with the network failing: the copy again.
  clock().advance(61s);
  // The previous fetch renewed the copy, so the 61 s count from there and it is expired again. The
  // 500 must not surface as an error while a copy exists.
  service_->failNextWithStatus(500);
  auto failed = wait(manager_->requestTournamentScheduleWithGameID(7, false));
  EXPECT_FALSE(failed.error);
  // Only the presence of the copy is required here, not how many times it is sent.
  EXPECT_GE(failed.values.size(), 1u);
}

TEST_F(KWTournamentTest, ForcedRequestsFetchAndFallBack) {
  ASSERT_FALSE(wait(manager_->requestTournamentScheduleWithGameID(7, false)).error);
  // The copy is brand new, yet the flag still causes a second request, and the copy is not sent
  // ahead of the fetched page.
  auto forced = wait(manager_->requestTournamentScheduleWithGameID(7, true));
  EXPECT_EQ(forced.values.size(), 1u);
  EXPECT_EQ(apiRequests(), 2u);
  service_->failNextWithStatus(500);
  // The forced fetch fails, so the single value must be the stored copy.
  auto fallback = wait(manager_->requestTournamentScheduleWithGameID(7, true));
  EXPECT_FALSE(fallback.error);
  EXPECT_EQ(fallback.values.size(), 1u);
  // No copy (another region): the error.
  hub_->manuallySetRegion("TH");
  service_->failNextWithStatus(500);
  auto none = wait(manager_->requestTournamentScheduleWithGameID(7, true));
  ASSERT_TRUE(none.error);
  EXPECT_EQ(KWErrorUtility::httpStatusOfError(*none.error), 500);
}

TEST_F(KWTournamentTest, ErrorsOfTheApi) {
  auto missing = wait(manager_->requestTournament(999, false));
  ASSERT_TRUE(missing.error);
  EXPECT_TRUE(KWTournamentError::isTournamentErrorOfType(*missing.error, KWTournamentErrorTypeNotExist));
  // Neither the team nor the team list was requested earlier in this test, so no copy can stand in
  // for the error.
  service_->failNextRequest("error_server");
  auto server = wait(manager_->requestTournamentTeam(601, true));
  ASSERT_TRUE(server.error);
  EXPECT_TRUE(KWTournamentError::isTournamentErrorOfType(*server.error, KWTournamentErrorTypeServer));
  service_->failNextRequest("error_params");
  auto params = wait(manager_->requesetTournamentTeamArrForGame(7, true));
  ASSERT_TRUE(params.error);
  // This one arrives in the general server error domain, unlike the two tournament errors above.
  EXPECT_EQ(params.error->domain(), kKWServerErrorDomain);
  // A page asked without a cursor day sends nothing and fails.
  const size_t before = apiRequests();
  auto noCursor = wait(manager_->requestTournamentScheduleByDateFromDate(std::nullopt, 7));
  ASSERT_TRUE(noCursor.error);
  EXPECT_EQ(noCursor.error->code(), KWErrorUtility::nilParamError().code());
  // The unchanged count proves that the request was stopped before sending, not refused by the
  // service.
  EXPECT_EQ(apiRequests(), before);
}

TEST_F(KWTournamentTest, AnErrorWinsOverDataAndTestServersHaveTheirOwnHost) {
  // The reply holds both an error and an empty list of dates; reading the dates first would pass
  // it off as an empty page.
  service_->answerNextRequest({{"error", "error_server"}, {"dates", json::array()}});
  auto page = wait(manager_->requestTournamentScheduleByDateFromDate(clock().now(), 7));
  ASSERT_TRUE(page.error);
  EXPECT_TRUE(KWTournamentError::isTournamentErrorOfType(*page.error, KWTournamentErrorTypeServer));
  // Null for tournament and matches is a valid answer: the day is kept, with its one tournament
  // element left without a tournament.
  service_->answerNextRequest(
      {{"dates", json::array({{{"20260310", json::array({{{"match_date", "20260310"},
                                                          {"tournament", nullptr},
                                                          {"matches", nullptr}}})}}})}});
  page = wait(manager_->requestTournamentScheduleByDateFromDate(clock().now(), 7));
  ASSERT_FALSE(page.error) << page.error->describe();
  ASSERT_EQ(page.values.at(0)->scheduleArr.size(), 1u);
  EXPECT_FALSE(page.values[0]->scheduleArr[0].tournamentArr[0].tournament);

  // Stores a copy under the live key. The next request comes with no time passed, so only the
  // changed key can explain a new fetch.
  ASSERT_FALSE(wait(manager_->requestTournament(501, false)).error);
  useTestServers(true);
  const size_t before = apiRequests();
  // Another key: fetched again, from the test servers' host.
  ASSERT_FALSE(wait(manager_->requestTournament(501, false)).error);
  EXPECT_EQ(apiRequests(), before + 1);
  auto last = server().requestLog().last("GET", "/api/tournaments/501/");
  ASSERT_TRUE(last);
  // rfind with position 0 tests for a prefix, so a port after the host name is allowed. A missing
  // header becomes an empty string and fails the check.
  EXPECT_EQ(last->header("Host").value_or("").rfind("tournament-test.devserver.test", 0), 0u);
}

TEST_F(KWTournamentTest, HostsAreHttpsOnlyAndTakeACheckedRegionCode) {
  struct Case {
    std::string region;
    std::optional<std::string> origin;
  };
  // An accepted code is lowercased and may hold dots between its parts, as "IN.TH" does. Refused
  // are the empty code, blanks, slashes, port or user characters, empty parts around a dot, and a
  // code of 33 letters.
  const Case cases[] = {
      {"SG", "https://tournament-sg.devserver.test"},
      {"IN.TH", "https://tournament-in.th.devserver.test"},
      {"", std::nullopt},
      {"S G", std::nullopt},
      {"sg/../evil", std::nullopt},
      {"sg.evil.test:8443@x", std::nullopt},
      {"a..b", std::nullopt},
      {".sg", std::nullopt},
      {"sg.", std::nullopt},
      {std::string(33, 'a'), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(manager_->webService().tournamentURLForRegion(c.region), c.origin) << "\"" << c.region << "\"";
  // The test servers' one host takes no region at all.
  useTestServers(true);
  EXPECT_EQ(manager_->webService().tournamentURLForRegion("S G"), "https://tournament-test.devserver.test");
  // Switched back so that the part below works with the live host, the one whose scheme is
  // changed.
  useTestServers(false);

  // A host configured for plain http is not used: nothing is sent, the
  // request fails.
  auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
  // Merged into a copy of the current configuration, so the other settings stay as they were and
  // only the scheme differs.
  config->merge({{"hosts", {{"live", {{"tournament", {{"scheme", "http"}}}}}}}});
  platform::Configuration::setCurrent(config);
  EXPECT_FALSE(manager_->webService().tournamentURLForRegion("SG"));
  const size_t before = apiRequests();
  // Forced, so that the request has to go for the host. Both the request count and the server's
  // own log must show that nothing arrived.
  auto refused = wait(manager_->requestTournament(501, true));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->code(), KWErrorUtility::nilResultError().code());
  EXPECT_EQ(apiRequests(), before);
  EXPECT_EQ(server().requestLog().count("GET", "/api/tournaments/501/"), 0u);
}

TEST_F(KWTournamentTest, ObjectsAndPagingThroughTheManager) {
  auto tournament =
      wait(manager_->requestTournament(devserver::TournamentService::kTournamentWithPages, false));
  ASSERT_EQ(tournament.values.size(), 1u);
  EXPECT_FALSE(tournament.values[0].leaderBoardURL.empty());
  auto team = wait(manager_->requestTournamentTeam(601, false));
  ASSERT_EQ(team.values.size(), 1u);
  EXPECT_EQ(team.values[0].memberArr->size(), 5u);
  auto teams = wait(manager_->requesetTournamentTeamArrForGame(7, false));
  ASSERT_EQ(teams.values.size(), 1u);
  EXPECT_EQ(teams.values[0].size(), 8u);

  // Paging backwards asks for 4 + 0 days without the cursor day, hence 4 days in the reply where a
  // first page has 9.
  auto page = wait(manager_->requestTournamentScheduleWithGameIDTournamentBeforeDate(
      7, devserver::TournamentService::kTournamentWithPages, clock().now()));
  ASSERT_EQ(page.values.size(), 1u);
  EXPECT_EQ(service_->lastQuery()["tournament_id"], "501");
  EXPECT_EQ(service_->lastQuery()["before"], "4");
  EXPECT_EQ(service_->lastQuery()["after"], "0");
  EXPECT_EQ(service_->lastQuery()["get_cursor_date_data"], "0");
  EXPECT_EQ(page.values[0]->scheduleArr.size(), 4u);
  EXPECT_TRUE(page.values[0]->hasMorePrevious);  // from "before_more"
}

TEST_F(KWTournamentTest, MatchDetailsShowTheCopyThenTheFetched) {
  const uint64_t id = devserver::TournamentService::kVideoMatchID;
  auto first = wait(manager_->requestMatchDetailInfoForMatchID(id, false));
  ASSERT_EQ(first.values.size(), 1u);
  EXPECT_EQ(first.values[0].matchID, id);
  // No time passes between the two calls. A schedule page would be answered from its copy alone,
  // but match details expire at once, so the copy and the fetched value both arrive and the count
  // goes to 2.
  auto again = wait(manager_->requestMatchDetailInfoForMatchID(id, false));
  EXPECT_EQ(again.values.size(), 2u);
  EXPECT_EQ(apiRequests(), 2u);
}

TEST_F(KWTournamentTest, LiveStreamChoice) {
  // Starts with both a channel and a round video, so the first check shows which one wins. Each
  // later step takes away or changes one thing.
  KWTournamentMatchDetailInfo match;
  match.matchState = KWTournamentMatchStatePlaying;
  match.tarpoChannelID = 1001;
  KWTournamentMatchRound round;
  round.videoURL = "https://www.youtube.com/watch?v=abcdefghijk";
  round.roundState = KWTournamentMatchRoundStateInProgress;
  match.rounds = std::vector<KWTournamentMatchRound>{round};

  auto live = wait(manager_->liveStreamForMatch(match));
  ASSERT_EQ(live.values.size(), 1u);
  ASSERT_TRUE(live.values[0]);
  EXPECT_EQ(live.values[0]->type, KWTournamentMatchLiveStreamTypeLiveChannel);
  EXPECT_EQ(live.values[0]->thumbURL, "https://live.test/thumb/1001.jpg");

  // A channel id of 0 means no channel, which leaves the last round's video.
  match.tarpoChannelID = 0;
  auto video = wait(manager_->liveStreamForMatch(match));
  ASSERT_TRUE(video.values.at(0));
  EXPECT_EQ(video.values[0]->type, KWTournamentMatchLiveStreamTypeRoundVideo);
  EXPECT_EQ(video.values[0]->hlsVideo->type, KWForumVideo::kTypeVideoSite);
  // For a video site the thumbnail is derived from the id in the link, here "abcdefghijk".
  EXPECT_NE(video.values[0]->thumbURL.find("/vi/abcdefghijk/hqdefault.jpg"), std::string::npos);
  EXPECT_TRUE(KWTournamentManager::matchHasLiveStream(match));

  // A plain stream address has no such picture, so the video's own thumbnail is expected, with
  // "/preview/" in place of "/video/".
  match.rounds->back().videoURL = "https://cdn.test/video/r1/index.m3u8";
  auto stream = wait(manager_->liveStreamForMatch(match));
  EXPECT_EQ(stream.values.at(0)->hlsVideo->streamURL, "https://cdn.test/video/r1/index.m3u8");
  EXPECT_EQ(stream.values[0]->thumbURL, "https://cdn.test/preview/r1/index.m3u8");

  // The address is still there; the finished round alone turns the answer to false.
  match.rounds->back().roundState = KWTournamentMatchRoundStateFinished;
  EXPECT_FALSE(KWTournamentManager::matchHasLiveStream(match));
  match.rounds->back().videoURL.clear();
  // at(0) requires that a value was sent: "no stream" is an empty optional, not a signal without
  // values.
  EXPECT_FALSE(wait(manager_->liveStreamForMatch(match)).values.at(0));

  // A running match without channel or rounds has nothing to show.
  KWTournamentMatchBasicInfo summary;
  summary.matchState = KWTournamentMatchStatePlaying;
  EXPECT_FALSE(KWTournamentManager::matchHasLiveStream(summary));
  EXPECT_FALSE(wait(manager_->liveStreamForMatch(summary)).values.at(0));
  // The match state is checked before the channel, so an ended match gives no stream even with
  // channel 1001 set.
  summary.matchState = KWTournamentMatchStateEnded;
  summary.tarpoChannelID = 1001;
  EXPECT_FALSE(wait(manager_->liveStreamForMatch(summary)).values.at(0));
}

}  // namespace
}  // namespace tolvan::testing
