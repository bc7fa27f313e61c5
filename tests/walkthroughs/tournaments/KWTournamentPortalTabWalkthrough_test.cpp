// The tournaments on the game portal, as a person meets them: the portal's
// Tournaments tab shows a tournament of the devserver's schedule; in every
// shipped language, chosen in Settings, the tab's title, the segments, the
// days of the schedule and the matches' states read in that language, with
// no English phrase the language has its own words for, no bare key and no
// English month or weekday. Pictures of each go to the UI gallery.
#include <gtest/gtest.h>

#include "fixtures/KWLanguageSwitchWalkthroughFixture.h"
#include "platform/ui/InputDriver.h"

namespace tolvan {
namespace {

constexpr const char* kKWTournamentPortalTabID = "portal.tab.tournament";

class KWTournamentPortalTabWalkthroughTest : public languagewalk::KWLanguageSwitchWalkthroughTest {};

TEST_F(KWTournamentPortalTabWalkthroughTest, TheTabShowsTheScheduleInEveryShippedLanguage) {
  ASSERT_TRUE(roads_.openPortalTab(kKWTournamentPortalTabID));
  EXPECT_TRUE(runWithTimeUntil([&] {
    settle();
    return shows("Spring Cup");
  })) << "the tab never showed a tournament of the schedule";
  picture("walkthrough_game_portal_tournaments");
  walkEveryLanguageToPortalTab(kKWTournamentPortalTabID, "ky_tab_tournament",
                               {"ky_tournament_schedule", "ky_round_ended"}, "tournaments");
}

}  // namespace
}  // namespace tolvan
