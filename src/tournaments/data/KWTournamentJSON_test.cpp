/*
 * Checks the mapping of tournament bodies written inline, then schedule merging, server error
 * texts and the building of options. Most of the checks are about the lenient edges: which input
 * is dropped, which leaves a property empty, and which fails the whole record. dayRecord supplies
 * the well-formed records that the page, grouping and hidden-match tests vary. The tests share no
 * data, so they can run in any order.
 */
#include "tournaments/data/KWTournamentJSON.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tournaments/data/KWTournamentError.h"
#include "tournaments/data/KWTournamentMatchOpts.h"
#include "tournaments/data/KWTournamentOpts.h"
#include "tournaments/data/KWTournamentWebService.h"
#include "util/DateFormatting.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Gives a record that maps, with a fixed name and no matches unless some are passed, so a test
// states only what it varies.
json dayRecord(const std::string& day, uint64_t tournament, json matches = json::array()) {
  return {{"match_date", day}, {"tournament", {{"id", tournament}, {"name", "T"}}}, {"matches", matches}};
}

TEST(KWTournamentJSONTest, PageFlagsFollowTheirRules) {
  // The member extra is laid over the body, before and after are the counts asked for, cursor is
  // passed as requireCursorData, and days is the number of days on the page.
  struct Case {
    const char* name;
    json extra;
    uint32_t before, after;
    bool cursor;
    int days;
    bool morePrevious, moreNext;
  };
  // Rows without cursor data compare the number of days with both counts. With cursor data the
  // cursor's index decides: a cursor matching nothing is index 0, which equals the 0 asked before,
  // and 3 - 0 - 1 = 2 equals the 2 asked after, so both flags are set.
  const Case cases[] = {
      {"both members win even with cursor data",
       {{"before_more", 0}, {"after_more", 1}},
       4,
       4,
       true,
       3,
       false,
       true},
      {"one member alone is ignored", {{"before_more", 1}}, 0, 4, false, 4, false, true},
      {"cursor day found at index 4 of 9", {{"new_cursor_date", "20260305"}}, 4, 4, true, 9, true, true},
      {"cursor day matching nothing counts as 0",
       {{"new_cursor_date", "20250101"}},
       0,
       2,
       true,
       3,
       true,
       true},
      {"no cursor member counts as 0", json::object(), 4, 4, true, 5, false, true},
      {"empty page, 0 before, 4 after", json::object(), 0, 4, false, 0, true, false},
      {"full page forwards", json::object(), 0, 4, false, 4, false, true},
      {"empty page with cursor data wraps to no more", json::object(), 0, 4, true, 0, true, false},
  };
  for (const auto& c : cases) {
    json dates = json::array();
    for (int i = 0; i < c.days; ++i) {
      // The day needs two digits to be read as a date, hence the added zero: the third day is
      // "20260303".
      const std::string day = "202603" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
      // Each day is an element of its own with one record, so grouping leaves exactly c.days days.
      dates.push_back({{day, json::array({dayRecord(day, 1)})}});
    }
    json body = {{"dates", dates}};
    // Puts the row's members beside "dates" at the top level, where schedulePage looks for them.
    body.update(c.extra);
    auto page = KWTournamentJSON::schedulePage(body, c.before, c.after, c.cursor);
    // Must stop the test on failure, because the checks after it dereference the page.
    ASSERT_TRUE(page) << c.name;
    EXPECT_EQ(page->scheduleArr.size(), static_cast<size_t>(c.days)) << c.name;
    EXPECT_EQ(page->hasMorePrevious, c.morePrevious) << c.name;
    EXPECT_EQ(page->hasMoreNext, c.moreNext) << c.name;
  }
}

