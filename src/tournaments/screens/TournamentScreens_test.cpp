// The schedule screen, the team list and the tournament home against the
// devserver's tournament service (the hub's manager through configured https
// hosts), on the 375 x 667 test phone: the badge's place and taps, the
// screen's answers to its datasource, the home's reload and analytics per
// nest level, the team list's rows, taps and pull to refresh.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tournaments/data/KWTournamentTestFixture.h"
#include "tournaments/schedule/TournamentScheduleLogicHome.h"
#include "tournaments/screens/KWRCTTournamentWrapperView.h"
#include "tournaments/screens/KWTournamentBackToAnchorBtn.h"
#include "tournaments/screens/KWTournamentDatasource.h"
#include "tournaments/screens/KWTournamentHomeDatasource.h"
#include "tournaments/screens/KWTournamentHomeViewController.h"
#include "tournaments/screens/KWTournamentMatchElement.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenTestFixture.h"
#include "tournaments/screens/TournamentScheduleViewController.h"
#include "tournaments/screens/TournamentTeamListViewController.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWRCTViewCycle.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {
namespace {

using platform::ui::IndexPath;

// Replaces the screen services with recorders, so a test sees where a tap would have led without
// opening anything. The lambdas capture the fixture and write to its lists, which start empty for
// every test.
class TournamentScreensTest : public KWTournamentScreenTest {
 protected:
  void SetUp() override {
    KWTournamentScreenTest::SetUp();
    services_->onOpenMatch = [this](uint64_t m, uint64_t t, uint32_t g) {
      opened_.push_back("match " + std::to_string(m) + " " + std::to_string(t) + " " + std::to_string(g));
    };
    services_->onOpenTournament = [this](uint64_t t, uint32_t g) {
      opened_.push_back("tournament " + std::to_string(t) + " " + std::to_string(g));
    };
    services_->onOpenTeam = [this](uint32_t g, uint64_t t) {
      opened_.push_back("team " + std::to_string(g) + " " + std::to_string(t));
    };
    // The cast gives null for a play object that isn't a channel, and that null is stored too. A
    // wrong kind of play therefore still counts in plays_ but has no channel to read.
    services_->onPresentPIPStreamPlay = [this](std::shared_ptr<const KWTVStreamPlayObject> play) {
      plays_.push_back(std::dynamic_pointer_cast<const KWTVChannelPlayObject>(play));
    };
    // The member is read at the time of the call, so a test may change portalGame_ after SetUp and
    // the next lookup sees it.
    services_->onPortalGameID = [this] { return portalGame_; };
    services_->onLogAnalytics = [this](const KWAnalyticsModel& record) {
      logged_.push_back(record.key() + " " + record.toJSON().dump());
    };
  }
  // The layout pass comes before the idle run, so that work started by the screen's first layout
  // is also carried out before the test looks.
  void show(const std::shared_ptr<platform::ui::ViewController>& screen) {
    window_->setRootViewController(screen);
    window_->makeKeyAndVisible();
    window_->layoutIfNeeded();
    runUntilIdle();
  }
  // The datasource is tested first because it doesn't exist until the view has loaded. Waiting for
  // sections, and not just for the schedule, makes sure the rows have been built from the answer.
  bool scheduleLoaded(const TournamentScheduleViewController& screen) {
    return runUntil([&] {
      return screen.datasource() && screen.logic()->schedule() &&
             !screen.datasource()->rootElement()->sections().empty();
    });
  }

