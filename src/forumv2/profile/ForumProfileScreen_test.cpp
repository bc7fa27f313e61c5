// The forum profile screen over the devserver's game-profile service: the
// rows of the selected game, the game record's rows and their page, missing
// figures, the threads row, the add-buddy bar and its outcomes.
#include <gtest/gtest.h>

#include "config/KWLandingViewManager.h"
#include "forumv2/profile/ForumProfileViewController.h"
#include "forumv2/profile/ForumV2ProfileTestFixture.h"
#include "forumv2/profile/ForumV2UserThreadsViewController.h"
#include "net/MoxTCPError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWInputAlertViewController.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Drives the real screen through the navigation port: a test stores a profile in profiles_, opens
// the user's screen and compares the table as plain text. Taps are made by calling the row or the
// header directly.
class ForumProfileScreenTest : public testing::ForumV2ProfileTest {
 protected:
  // Returns null if another screen ended up on top; the EXPECT only records that, so each caller
  // asserts on the result before using it.
  ForumProfileViewController* open(uint64_t userID) {
    auto shown = awaitSignal(profileNavigation_->navigateToForumV2UserProfile(userID).take(1));
    EXPECT_EQ(shown.values.size(), 1u);
    auto* screen = top<ForumProfileViewController>();
    EXPECT_TRUE(screen);
    return screen;
  }
  // Waits until the profile has arrived, so it suits only users the service knows. Use open() for
  // an unknown one.
  ForumProfileViewController* openLoaded(uint64_t userID) {
    auto* screen = open(userID);
    if (screen) {
      EXPECT_TRUE(runUntil([&] { return screen->profile().has_value(); }));
    }
    settle();
    return screen;
  }
  // Each section's rows as "title=value", top to bottom.
  static std::vector<std::vector<std::string>> rows(const ForumProfileViewController& screen) {
    std::vector<std::vector<std::string>> out;
    for (const auto& section : screen.datasource()->rootElement()->sections()) {
      out.emplace_back();
      for (const auto& row : section->rows()) {
        // A row of another kind reads "?", so it fails the comparison instead of being skipped. A
        // missing value leaves nothing after the sign, as in "FORUM STATS=".
        auto* label = dynamic_cast<KWLabelElement*>(row.get());
        out.back().push_back(label ? label->title().value_or("") + "=" + label->subTitle().value_or("")
                                   : "?");
      }
    }
    return out;
  }
  static std::shared_ptr<RZElement> row(const ForumProfileViewController& screen, size_t section,
                                        size_t index) {
    // at() throws on a missing section or row, which fails the test instead of reading past the
    // end.
    return screen.datasource()->rootElement()->sections().at(section)->rows().at(index);
  }
};

// 53.25 is exact in binary, so it is a true half: 532.5 rounds to 533 and gives 53.3, where
// formatting it directly could round to the even 53.2.
TEST(ForumProfileWinRateTest, RoundsToOneDecimalHalvesAwayFromZero) {
  const std::pair<double, const char*> cases[] = {{50, "50.0%"},   {53.25, "53.3%"}, {0.05, "0.1%"},
                                                  {100, "100.0%"}, {0, "0.0%"},      {66.666, "66.7%"}};
  for (const auto& [rate, text] : cases)
    EXPECT_EQ(ForumProfileViewController::winRateText(rate), text) << rate;
}