TEST(KWTournamentJSONTest, GroupsRecordsOfOneDayAndDropsDaylessOnes) {
  // Five records: two of 10 March, one of 9 March and two without a usable day, one lacking
  // "match_date" and one giving it as a number. The name "x" is no date, which shows that the
  // record's own text decides the day.
  json body = {{"dates", json::array({{{"20260310", json::array({dayRecord("20260310", 1)})}},
                                      {{"20260309", json::array({dayRecord("20260309", 3)})}},
                                      {{"x", json::array({dayRecord("20260310", 2),
                                                          {{"tournament", {{"id", 9}}}},
                                                          {{"match_date", 20260311}}})}}})}};
  auto page = KWTournamentJSON::schedulePage(body, 4, 4, false);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->scheduleArr.size(), 2u);
  // The input starts with 10 March, so finding 9 March first shows that the days are sorted.
  EXPECT_EQ(page->scheduleArr[0].date, *dateWithFormatYYYYMMDD("20260309"));
  ASSERT_EQ(page->scheduleArr[1].tournamentArr.size(), 2u);
  // Within one day the records keep the order of the input: tournament 1 came in the first element
  // and 2 in the last.
  EXPECT_EQ(page->scheduleArr[1].tournamentArr[0].tournament->tournamentID, 1u);
  EXPECT_EQ(page->scheduleArr[1].tournamentArr[1].tournament->tournamentID, 2u);
}

TEST(KWTournamentJSONTest, BadSchedulesFail) {
  // In turn: no "dates" at all, "dates" as an object, an element that is no object, and a body
  // that is an array.
  for (const json& body : {json{{"nodates", 1}}, json{{"dates", {{"a", 1}}}},
                           json{{"dates", json::array({1})}}, json::array()}) {
    auto page = KWTournamentJSON::schedulePage(body, 4, 4, true);
    ASSERT_FALSE(page) << body.dump();
    EXPECT_EQ(page.error().code(), KWErrorUtility::wrongResultError().code()) << body.dump();
  }
  // A record member of a kind no rule reads fails the page.
  json body = {
      {"dates",
       json::array({{{"d", json::array({{{"match_date", "20260310"},
                                         {"tournament", 1},
                                         {"matches", json::array({{{"match_id", json::object()}}})}}})}}})}};
  auto page = KWTournamentJSON::schedulePage(body, 4, 4, false);
  ASSERT_TRUE(page);  // nested failures leave their property empty
  // The number 1 is no tournament and an object is no match id, so both mappers fail, yet the day
  // and its record remain.
  EXPECT_FALSE(page->scheduleArr[0].tournamentArr[0].tournament);
  EXPECT_FALSE(page->scheduleArr[0].tournamentArr[0].matchArr);
}

TEST(KWTournamentJSONTest, HiddenMatchesAreDroppedButTheirDayStays) {
  json matches = json::array({{{"match_id", 1}, {"status", "Hidden"}}});
  auto record = KWTournamentJSON::tournamentByDate(dayRecord("20260310", 1, matches));
  ASSERT_TRUE(record && *record);
  // The list has to be present as well as empty; an absent list would mean that the matches were
  // missing or failed to map.
  ASSERT_TRUE((*record)->matchArr);
  EXPECT_TRUE((*record)->matchArr->empty());
  // The hidden match is still in the input, so three go in and two come out. "Bogus" falls back to
  // Visible and therefore survives the filter.
  matches.push_back({{"match_id", 2}, {"status", "Playing"}});
  matches.push_back({{"match_id", 3}, {"status", "Bogus"}});
  record = KWTournamentJSON::tournamentByDate(dayRecord("20260310", 1, matches));
  ASSERT_EQ((*record)->matchArr->size(), 2u);
  EXPECT_EQ((*record)->matchArr->at(0).matchState, KWTournamentMatchStatePlaying);
  EXPECT_EQ((*record)->matchArr->at(1).matchState, KWTournamentMatchStateVisible);
}