  std::vector<std::string> opened_;
  std::vector<std::shared_ptr<const KWTVChannelPlayObject>> plays_;
  std::vector<std::string> logged_;
  std::optional<uint32_t> portalGame_ = 7;
};

// Follows one schedule page through its life: loading, the badge's place, a refresh, the three
// kinds of tap, paging away and back, and a theme change. The steps build on each other, as the
// later ones need the days and the anchor that the first load brought.
TEST_F(TournamentScreensTest, ScheduleScreenAnswersItsDatasource) {
  auto logic =
      std::make_shared<TournamentScheduleLogicHome>(hub_, KWTournamentOpts{7, KWGamePortalNestLevelTab});
  auto screen = TournamentScheduleViewController::initWithLogic(logic, {}, context_);
  screen->setBottomSafeAreaInset(34);
  EXPECT_EQ(screen->tableView()->contentInset().bottom, 34);
  show(screen);
  EXPECT_EQ(screen->tableView()->backgroundColor(), platform::ui::Color::clear());
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  ASSERT_TRUE(scheduleLoaded(*screen));
  window_->layoutIfNeeded();
  runUntilIdle();
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  EXPECT_TRUE(screen->scrolledToAnchor());
  // The badge: 46 points above the bottom, 14 past the right edge; moved at once by a new inset.
  const auto& badge = *screen->btnBackToAnchor();
  // With the inset of 34 the badge ends at 34 + 12 = 46 points above the bottom, so its lower edge
  // is at 621. Its right edge is at 389, beyond the 375-point screen. Once the inset is 0, the
  // lower edge moves to 655 with no layout call in between.
  EXPECT_DOUBLE_EQ(badge.frame().maxY(), 667 - 46);
  EXPECT_DOUBLE_EQ(badge.frame().maxX(), 375 + 14);
  screen->setBottomSafeAreaInset(0);
  EXPECT_DOUBLE_EQ(badge.frame().maxY(), 667 - 12);

  // The anchor is today's live match, in sight: the badge offers a refresh.
  const auto& ds = *screen->datasource();
  ASSERT_TRUE(ds.anchor());
  EXPECT_EQ(ds.anchor()->type, TournamentScheduleDatasource::AnchorType::liveMatch);
  screen->tableView()->setContentOffset(screen->tableView()->contentOffset());
  // A move by one point makes the datasource report the badge's face again, while the anchor stays
  // in sight. Mode 1 is the face expected in that state.
  screen->tableView()->setContentOffset({0, screen->tableView()->contentOffset().y + 1});
  runUntilIdle();
  EXPECT_EQ(badge.mode(), 1u);
  const size_t before = apiRequests();
  screen->didTapBackToAnchor();
  EXPECT_EQ(badge.animation(), 1u);
  // The icon has to stop by itself once the answer is in; the count below then shows that the
  // refresh cost exactly one request.
  ASSERT_TRUE(runUntil([&] { return badge.animation() == 0; }));
  EXPECT_EQ(apiRequests(), before + 1);  // user-triggered: past the cache

  // Taps: the live match that opens at once, an ended match, a tournament row.
  const auto& sections = ds.rootElement()->sections();
  // The path is copied, so the taps below keep their target even if the datasource picks its
  // anchor again.
  const IndexPath live = ds.anchor()->indexPath;
  std::optional<IndexPath> ended, tournamentRow;
  for (size_t s = 0; s < sections.size(); ++s)
    for (size_t r = 0; r < sections[s]->rows().size(); ++r) {
      // Rows that fail this cast are not matches. The first of them in the live match's section
      // serves as the tournament row, while the ended match is found by its id in any section.
      auto* match = dynamic_cast<KWTournamentMatchElement*>(sections[s]->rows()[r].get());
      const auto path = IndexPath::forRow(static_cast<int64_t>(r), static_cast<int64_t>(s));
      if (match && match->tournamentMatch().matchID == devserver::TournamentService::kEndedMatchID)
        ended = path;
      if (!match && s == static_cast<size_t>(live.section) && !tournamentRow) tournamentRow = path;
    }
  ASSERT_TRUE(ended && tournamentRow);
  // The live row must be on screen with a laid-out cell, because the player grows from that cell.
  // The check on the height of triggerRectInWindow below depends on it.
  screen->tableView()->scrollToRow(live, platform::ui::TableViewScrollPosition::Middle, false);
  screen->tableView()->layoutIfNeeded();
  ds.rootElement()->sections()[live.section]->rows()[live.row]->selectedCellForTableView(
      *screen->tableView());
  ds.rootElement()->sections()[ended->section]->rows()[ended->row]->selectedCellForTableView(
      *screen->tableView());
  ds.rootElement()->sections()[tournamentRow->section]->rows()[tournamentRow->row]->selectedCellForTableView(
      *screen->tableView());
  runUntilIdle();
  // The live match shows up in plays_ and not in opened_, which holds just the ended match and the
  // tournament, in the order of the taps.
  ASSERT_EQ(plays_.size(), 1u);
  EXPECT_EQ(plays_[0]->channelID, devserver::TournamentService::kLiveChannelID);
  EXPECT_EQ(KWTournamentPIPViewingRecord::matchOf(*plays_[0]), devserver::TournamentService::kLiveMatchID);
  EXPECT_GT(plays_[0]->triggerRectInWindow.height(), 0);
  EXPECT_EQ(opened_, (std::vector<std::string>{"match 9003 502 7", "tournament 501 7"}));

  // Paged on and scrolled away, the badge leads back; a tap scrolls the anchor into sight.
  auto& table = *screen->tableView();
  // Each round scrolls to the last screenful and waits for the page to arrive. The offset is
  // worked out anew each time, since the content grows with every page that brings days.
  for (int page = 0; page < 2; ++page) {
    table.setContentOffset({0, table.contentSize().height - 667});
    ASSERT_TRUE(
        runUntil([&] { return ds.nextFetchState() != TournamentScheduleDatasource::FetchState::fetching; }));
  }
  // After two pages the bottom lies further down, so one more scroll is needed to reach it. From
  // there the anchor is out of sight and the badge shows mode 3.
  table.setContentOffset({0, table.contentSize().height - 667});
  runUntilIdle();
  EXPECT_EQ(badge.mode(), 3u);
  screen->didTapBackToAnchor();
  // The scroll runs on the test clock, so time has to be moved forward before the offset reaches
  // its end.
  advance(std::chrono::seconds(1));  // the animated scroll
  runUntilIdle();
  // As before, a move by one point brings the badge's face up to date at the new position.
  screen->tableView()->setContentOffset({0, screen->tableView()->contentOffset().y + 1});
  runUntilIdle();
  EXPECT_EQ(badge.mode(), 1u);
  // The theme gives the table its colour.
  ui_->themes->setCurrentThemeType(KWThemeTypeDark);
  // The table was clear when the page first appeared. The colour is read from the current theme
  // after the switch, so the check follows the theme and not a fixed value.
  EXPECT_EQ(screen->tableView()->backgroundColor(), currentAppTheme()->common()->bgColor());
}

// Covers the page with no days at all: the loading indicator must go away on a failure too, and
// the badge must still offer a way to try again.
TEST_F(TournamentScreensTest, AFailedFirstLoadReloadsFromTheBadge) {
  // A server error is not retried: the list stays empty under the badge.
  service_->failNextRequest("error_server");
  auto logic =
      std::make_shared<TournamentScheduleLogicHome>(hub_, KWTournamentOpts{7, KWGamePortalNestLevelTab});
  auto screen = TournamentScheduleViewController::initWithLogic(logic, {}, context_);
  show(screen);
  // There are no sections to wait for after a failure, so the end of the loading indicator marks
  // the end of the request.
  ASSERT_TRUE(runUntil([&] { return !platform::ui::ProgressHUD::HUDForView(*screen->view()); }));
  runUntilIdle();
  EXPECT_FALSE(logic->schedule());
  EXPECT_FALSE(screen->datasource()->anchor());
  // With no anchor the badge keeps mode 0, and a tap in that state reloads instead of scrolling.
  EXPECT_EQ(screen->btnBackToAnchor()->mode(), 0u);
  // Its refresh face asks again, as user-triggered, and the days come.
  const size_t before = apiRequests();
  screen->didTapBackToAnchor();
  EXPECT_EQ(screen->btnBackToAnchor()->animation(), 1u);
  ASSERT_TRUE(scheduleLoaded(*screen));
  ASSERT_TRUE(runUntil([&] { return screen->btnBackToAnchor()->animation() == 0; }));
  // The failed request is already in the earlier count, so the one added here is the reload.
  EXPECT_EQ(apiRequests(), before + 1);
  EXPECT_TRUE(screen->datasource()->anchor());
}

// Runs the same steps for both nest levels, since the level decides whether the home logs when it
// appears or at each appear hook, and under which key.
TEST_F(TournamentScreensTest, HomeReloadsAndLogsPerNestLevel) {
  struct Case {
    KWGamePortalNestLevel level;
    std::optional<uint32_t> portal;
    std::vector<std::string> afterTwoHooks;
    std::vector<std::string> afterAppearing;
  };
  // The logged game comes from the portal and not from the options: the options say 7 in both
  // cases, yet the tab logs 42. Without a portal game the subtab logs 0.
  const std::vector<Case> cases = {
      {KWGamePortalNestLevelTab,
       42,
       {"tournament_calender_view {\"gameID\":42}", "tournament_calender_view {\"gameID\":42}"},
       {}},
      {KWGamePortalNestLevelSubtab, std::nullopt, {}, {"tournament_home_view {\"gameID\":0}"}},
  };
  for (const auto& c : cases) {
    // Both cases share one fixture, so records left by the former home are dropped before the next
    // one is made.
    logged_.clear();
    portalGame_ = c.portal;
    auto home =
        KWTournamentHomeViewController::initWithTournamentOpts(KWTournamentOpts{7, c.level}, context_);
    ASSERT_EQ(home->segmentVCs().size(), 2u);
    EXPECT_EQ(home->segmentVCs()[0], home->scheduleVC());
    EXPECT_EQ(home->scheduleVC()->title(), "Schedule");
    EXPECT_EQ(home->teamListingVC()->title(), "Teams");
    show(home);
    EXPECT_TRUE(dynamic_cast<KWRCTViewCycle*>(home->view().get()));
    EXPECT_EQ(home->selectedIndex(), 0);
    ASSERT_TRUE(scheduleLoaded(*home->scheduleVC()));
    runUntilIdle();
    // What the appearance logged is copied and the list cleared, so the hooks below are judged on
    // their own records.
    std::vector<std::string> appeared = logged_;
    EXPECT_EQ(appeared, c.afterAppearing);
    logged_.clear();
    const size_t before = apiRequests();
    // Two calls show that the tab logs on every hook and not just on the first.
    kwRCTViewWillAppear(*window_);
    kwRCTViewWillAppear(*window_);
    runUntilIdle();
    EXPECT_EQ(logged_, c.afterTwoHooks);
    // A tab reloads its schedule each time (the cached first page may answer);
    // a subtab's two hooks reload nothing. The appearance's own fetch, which
    // the cached page answered first, may still reach the server after the
    // count was taken: one request at most.
    if (c.level == KWGamePortalNestLevelSubtab) EXPECT_LE(apiRequests(), before + 1);
    // Takes the home off the window before the next case, so that it no longer appears there when
    // the next hooks are sent.
    window_->setRootViewController(nullptr);
    runUntilIdle();
  }
}

// The wrapper may be handed the same options again and again. It must keep its home then, and put
// a new one in place of the old when the options differ.
TEST_F(TournamentScreensTest, TheWrapperMakesAHomePerNewOptions) {
  int made = 0;
  // The factory counts its calls, which tells a home that was kept from one that was made anew
  // with equal options.
  auto wrapper = std::make_shared<KWRCTTournamentWrapperView>([&](const KWTournamentOpts& opts) {
    ++made;
    return KWTournamentHomeViewController::initWithTournamentOpts(opts, context_);
  });
  wrapper->setFrame({0, 0, 375, 600});
  wrapper->setOpts({7, KWGamePortalNestLevelTab});
  auto first = wrapper->tournamentVC();
  wrapper->setOpts({7, KWGamePortalNestLevelTab});
  EXPECT_EQ(made, 1);
  wrapper->setOpts({7, KWGamePortalNestLevelSubtab});
  EXPECT_EQ(made, 2);
  EXPECT_NE(wrapper->tournamentVC(), first);
  // The former home is still held by the test, so its view can be asked whether it has left the
  // wrapper.
  EXPECT_FALSE(first->view()->superview());
  wrapper->layoutIfNeeded();
  EXPECT_EQ(wrapper->tournamentVC()->view()->frame(), wrapper->bounds());
}

TEST_F(TournamentScreensTest, TeamListRowsTapsAndPull) {
  auto page = TournamentTeamListViewController::initWithGameID(7, context_);
  EXPECT_EQ(page->title(), "Teams");
  show(page);
  // The list has no value until the first answer, so it is tested before its size is read.
  ASSERT_TRUE(runUntil([&] { return page->teamArr() && page->teamArr()->size() == 8; }));
  runUntilIdle();
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*page->view()));
  const auto& rows = page->rootElement()->sections().at(0)->rows();
  ASSERT_EQ(rows.size(), 8u);
  auto* first = dynamic_cast<KWLabelElement*>(rows[0].get());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title(), "Red Foxes");
  EXPECT_TRUE(first->hasNextPage());
  EXPECT_EQ(first->placeholder(), page->teamPlaceholder());
  EXPECT_TRUE(page->teamPlaceholder());
  // The second row belongs to team 602, and the record puts the game first: "team 7 602".
  rows[1]->selectedCellForTableView(*page->tableView());
  runUntilIdle();
  EXPECT_EQ(opened_, (std::vector<std::string>{"team 7 602"}));
  // A pull asks anew, fresh cache or not, and replaces the list.
  service_->answerNextRequest({{"teams", nlohmann::json::array({{{"id", 700}, {"name", "New Team"}}})}});
  const size_t before = apiRequests();
  page->didPullToRefresh();
  ASSERT_TRUE(runUntil([&] { return page->teamArr()->size() == 1; }));
  // One more request although the list was loaded a moment ago, so the cache didn't answer the
  // pull.
  EXPECT_EQ(apiRequests(), before + 1);
  EXPECT_EQ(page->rootElement()->sections().at(0)->rows().size(), 1u);
  // A failed pull leaves the list.
  service_->failNextWithStatus(500);
  page->didPullToRefresh();
  // A failed pull changes nothing in the list that could be waited for, so the wait is on the
  // request count: one for the former pull and one for this. The idle run then lets the failure
  // reach the page.
  ASSERT_TRUE(runUntil([&] { return apiRequests() == before + 2; }));
  runUntilIdle();
  EXPECT_EQ(page->teamArr()->size(), 1u);
}