TEST_F(ForumProfileScreenTest, RowsOfTheSelectedGameTheLastEntryWinsAndRecordRowsOpenThePage) {
  // Game 7 is listed twice with different names and ranks, so the expected "AinoP" and rank 3 can
  // only come from the later entry. Star Racers has null figures, which has to give no record
  // section.
  profiles_->setProfile(42,
                        profile("aino", json::array({game("Puzzle Night", 7, 1, kForum, {{"name", "Early"}}),
                                                     game("Star Racers", 8, 2, 801, nullptr),
                                                     game("Puzzle Night", 7, 3, kForum,
                                                          {{"name", "AinoP"},
                                                           {"redirect_url", "https://record.tolvan.test/42"},
                                                           {"level", "42"},
                                                           {"rank", "Gold"},
                                                           {"num_match", "318"},
                                                           {"skill_level", "Expert"},
                                                           {"win_rate", 53.25},
                                                           {"kill_cnt", "12"},
                                                           {"assist_cnt", "7"},
                                                           {"mvp_cnt", "3"}})})));
  auto* screen = openLoaded(42);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->selectedGame(), std::optional<uint32_t>(7));
  // The record rows follow the order of the screen's own field list, not the JSON's, where the win
  // rate precedes the kills and the MVP count comes last.
  const std::vector<std::vector<std::string>> want = {
      {"FORUM STATS=", "Threads=4", "Posts=12", "Likes=28"},
      {"Puzzle Night=ID: AinoP", "Level=42", "Ranking=Gold", "Matches=318", "Skill level=Expert",
       "Win rate=53.3%", "MVP=3", "Kills=12", "Assists=7"}};
  EXPECT_EQ(rows(*screen), want);
  EXPECT_EQ(screen->profileHeader()->rank(), std::optional<int64_t>(3));
  // Posts and likes leave room on the right; threads and the record rows lead on.
  EXPECT_EQ(dynamic_cast<KWLabelElement*>(row(*screen, 0, 2).get())->cellContentPadding().right, 40);
  EXPECT_TRUE(row(*screen, 0, 1)->hasNextPage());
  EXPECT_FALSE(row(*screen, 0, 2)->hasNextPage());
  // Row 0 of a section is its heading, so row 5 of the record is the win rate.
  EXPECT_TRUE(row(*screen, 1, 5)->hasNextPage());
  row(*screen, 1, 5)->selectedCellForTableView(*screen->tableView());
  settle();
  EXPECT_EQ(pages_, std::vector<std::string>{"https://record.tolvan.test/42"});
  pictures("forum_profile");

  // The chooser's other game: its figures, no record section.
  screen->profileHeader()->selectGame(8);
  // The rows are read straight after the choice without waiting, so the header's callback and the
  // rebuild have to run within selectGame().
  EXPECT_EQ(rows(*screen).size(), 1u);
  EXPECT_EQ(rows(*screen)[0][2], "Posts=12");
  EXPECT_EQ(screen->profileHeader()->lblTitle().text(), "Star Racers");

  // The threads row opens the user's threads in the game's forum.
  screen->profileHeader()->selectGame(7);
  row(*screen, 0, 1)->selectedCellForTableView(*screen->tableView());
  ASSERT_TRUE(runUntil([&] { return top<ForumV2UserThreadsViewController>() != nullptr; }));
  auto* threads = top<ForumV2UserThreadsViewController>();
  // The threads screen needs the user's id as well as the name; the id comes from the screen, the
  // name from the profile.
  EXPECT_EQ(threads->user().uid, 42u);
  EXPECT_EQ(threads->user().name, "aino");
  EXPECT_EQ(threads->forumID(), kForum);
}