TEST(KWTournamentJSONTest, WinFlagsComeFromStatusInSchedulesAndFromScoresInDetails) {
  // The id and the start time are texts and the direct flag is a number, so this body exercises
  // the conversions as well as the win flags.
  auto match =
      KWTournamentJSON::match({{"match_id", "77"},
                               {"status", "Ended"},
                               {"start_time", "1773576000"},
                               {"team_a", {{"id", 1}, {"name", "A"}, {"score", 2}, {"status", "win"}}},
                               {"team_b", {{"id", 2}, {"name", "B"}, {"score", 1}, {"status", "lose"}}},
                               {"tarpo_direct", 1}});
  ASSERT_TRUE(match);
  EXPECT_EQ(match->matchID, 77u);
  EXPECT_TRUE(match->team1Win);
  EXPECT_FALSE(match->team2Win);
  EXPECT_TRUE(match->directlyShowLive);
  EXPECT_EQ(match->team1Score, 2u);
  EXPECT_EQ(*match->matchTime, platform::WallTime(std::chrono::seconds(1773576000)));
  EXPECT_EQ(match->team1->teamName, "A");

  // The body has no match id, so 42 can only come from the argument. It does carry "tarpo_direct",
  // which matchDetail does not read, so the flag is expected to stay false.
  auto details = KWTournamentJSON::matchDetail(
      {{"match", {{"status", "Ended"}, {"team_a_score", 2}, {"team_b_score", 1}, {"tolvan_live_id", 5}}},
       {"tarpo_direct", 1},
       {"rounds",
        json::array({{{"status", "weird"}}, {{"status", "in-progress"}, {"video_url", " https://v/x "}}})}},
      42);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->matchID, 42u);
  EXPECT_TRUE(details->team1Win);
  EXPECT_FALSE(details->team2Win);
  EXPECT_FALSE(details->directlyShowLive);
  EXPECT_EQ(details->tarpoChannelID, 5u);
  ASSERT_EQ(details->rounds->size(), 2u);
  // An unknown round status reads as Finished and does not fail the round or empty the list.
  EXPECT_EQ(details->rounds->at(0).roundState, KWTournamentMatchRoundStateFinished);
  EXPECT_EQ(details->rounds->at(1).roundState, KWTournamentMatchRoundStateInProgress);
  // The blanks around the address in the body are trimmed.
  EXPECT_EQ(details->rounds->at(1).videoURL, "https://v/x");

  // Equal scores set neither flag. The body also shows that status, teams and rounds may all be
  // absent.
  auto even = KWTournamentJSON::matchDetail({{"match", {{"team_a_score", 1}, {"team_b_score", 1}}}}, 1);
  EXPECT_FALSE(even->team1Win || even->team2Win);
}

// Both the home and the schedule lists open a row's live channel at once by
// this rule; the home list once did so for a match without a channel too.
TEST(KWTournamentJSONTest, ARowOpensItsLiveChannelAtOnceOnlyWhenPlayedDirectWithAChannel) {
  struct Case {
    bool direct;
    KWTournamentMatchState state;
    uint64_t channel;
    bool opens;
  };
  // The first row meets all three conditions: direct, playing, and a channel other than 0. Each
  // further row takes away exactly one, so a failure points at the condition that was lost.
  for (const Case& c : {Case{true, KWTournamentMatchStatePlaying, 1001, true},
                        Case{true, KWTournamentMatchStatePlaying, 0, false},
                        Case{false, KWTournamentMatchStatePlaying, 1001, false},
                        Case{true, KWTournamentMatchStateEnded, 1001, false}}) {
    KWTournamentMatchBasicInfo match;
    match.directlyShowLive = c.direct;
    match.matchState = c.state;
    match.tarpoChannelID = c.channel;
    EXPECT_EQ(match.opensLiveChannelAtOnce(), c.opens) << c.direct << " " << c.state << " " << c.channel;
  }
}