// Listens to both legacy datasources at once, the home's for loading and badge modes and the drag
// reporter's for scroll distances.
class LegacyHomeRecorder : public KWTournamentHomeDatasourceDelegate, public KWTournamentDatasourceDelegate {
 public:
  void tournamentDatasourceRequireShowLoading(KWTournamentHomeDatasource&) override { ++shows; }
  void tournamentDatasourceRequireHideLoading(KWTournamentHomeDatasource&) override { ++hides; }
  void tournamentDatasourceRequireShowBackToAnchor(KWTournamentHomeDatasource&, uint32_t mode) override {
    modes.push_back(mode);
  }
  void tournamentDatasourceDidScroll(KWTournamentDatasource&, double delta) override {
    deltas.push_back(delta);
  }
  int shows = 0, hides = 0;
  std::vector<uint32_t> modes;
  std::vector<double> deltas;
};

// Drives the older home datasource on a bare table with no screen around it, so the test has to
// make the scroll calls that end a movement itself.
TEST_F(TournamentScreensTest, LegacyHomeDatasourceBuildsAndPages) {
  auto recorder = std::make_shared<LegacyHomeRecorder>();
  auto table = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                         platform::ui::TableViewStyle::Plain);
  auto ds = KWTournamentHomeDatasource::initWithTableView(table, {7, KWGamePortalNestLevelTab}, recorder,
                                                          KWScreenContext::of(hub_));
  // The loading indicator is asked for while the datasource is being made, before any answer could
  // be waited for.
  EXPECT_EQ(recorder->shows, 1);
  ASSERT_TRUE(runUntil([&] { return ds->schedule().has_value(); }));
  table->layoutIfNeeded();
  EXPECT_EQ(recorder->hides, 1);
  ASSERT_EQ(ds->schedule()->tournamentScheduleByDate().size(), 9u);
  ASSERT_TRUE(ds->anchor());
  EXPECT_EQ(ds->anchor()->type, 0u);  // today's live match
  EXPECT_TRUE(ds->indexPathOfSectionClosestToToday());
  // Every day section leads with a tournament row.
  const auto& first = *ds->rootElement()->sections().front();
  ASSERT_FALSE(first.rows().empty());
  EXPECT_TRUE(dynamic_cast<KWTournamentElement*>(first.rows()[0].get()));

  // The end: loading row while scrolled there, the page when the deceleration ends.
  table->setContentOffset({0, table->contentSize().height - 600});
  runUntilIdle();
  // State 1 stands while the loading row is shown, and it lasts until the page has arrived.
  // Reaching the end is enough to enter it.
  EXPECT_EQ(ds->nextFetchState(), 1u);
  EXPECT_EQ(ds->rootElement()->sections().back(), ds->bottomLoadingSection());
  EXPECT_FALSE(recorder->modes.empty());
  // Setting an offset involves no deceleration, so its end is reported by hand; this is the step
  // that brings the page.
  ds->scrollViewDidEndDecelerating(*table);
  ASSERT_TRUE(runUntil([&] { return ds->nextFetchState() != 1u; }));
  EXPECT_EQ(ds->nextFetchState(), 0u);
  // The page added four days to the nine of the first load.
  EXPECT_EQ(ds->schedule()->tournamentScheduleByDate().size(), 13u);
  // The start: the rows on screen stay under the days added above.
  const auto formerFirst = ds->schedule()->tournamentScheduleByDate().front().date;
  // The former first day's date was copied above because the list is about to grow at its front,
  // where that day will no longer be first.
  table->setContentOffset({0, 0});
  runUntilIdle();
  EXPECT_EQ(ds->previousFetchState(), 1u);
  ds->scrollViewDidEndDecelerating(*table);
  ASSERT_TRUE(runUntil([&] { return ds->previousFetchState() != 1u; }));
  table->layoutIfNeeded();
  auto before = ds->indexPathForRowBeforeDate(formerFirst);
  ASSERT_TRUE(before);
  // The last row before the former first day now sits at the top edge. Had the offset stayed at 0,
  // the table would have jumped to the newly added days. Half a point is allowed for rounding.
  EXPECT_NEAR(table->contentOffset().y, table->rectForRow(*before).minY(), 0.5);

  // The drag reporter (the table's delegate now): deltas within the scrollable range only.
  auto reporter = KWTournamentDatasource::initWithTableView(table, {}, recorder);
  // This move comes before the drag begins, so it sets the starting point and adds no delta.
  table->setContentOffset({0, 100});
  reporter->scrollViewWillBeginDragging(*table);
  table->setContentOffset({0, 130});
  // The move from 100 to 130 counts as 30. The one to -20 leaves the scrollable range above the
  // top, so no second delta is reported.
  table->setContentOffset({0, -20});
  reporter->scrollViewDidEndDragging(*table, false);
  EXPECT_EQ(recorder->deltas, (std::vector<double>{30}));
  EXPECT_FALSE(reporter->isDragging());
}

}  // namespace
}  // namespace tolvan::testing
