/*
 * Checks how the home, tournament and team schedule logics ask for pages, merge days and choose
 * their empty text. The fixture puts the tournament manager into the hub the logics are built
 * with, so the last query the service recorded shows what a fetch sent. Days are built from plain
 * date texts and handed straight to a logic, which sets the cursor dates without a first load.
 */
#include "tournaments/schedule/TournamentScheduleLogic.h"

#include <gtest/gtest.h>

#include "tournaments/data/KWTournamentTestFixture.h"
#include "tournaments/schedule/TournamentScheduleLogicHome.h"
#include "tournaments/schedule/TournamentScheduleLogicTeam.h"
#include "tournaments/schedule/TournamentScheduleLogicTournament.h"
#include "util/DateFormatting.h"
#include "util/KWErrorUtility.h"
#include "util/PhraseLookup.h"

namespace tolvan::testing {
namespace {

class TournamentScheduleLogicTest : public KWTournamentTest {
 protected:
  void SetUp() override {
    KWTournamentTest::SetUp();
    // hub_ and manager_ come from the base fixture, so its SetUp() has to run before the manager
    // is installed.
    KWTestHub::install<KWTournamentManager>(*hub_, manager_);
  }
  void TearDown() override {
    // The lookup is set through a free function and would outlive this test object, so it is
    // cleared here before a later test can see it.
    setPhraseLookup(nullptr);
    KWTournamentTest::TearDown();
  }
  // Builds days that carry a date and no tournaments, in the order given. Each text must parse as
  // YYYYMMDD, since the result is dereferenced without a check.
  static KWTournamentSchedule daysOf(std::initializer_list<const char*> texts) {
    std::vector<KWTournamentScheduleByDate> days;
    for (const char* text : texts) {
      KWTournamentScheduleByDate day;
      day.date = *dateWithFormatYYYYMMDD(text);
      days.push_back(day);
    }
    return KWTournamentSchedule(days);
  }
};

TEST_F(TournamentScheduleLogicTest, EachModeAsksForItsOwnPages) {
  TournamentScheduleLogicHome home(hub_, KWTournamentOpts{7, KWGamePortalNestLevelTab});
  TournamentScheduleLogicTournament tournament(hub_, KWTournamentCalendarOpts(7, 501));
  TournamentScheduleLogicTeam team(hub_, 7, 602);
  EXPECT_TRUE(home.showTournamentHeader());
  EXPECT_FALSE(tournament.showTournamentHeader());
  EXPECT_FALSE(team.showTournamentHeader());
  struct Case {
    TournamentScheduleLogic* logic;
    const char* extraKey;
    const char* extraValue;
  };
  // Home has no key of its own; the other two must add exactly one id to every request.
  for (const Case& c : {Case{&home, nullptr, nullptr}, Case{&tournament, "tournament_id", "501"},
                        Case{&team, "team_id", "602"}}) {
    c.logic->updateSchedule(daysOf({"20260310", "20260311", "20260312"}));
    ASSERT_FALSE(wait(c.logic->fetchPrevBatch()).error);
    auto query = service_->lastQuery();
    // Paging back starts at the first loaded day and leaves that day out: 10, 11 and 12 March give
    // cursor 20260310 with 4 before, 0 after and no cursor-day data.
    EXPECT_EQ(query["cursor_date"], "20260310");
    EXPECT_EQ(query["before"], "4");
    EXPECT_EQ(query["after"], "0");
    EXPECT_EQ(query["get_cursor_date_data"], "0");
    // The sum of both counts also catches a logic that sends the other mode's id beside its own.
    EXPECT_EQ(query.count("tournament_id") + query.count("team_id"), c.extraKey ? 1u : 0u);
    if (c.extraKey) EXPECT_EQ(query[c.extraKey], c.extraValue);
    ASSERT_FALSE(wait(c.logic->fetchNextBatch()).error);
    query = service_->lastQuery();
    EXPECT_EQ(query["cursor_date"], "20260312");
    EXPECT_EQ(query["before"], "0");
    EXPECT_EQ(query["after"], "4");
    // A full fetch, unlike paging, asks for the cursor day's own data.
    ASSERT_FALSE(wait(c.logic->fetchScheduleWithIsUserTriggered(true)).error);
    query = service_->lastQuery();
    EXPECT_EQ(query["get_cursor_date_data"], "1");
    if (c.extraKey) EXPECT_EQ(query[c.extraKey], c.extraValue);
  }
}

TEST_F(TournamentScheduleLogicTest, MergingAndTheEmptyCases) {
  TournamentScheduleLogicTeam team(hub_, 7, 602);
  // A batch has nothing to merge into before the first updateSchedule(), so the logic stays
  // without a schedule.
  team.updateScheduleWithBatch(daysOf({"20260310"}).tournamentScheduleByDate());
  EXPECT_FALSE(team.schedule());
  // Nothing loaded: paging fails and asks nothing.
  const size_t before = apiRequests();
  EXPECT_TRUE(wait(team.fetchNextBatch()).error);
  EXPECT_EQ(apiRequests(), before);

  team.updateSchedule(daysOf({"20260310", "20260312"}));
  // The batch is unsorted and repeats the 12th: 10, 12 merged with 14, 12, 9 must give 9, 10, 12,
  // 14.
  team.updateScheduleWithBatch(daysOf({"20260314", "20260312", "20260309"}).tournamentScheduleByDate());
  const auto& days = team.schedule()->tournamentScheduleByDate();
  ASSERT_EQ(days.size(), 4u);
  // Strictly less, so the loop proves both ascending order and the absence of a repeated day.
  for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1].date, days[i].date);
}

TEST_F(TournamentScheduleLogicTest, EmptyTextsComeFromThePhrases) {
  TournamentScheduleLogicHome home(hub_, KWTournamentOpts{7, KWGamePortalNestLevelTab});
  TournamentScheduleLogicTournament tournament(hub_, KWTournamentCalendarOpts(7, 501));
  EXPECT_EQ(home.emptyStr(), "");
  setPhraseLookup([](std::string_view key) {
    return key == "ky_match_no_data" ? std::string("No matches") : std::string(key);
  });
  // The same object gave an empty text above, so the phrase is looked up at each call and not kept
  // from construction.
  EXPECT_EQ(home.emptyStr(), "No matches");
  // The lookup echoes unknown keys, so an empty result here shows that no phrase key was used.
  EXPECT_EQ(tournament.emptyStr(), "");
}

}  // namespace
}  // namespace tolvan::testing