TEST(KWTournamentJSONTest, NumbersAreCheckedNeverCast) {
  // Out of range or not whole is absent (0); other kinds fail the record.
  EXPECT_EQ(KWTournamentJSON::team({{"id", -1}})->teamID, 0u);
  EXPECT_EQ(KWTournamentJSON::team({{"id", 1.5}})->teamID, 0u);
  EXPECT_EQ(KWTournamentJSON::team({{"id", 1e300}})->teamID, 0u);
  // A numeric text and the number itself must give the same id.
  EXPECT_EQ(KWTournamentJSON::team({{"id", "12"}})->teamID, KWTournamentJSON::team({{"id", 12}})->teamID);
  EXPECT_EQ(KWTournamentJSON::team({{"id", ""}})->teamID, 0u);
  // Leftover letters make the text no number, which fails the record, while the empty text just
  // above reads as 0.
  EXPECT_FALSE(KWTournamentJSON::team({{"id", "12abc"}}));
  EXPECT_FALSE(KWTournamentJSON::team({{"id", json::array()}}));
  EXPECT_FALSE(KWTournamentJSON::team({{"name", json::object()}}));
  // A number is accepted for a text member and stored as its decimal text, while the object in the
  // check above is not.
  EXPECT_EQ(KWTournamentJSON::team({{"name", 12}})->teamName, "12");
  // A match time past the years the clock holds is none.
  for (const char* far : {"100000000000", "253402300799", "-100000000000"})
    EXPECT_FALSE(KWTournamentJSON::match({{"start_time", far}})->matchTime) << far;
  // A schedule match's team takes no lenient defaults: a text id leaves it empty.
  EXPECT_FALSE(KWTournamentJSON::match({{"team_a", {{"id", "1"}}}})->team1);
}

TEST(KWTournamentJSONTest, TeamsMembersAndHeroes) {
  auto team = KWTournamentJSON::teamDetails(
      {{"id", 3},
       {"description", "d"},
       {"members", json::array({{{"summoner_name", "n"}, {"tarpo", "1001"}}, {{"name", "x"}}})}});
  ASSERT_TRUE(team);
  ASSERT_EQ(team->memberArr->size(), 2u);
  // The channel arrives as a text and is stored as a number. The second member has none and must
  // stay empty, not become 0.
  EXPECT_EQ(team->memberArr->at(0).tarpoChannelID, 1001.0);
  EXPECT_FALSE(team->memberArr->at(1).tarpoChannelID);
  auto broken = KWTournamentJSON::teamDetails({{"id", 3}, {"members", json::array({1})}});
  ASSERT_TRUE(broken);
  // The number 1 is no member record, so the list is dropped while the team around it still maps.
  EXPECT_FALSE(broken->memberArr);

  // Reaches the hero stats through round, team and hero, so each nested mapper on the way has to
  // succeed.
  auto round = KWTournamentJSON::round(
      {{"team_a",
        {{"heroes", json::array({{{"stats", {{"coins", 1234}}}}, {{"stats", {{"creeps", 7}}}}})}}}});
  ASSERT_TRUE(round);
  const auto& heroes = *round->team1->heroes;
  EXPECT_EQ(heroes[0].stats->coinsCount, "1234");
  // The first hero reports coins only, so its creep count must be empty and not 0.
  EXPECT_FALSE(heroes[0].stats->creepsCount);
  EXPECT_EQ(heroes[1].stats->creepsCount, 7.0);
  // A status of the wrong kind fails the round, unlike an unknown text, which has a fallback.
  EXPECT_FALSE(KWTournamentJSON::round({{"status", 1}}));

  EXPECT_FALSE(KWTournamentJSON::teamList({{"teams", 1}}));
  EXPECT_EQ(KWTournamentJSON::teamList({{"teams", json::array({{{"id", 1}}, {{"id", 2}}})}})->size(), 2u);
}