TEST_F(ForumProfileScreenTest, AGameRecordOpensOnlyAsAWebPage) {
  struct Case {
    const char* url;
    bool opens;
  };
  uint64_t uid = 60;
  // Only http and https addresses count as pages. The other three cases keep their rows and values
  // but must lose both the next-page mark and the tap.
  for (const Case& c : {Case{"http://record.tolvan.test/1", true}, Case{"javascript:alert(1)", false},
                        Case{"file:///etc/passwd", false}, Case{"tolvan://open/chat", false}}) {
    SCOPED_TRACE(c.url);
    // The list is shared by the whole loop, so a page opened by an earlier case would otherwise be
    // counted again.
    pages_.clear();
    profiles_->setProfile(
        ++uid, profile("u", json::array({game("Puzzle Night", 7, 1, kForum,
                                              {{"name", "R"}, {"redirect_url", c.url}, {"level", "3"}})})));
    // Each case has its own user, 61 to 64. With one id for all, a cached profile from the case
    // before could satisfy openLoaded() before the new answer arrived.
    auto* screen = openLoaded(uid);
    ASSERT_TRUE(screen);
    auto level = row(*screen, 1, 1);
    EXPECT_EQ(level->hasNextPage(), c.opens);
    level->selectedCellForTableView(*screen->tableView());
    settle();
    EXPECT_EQ(pages_.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(ForumProfileScreenTest, MissingFiguresGiveZerosAndOnlyWhatTheGameSent) {
  json bare = game("Puzzle Night", 7, 0, kForum, {{"name", "OnlyName"}});
  // Erasing the key leaves the forum figures absent, which differs from figures of zero: the rows
  // read the same, but there is no forum to open.
  bare.erase("forum_stats");
  profiles_->setProfile(43, profile("dagny", json::array({bare})));
  auto* screen = openLoaded(43);
  ASSERT_TRUE(screen);
  // The record section still appears because the game sent a name; fields it left out get no row,
  // not an empty one.
  const std::vector<std::vector<std::string>> want = {{"FORUM STATS=", "Threads=0", "Posts=0", "Likes=0"},
                                                      {"Puzzle Night=ID: OnlyName"}};
  EXPECT_EQ(rows(*screen), want);
  // Without forum figures the threads row leads nowhere.
  row(*screen, 0, 1)->selectedCellForTableView(*screen->tableView());
  settle();
  EXPECT_EQ(top<ForumProfileViewController>(), screen);

  // A game the user does not play: zeros and no record section.
  profiles_->setProfile(44, profile("chidi", json::array({game("Star Racers", 8, 2, 801, {{"name", "c"}})})));
  // The selection stays on the portal's game, since an arriving profile only fills an empty
  // selection. Star Racers therefore does not step in for it.
  auto* other = openLoaded(44);
  ASSERT_TRUE(other);
  EXPECT_EQ(rows(*other),
            (std::vector<std::vector<std::string>>{{"FORUM STATS=", "Threads=0", "Posts=0", "Likes=0"}}));

  // A user the service does not know: nothing ever arrives, zeros stay and
  // the threads row does nothing.
  auto* unknown = open(99);
  // Opened with open(), because openLoaded() would wait for a profile that never comes.
  ASSERT_TRUE(unknown);
  settle();
  EXPECT_FALSE(unknown->profile());
  EXPECT_EQ(rows(*unknown)[0][1], "Threads=0");
  row(*unknown, 0, 1)->selectedCellForTableView(*unknown->tableView());
  settle();
  EXPECT_EQ(top<ForumProfileViewController>(), unknown);
}

TEST_F(ForumProfileScreenTest, OutsideAPortalTheFirstGameIsShownWithHeaderAndBack) {
  profiles_->setProfile(45, profile("emeka", json::array({game("Star Racers", 8, 2, 801, {{"name", "e"}}),
                                                          game("Puzzle Night", 7, 1, kForum, nullptr)})));
  // Has to be cleared before the screen opens, since the screen reads the portal's game once,
  // while starting.
  portalGame_ = std::nullopt;
  auto* screen = openLoaded(45);
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->profileHeader());
  // The first entry in the profile's order is taken, here 8, not the lowest id or the game seen in
  // the other tests.
  EXPECT_EQ(screen->selectedGame(), std::optional<uint32_t>(8));
  EXPECT_EQ(screen->profileHeader()->selectedGame(), 8u);
  EXPECT_EQ(screen->profileHeader()->lblTitle().text(), "Star Racers");
  EXPECT_EQ(rows(*screen).at(1).at(0), "Star Racers=ID: e");
  screen->profileHeader()->didTapBack();
  settle();
  // The header has no navigation of its own: the tap goes to the screen as its delegate, and the
  // screen pops itself.
  EXPECT_EQ(nav_->topViewController(), root_.get());
}

TEST_F(ForumProfileScreenTest, TheAddBuddyBarIsForOthersAndAGuestGetsTheLoginThenTheProfile) {
  profiles_->setProfile(7, profile("seven", json::array({game("Puzzle Night", 7, 1, kForum, nullptr)})));
  profiles_->setProfile(42, profile("aino", json::array({game("Puzzle Night", 7, 1, kForum, nullptr)})));
  // One's own profile: no bar, the table reaches the bottom.
  auto* own = openLoaded(7);
  ASSERT_TRUE(own);
  // Frames are set during layout, so one is forced before they are read.
  window_->layoutIfNeeded();
  EXPECT_FALSE(own->isAddBuddyBarShown());
  EXPECT_TRUE(own->addBuddyView().isHidden());
  // 667 is the height of the test window. With the bar hidden, the bar's divider moves to that
  // edge and the table runs down to it.
  EXPECT_DOUBLE_EQ(own->tableView()->frame().maxY(), 667);
  EXPECT_DOUBLE_EQ(own->tableViewDivider().frame().y(),
                   ForumProfileHeader::forumProfileHeaderTitleBarHeight() + 10);

  // Someone else: the bar with its button 15 in, 44 high; the table ends above it.
  auto* other = openLoaded(42);
  ASSERT_TRUE(other);
  window_->layoutIfNeeded();
  EXPECT_TRUE(other->isAddBuddyBarShown());
  // The width is the window's 375 less 15 on each side, 345.
  EXPECT_EQ(other->btnAddBuddy().frame(), (platform::ui::Rect{15, 15, 345, 44}));
  EXPECT_DOUBLE_EQ(other->addBuddyView().frame().maxY(), 667);
  EXPECT_DOUBLE_EQ(other->tableView()->frame().maxY(), other->addBuddyDivider().frame().y());
  EXPECT_EQ(other->btnAddBuddy().currentTitle(), std::optional<std::string>("Add Buddy"));
  // In a user session the button asks for the request's message.
  other->didTapAddBuddy();
  settle();
  // The button alone sends nothing; the request waits for the alert's OK.
  EXPECT_TRUE(dynamic_cast<KWInputAlertViewController*>(other->presentedViewController().get()));
  other->dismissViewController(false);
  settle();

  // A guest: the login, and once signed in the same profile again.
  auto landing = KWManager::make<KWLandingViewManager>(*hub_);
  // The block that reopens the profile is kept by the landing manager, so the hub needs one before
  // the guest taps.
  KWTestHub::install<KWLandingViewManager>(*hub_, landing);
  // User 0 stands for a guest here.
  signIn(0);
  other->didTapAddBuddy();
  EXPECT_EQ(logins_, 1);
  // The block has to be in place by the time the login shows, since signing in is what sets it
  // off.
  EXPECT_TRUE(landing->hasLandingBlock());
  // Takes the old profile off the stack, so a profile on top later can only be the one the block
  // opened.
  nav_->popToRootViewController(false);
  signIn(7);
  landing->didLaunchMessenger(nullptr);
  ASSERT_TRUE(runUntil([&] { return top<ForumProfileViewController>() != nullptr; }));
  EXPECT_EQ(top<ForumProfileViewController>()->userID(), 42u);
  // Removes the landing manager this test put into the hub.
  KWTestHub::install<KWLandingViewManager>(*hub_, std::shared_ptr<KWLandingViewManager>());
}

// The function is static and takes what it needs, so no screen is opened. Code 128 is the refusal
// of strangers; 5 stands for any other failure.
TEST_F(ForumProfileScreenTest, AddBuddyFailureTexts) {
  ForumProfile known;
  known.userProfile.username = "farida";
  const auto blocked = platform::Error(kTCPHeaderErrorDomain, 128);
  const auto other = platform::Error(kTCPHeaderErrorDomain, 5);
  EXPECT_EQ(ForumProfileViewController::addBuddyFailureText(ui_->language, blocked, known, 10007),
            "farida does not accept buddy requests from strangers.");
  // Without a profile there is no name yet, so the user's number takes its place.
  EXPECT_EQ(ForumProfileViewController::addBuddyFailureText(ui_->language, blocked, std::nullopt, 10007),
            "10007 does not accept buddy requests from strangers.");
  EXPECT_EQ(ForumProfileViewController::addBuddyFailureText(ui_->language, other, known, 10007),
            "Action failed. Please try again.");
}

}  // namespace
}  // namespace tolvan