TEST(KWTournamentScheduleTest, MergingReplacesRepeatedDaysWhole) {
  // Makes a day with a single record. The tournament id marks where the day came from: 1 for the
  // held schedule, 2 for the merged batch.
  auto day = [](const char* text, uint64_t tournament) {
    KWTournamentScheduleByDate d;
    d.date = *dateWithFormatYYYYMMDD(text);
    KWTournamentByDate record;
    record.date = d.date;
    record.tournament = KWTournamentBasicInfo{tournament, "", ""};
    d.tournamentArr.push_back(record);
    return d;
  };
  KWTournamentSchedule held({day("20260310", 1), day("20260311", 1), day("20260312", 1)});
  // Merging an empty batch must change nothing.
  EXPECT_EQ(held.scheduleAfterMergingWithBatch({}), held);
  // The batch is out of order and shares 11 March with the held days, so 3 + 3 - 1 = 5 days are
  // expected: 9 to 12 and 14 March.
  auto merged =
      held.scheduleAfterMergingWithBatch({day("20260314", 2), day("20260311", 2), day("20260309", 2)});
  const auto& days = merged.tournamentScheduleByDate();
  ASSERT_EQ(days.size(), 5u);
  // Strictly less, so this rules out a repeated day as well as a wrong order.
  for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1].date, days[i].date);
  // Index 2 is 11 March. Its one record has id 2, so the batch's day took the place of the held
  // one and was not added to it.
  EXPECT_EQ(days[2].tournamentArr.size(), 1u);
  EXPECT_EQ(days[2].tournamentArr[0].tournament->tournamentID, 2u);
  EXPECT_EQ(days[1].tournamentArr[0].tournament->tournamentID, 1u);
  // The merge returns a new schedule; the held one keeps its three days.
  EXPECT_EQ(held.tournamentScheduleByDate().size(), 3u);
}

TEST(KWTournamentErrorTest, ServerTextsMapToTheirDomains) {
  // The value is JSON and not a string, so that the table can include a server value that is no
  // text, such as 42.
  struct Case {
    json value;
    const char* domain;
    int64_t code;
  };
  const Case cases[] = {
      {"error_server", kKWTournamentErrorDomain, KWTournamentErrorTypeServer},
      {"error_tournament_not_exist", kKWTournamentErrorDomain, KWTournamentErrorTypeNotExist},
      {"something_else", kKWTournamentErrorDomain, KWTournamentErrorTypeOther},
      {"", kKWTournamentErrorDomain, KWTournamentErrorTypeOther},
      {42, kKWTournamentErrorDomain, KWTournamentErrorTypeOther},
  };
  for (const auto& c : cases) {
    auto error = KWTournamentWebService::errorFromServerValue(c.value);
    EXPECT_EQ(error.domain(), c.domain) << c.value.dump();
    EXPECT_EQ(error.code(), c.code) << c.value.dump();
  }
  // This text belongs to the common server errors, so it must come back in their domain and not as
  // a tournament error of type Other.
  auto params = KWTournamentWebService::errorFromServerValue("error_params");
  EXPECT_EQ(params.domain(), kKWServerErrorDomain);
  EXPECT_TRUE(KWTournamentError::isTournamentErrorOfType(
      KWTournamentError::tournamentErrorFromString("error_server"), KWTournamentErrorTypeServer));
  EXPECT_FALSE(KWTournamentError::isTournamentError(params));
}

TEST(KWTournamentOptsTest, OptionsFromScriptsAndMatches) {
  // The text "subtab" selects the subtab level; the next check leaves the member out and expects
  // the tab level.
  EXPECT_EQ(KWTournamentOpts::fromDictionary({{"gameID", 7}, {"nestLevel", "subtab"}}).nestLevel,
            KWGamePortalNestLevelSubtab);
  EXPECT_EQ(KWTournamentOpts::fromDictionary({{"gameID", 7}}).nestLevel, KWGamePortalNestLevelTab);
  // A negative id does not fit an unsigned one and reads as 0, with no wrapping to a large number.
  EXPECT_EQ(KWTournamentOpts::fromDictionary({{"gameID", -7}}).gameID, 0u);
  KWTournamentMatchBasicInfo entry;
  entry.matchID = 55;
  // Options built from a match carry its id and keep its info, while those built from an id alone,
  // further down, have no info.
  KWTournamentMatchOpts fromEntry(7, 3, entry);
  EXPECT_EQ(fromEntry.matchID(), 55u);
  EXPECT_TRUE(fromEntry.matchInfo());
  KWTournamentMatchOpts fromIDs(7, 3, uint64_t{56});
  EXPECT_FALSE(fromIDs.matchInfo());
}

}  // namespace
}  // namespace tolvan
