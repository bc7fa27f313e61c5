// The schedule list's datasource over a logic whose answers the test sends:
// the sections per mode, the empty row, the paging states at both ends, the
// anchor and the today pick, the reading position after an earlier page,
// the movement reports and the taps.
#include "tournaments/screens/TournamentScheduleDatasource.h"

#include <gtest/gtest.h>

#include "platform/ui/TableView.h"
#include "tournaments/screens/KWTournamentDateSectionHeaderView.h"
#include "tournaments/screens/KWTournamentElement.h"
#include "tournaments/screens/KWTournamentMatchElement.h"
#include "tournaments/screens/KWTournamentMatchEmptyElement.h"
#include "tournaments/screens/KWTournamentNoMoreElement.h"
#include "tournaments/screens/TournamentScreensTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan::testing {
namespace {

using FetchState = TournamentScheduleDatasource::FetchState;
using platform::ui::IndexPath;

class TournamentScheduleDatasourceTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    clock().setWallTime(platform::WallTime(std::chrono::seconds(1773576000)));  // 2026-03-15 12:00 UTC
    delegate_ = std::make_shared<ScheduleDelegateRecorder>();
  }
  void TearDown() override {
    ds_.reset();
    table_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  void open(bool header = true, double height = 600) {
    logic_ = std::make_shared<ManualScheduleLogic>(header);
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, height},
                                                       platform::ui::TableViewStyle::Plain);
    ds_ = TournamentScheduleDatasource::initWithTableView(table_, logic_, delegate_);
    runUntilIdle();
  }
  void firstPage(std::vector<KWTournamentScheduleByDate> days, bool before = true, bool after = true) {
    ManualScheduleLogic::answer(logic_->firstPages.back(), std::move(days), before, after);
    runUntilIdle();
    table_->layoutIfNeeded();
  }
  void scrollTo(double y) {
    table_->setContentOffset({0, y});
    table_->layoutIfNeeded();
    runUntilIdle();
  }
  // The person drags the list to this offset (a point past it first, so
  // the drag moves the list even where it rests there already).
  void drag(double y) {
    ds_->scrollViewWillBeginDragging(*table_);
    scrollTo(y - 1);
    scrollTo(y);
    ds_->scrollViewDidEndDragging(*table_, false);
    runUntilIdle();
  }
  double bottomOffset() { return table_->contentSize().height - table_->bounds().height(); }
  // Each section as text: "top-loading", "no-more-0", "empty", or the day's rows ("T" tournament, "M" match).
  std::vector<std::string> layout() {
    std::vector<std::string> out;
    for (const auto& s : ds_->rootElement()->sections()) {
      if (s == ds_->topLoadingSection()) {
        out.push_back("top-loading");
      } else if (s == ds_->bottomLoadingSection()) {
        out.push_back("bottom-loading");
      } else if (s == ds_->topNoMoreSection()) {
        out.push_back("no-more-0");
      } else if (s == ds_->bottomNoMoreSection()) {
        out.push_back("no-more-1");
      } else if (!s->rows().empty() && dynamic_cast<KWTournamentMatchEmptyElement*>(s->rows()[0].get())) {
        out.push_back("empty");
      } else {
        std::string rows =
            dynamic_cast<KWTournamentDateSectionHeaderView*>(s->headerView().get()) ? "day:" : "?:";
        for (const auto& r : s->rows()) rows += dynamic_cast<KWTournamentElement*>(r.get()) ? "T" : "M";
        out.push_back(rows);
      }
    }
    return out;
  }

  std::shared_ptr<ManualScheduleLogic> logic_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<ScheduleDelegateRecorder> delegate_;
  std::shared_ptr<TournamentScheduleDatasource> ds_;
};

TEST_F(TournamentScheduleDatasourceTest, SectionsPerModeAndTheEmptyRow) {
  struct Case {
    const char* name;
    bool header;
    std::vector<KWTournamentScheduleByDate> days;
    bool before, after;
    std::vector<std::string> expected;
  };
  auto twoCups =
      scheduleDayWith(0, {{501, {scheduleMatch(1), scheduleMatch(2)}}, {502, {scheduleMatch(3)}}, {503, {}}});
  auto nothing = scheduleDayWith(1, {{501, {}}});
  const std::vector<Case> cases = {
      {"game mode: a row per tournament above its matches",
       true,
       {twoCups, nothing},
       true,
       true,
       {"day:TMMTM", "day:"}},
      {"tournament and team modes: match rows only", false, {twoCups}, true, true, {"day:MMM"}},
      {"ends follow the states", true, {twoCups}, false, false, {"no-more-0", "day:TMMTM", "no-more-1"}},
      {"no match, earlier end exhausted: no empty row yet",
       true,
       {nothing},
       false,
       true,
       {"no-more-0", "day:"}},
      {"no match and both ends exhausted: the empty row alone", true, {nothing}, false, false, {"empty"}},
      {"no days at all", false, {}, false, false, {"empty"}},
  };
  for (const auto& c : cases) {
    open(c.header);
    EXPECT_EQ(delegate_->shows, 1) << c.name;
    firstPage(c.days, c.before, c.after);
    EXPECT_EQ(layout(), c.expected) << c.name;
    delegate_ = std::make_shared<ScheduleDelegateRecorder>();
  }
  auto* empty =
      dynamic_cast<KWTournamentMatchEmptyElement*>(ds_->rootElement()->sections()[0]->rows()[0].get());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->icon());
  EXPECT_EQ(empty->emptyText(), "No matches scheduled yet.");
}

TEST_F(TournamentScheduleDatasourceTest, PagingStatesAtBothEnds) {
  open(true, 300);
  firstPage(scheduleDays({-1, 0, 1}));
  EXPECT_EQ(delegate_->hides, 1);
  EXPECT_EQ(ds_->anchor()->type, TournamentScheduleDatasource::AnchorType::today);

  // Near the bottom: the loading row at once, one request for the days after the last.
  scrollTo(bottomOffset());
  EXPECT_EQ(ds_->nextFetchState(), FetchState::fetching);
  EXPECT_EQ(layout().back(), "bottom-loading");
  ASSERT_EQ(logic_->laterAsks.size(), 1u);
  EXPECT_EQ(logic_->laterAsks[0], scheduleDay(1));
  scrollTo(bottomOffset());
  EXPECT_EQ(logic_->laterAsks.size(), 1u);
  // A failed later page: ready again, but the list resting at its end asks
  // nothing more until the person drags it.
  logic_->laterPages[0].sendError(platform::Error{"test", 1, {}});
  runUntilIdle();
  EXPECT_EQ(ds_->nextFetchState(), FetchState::ready);
  EXPECT_NE(layout().back(), "bottom-loading");
  scrollTo(bottomOffset());
  EXPECT_EQ(logic_->laterPages.size(), 1u);
  drag(bottomOffset());
  ASSERT_EQ(logic_->laterPages.size(), 2u);
  EXPECT_EQ(ds_->nextFetchState(), FetchState::fetching);
  // That one arrives: merged, and no more after it.
  ManualScheduleLogic::answer(logic_->laterPages[1], scheduleDays({2, 3}), false, false);
  runUntilIdle();
  EXPECT_EQ(ds_->nextFetchState(), FetchState::noMore);
  EXPECT_EQ(logic_->schedule()->tournamentScheduleByDate().size(), 5u);
  EXPECT_EQ(layout().back(), "no-more-1");
  scrollTo(bottomOffset());
  EXPECT_EQ(logic_->laterAsks.size(), 2u);

  // The top: a failed earlier page sets that end back to ready too, without its loading row.
  scrollTo(0);
  ASSERT_EQ(logic_->earlierAsks.size(), 1u);
  EXPECT_EQ(logic_->earlierAsks[0], scheduleDay(-1));
  EXPECT_EQ(layout().front(), "top-loading");
  logic_->earlierPages[0].sendError(platform::Error{"test", 1, {}});
  runUntilIdle();
  EXPECT_EQ(ds_->previousFetchState(), FetchState::ready);
  EXPECT_NE(layout().front(), "top-loading");
  // A value that is no result does the same; the next ask waits for a drag.
  scrollTo(100);
  scrollTo(0);
  EXPECT_EQ(logic_->earlierPages.size(), 1u);
  drag(0);
  ASSERT_EQ(logic_->earlierPages.size(), 2u);
  logic_->earlierPages[1].sendNext(nullptr);
  runUntilIdle();
  EXPECT_EQ(ds_->previousFetchState(), FetchState::ready);
  EXPECT_TRUE(ds_->earlierWaitsForPerson());
}

TEST_F(TournamentScheduleDatasourceTest, AFailingEndAsksOncePerDragOrFirstPage) {
  open(true, 300);
  firstPage(scheduleDays({0, 1, 2}));
  scrollTo(bottomOffset());
  ASSERT_EQ(logic_->laterPages.size(), 1u);
  // The page fails while the list rests at its end; five more rounds of the
  // refresh and scroll events that used to ask again at once ask nothing.
  logic_->laterPages.back().sendError(platform::Error{"test", 1, {}});
  runUntilIdle();
  for (int i = 0; i < 5; ++i) {
    ds_->refresh();
    scrollTo(bottomOffset());
  }
  EXPECT_EQ(logic_->laterPages.size(), 1u);
  EXPECT_TRUE(ds_->laterWaitsForPerson());
  // Each drag asks once, however many scroll events it brings.
  drag(bottomOffset());
  scrollTo(bottomOffset() - 1);
  ASSERT_EQ(logic_->laterPages.size(), 2u);
  logic_->laterPages.back().sendError(platform::Error{"test", 1, {}});
  runUntilIdle();
  scrollTo(bottomOffset());
  EXPECT_EQ(logic_->laterPages.size(), 2u);
  // A pull (a user-triggered first page) lets the end ask again at once.
  auto reload = ds_->loadScheduleWithIsUserTriggered(true).subscribe([](const auto&) {});
  ManualScheduleLogic::answer(logic_->firstPages.back(), scheduleDays({0, 1, 2}), true, true);
  runUntilIdle();
  EXPECT_FALSE(ds_->laterWaitsForPerson());
  scrollTo(bottomOffset());
  EXPECT_EQ(logic_->laterPages.size(), 3u);
}

TEST_F(TournamentScheduleDatasourceTest, APageAfterANewerFirstPageIsDropped) {
  open(true, 300);
  firstPage(scheduleDays({0, 1}));
  scrollTo(bottomOffset());
  ASSERT_EQ(logic_->laterPages.size(), 1u);
  // A reload lands first: its days and its states stand.
  auto reload = ds_->loadScheduleWithIsUserTriggered(true).subscribe([](const auto&) {});
  ManualScheduleLogic::answer(logic_->firstPages.back(), scheduleDays({0, 1, 2}), true, false);
  runUntilIdle();
  EXPECT_EQ(ds_->nextFetchState(), FetchState::noMore);
  ManualScheduleLogic::answer(logic_->laterPages[0], scheduleDays({5, 6}), true, true);
  runUntilIdle();
  EXPECT_EQ(ds_->nextFetchState(), FetchState::noMore);
  EXPECT_EQ(logic_->schedule()->tournamentScheduleByDate().size(), 3u);
  EXPECT_EQ(logic_->firstPageAsks, (std::vector<bool>{false, true}));
}

TEST_F(TournamentScheduleDatasourceTest, AnchorAndTodayPicks) {
  struct Case {
    const char* name;
    std::vector<KWTournamentScheduleByDate> days;
    IndexPath expected;
    TournamentScheduleDatasource::AnchorType type;
  };
  auto live =
      scheduleDayWith(-2, {{501, {scheduleMatch(1), scheduleMatch(2, KWTournamentMatchStatePlaying)}}});
  const std::vector<Case> cases = {
      {"a live match anywhere, even before today",
       {live, scheduleDays({0})[0]},
       IndexPath::forRow(2, 0),
       TournamentScheduleDatasource::AnchorType::liveMatch},
      {"today's first row", scheduleDays({-1, 0, 1}), IndexPath::forRow(0, 1),
       TournamentScheduleDatasource::AnchorType::today},
      {"without today, the next day", scheduleDays({-3, 2, 4}), IndexPath::forRow(0, 1),
       TournamentScheduleDatasource::AnchorType::today},
      {"only past days: the nearest", scheduleDays({-5, -2}), IndexPath::forRow(0, 1),
       TournamentScheduleDatasource::AnchorType::today},
  };
  for (const auto& c : cases) {
    open(true);
    firstPage(c.days);
    ASSERT_TRUE(ds_->anchor()) << c.name;
    EXPECT_EQ(ds_->anchor()->indexPath, c.expected) << c.name;
    EXPECT_EQ(ds_->anchor()->type, c.type) << c.name;
  }
  // A tie among past days goes to the later section; the same day twice
  // upcoming goes to the earlier one.
  const auto start = tournamentScheduleStartOfDay(platform::clock().now());
  EXPECT_EQ(tournamentScheduleTodaySection(
                {{0, start - std::chrono::hours(24)}, {1, start - std::chrono::hours(24)}},
                platform::clock().now()),
            1);
  EXPECT_EQ(tournamentScheduleTodaySection({{0, start}, {1, start}}, platform::clock().now()), 0);
  EXPECT_EQ(
      tournamentScheduleTodaySection({{0, start}, {1, start}}, platform::clock().now(), {std::nullopt, true}),
      1);
  EXPECT_FALSE(tournamentScheduleTodaySection({}, platform::clock().now()));
}

TEST_F(TournamentScheduleDatasourceTest, AnEarlierPageKeepsTheReadingPosition) {
  open(true, 300);
  firstPage(scheduleDays({0, 1, 2}));
  scrollTo(0);
  ASSERT_EQ(logic_->earlierPages.size(), 1u);
  ManualScheduleLogic::answer(logic_->earlierPages[0], scheduleDays({-4, -3}), false, true);
  runUntilIdle();
  table_->layoutIfNeeded();
  EXPECT_EQ(layout().front(), "no-more-0");
  // The last row of day -3 sits at the top, today just below it.
  auto visible = table_->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.empty());
  EXPECT_EQ(visible.front(), IndexPath::forRow(1, 2));
  EXPECT_NEAR(table_->contentOffset().y, table_->rectForRow(IndexPath::forRow(1, 2)).minY(), 0.5);
}

TEST_F(TournamentScheduleDatasourceTest, MovementReportsAtBothEndsAndTheBadgeModes) {
  open(true, 300);
  firstPage(scheduleDays({-2, -1, 0, 1, 2}), false, false);
  const double bottom = bottomOffset();
  scrollTo(200);
  ds_->scrollViewWillBeginDragging(*table_);
  EXPECT_TRUE(ds_->isDragging());
  scrollTo(260);
  scrollTo(-40);          // past the top: only as far as the top
  scrollTo(-80);          // beyond it: nothing more
  scrollTo(bottom + 50);  // at or past the bottom: nothing, the end remembered
  EXPECT_DOUBLE_EQ(ds_->prevContentOffsetY(), bottom);
  scrollTo(bottom - 10);
  ASSERT_EQ(delegate_->scrolls.size(), 3u);
  EXPECT_DOUBLE_EQ(delegate_->scrolls[0], 60);
  EXPECT_DOUBLE_EQ(delegate_->scrolls[1], -260);
  EXPECT_DOUBLE_EQ(delegate_->scrolls[2], -10);
  ds_->scrollViewDidEndDragging(*table_, false);
  EXPECT_FALSE(ds_->isDragging());
  scrollTo(bottom - 30);
  EXPECT_EQ(delegate_->scrolls.size(), 3u);
  // The badge: the anchor (today's section) in sight, then above the visible rows.
  delegate_->modes.clear();
  ds_->scrollToAnchorAnimated(false);
  runUntilIdle();
  ASSERT_FALSE(delegate_->modes.empty());
  EXPECT_EQ(delegate_->modes.back(), 1u);
  scrollTo(bottomOffset());
  EXPECT_EQ(delegate_->modes.back(), 3u);
}

TEST_F(TournamentScheduleDatasourceTest, TapsOnRows) {
  open(true);
  auto direct = scheduleMatch(9001, KWTournamentMatchStatePlaying);
  direct.directlyShowLive = true;
  direct.tarpoChannelID = 1001;
  auto noChannel = direct;
  noChannel.matchID = 9002;
  noChannel.tarpoChannelID = 0;
  auto notLive = direct;
  notLive.matchID = 9003;
  notLive.matchState = KWTournamentMatchStateEnded;
  firstPage({scheduleDayWith(0, {{501, {direct, noChannel, notLive}}})}, false, false);
  table_->layoutIfNeeded();
  for (int row = 0; row < 4; ++row) ds_->didSelectRow(*table_, IndexPath::forRow(row, 1));
  ASSERT_TRUE(runUntil([&] { return delegate_->taps.size() == 4; }));
  EXPECT_EQ(delegate_->taps, (std::vector<std::string>{"tournament 501", "live 9001", "match 9002 in 501",
                                                       "match 9003 in 501"}));
}

TEST_F(TournamentScheduleDatasourceTest, DragsShowTheNoMoreRows) {
  open(true);
  firstPage(scheduleDays({0}), false, false);
  auto top = std::dynamic_pointer_cast<KWTournamentNoMoreElement>(ds_->topNoMoreSection()->rows()[0]);
  auto bottom = std::dynamic_pointer_cast<KWTournamentNoMoreElement>(ds_->bottomNoMoreSection()->rows()[0]);
  EXPECT_FALSE(top->visible());
  ds_->scrollViewWillBeginDragging(*table_);
  EXPECT_TRUE(top->visible());
  EXPECT_TRUE(bottom->visible());
  ds_->scrollViewDidEndDragging(*table_, true);
  EXPECT_TRUE(top->visible());
  ds_->scrollViewDidEndDecelerating(*table_);
  EXPECT_FALSE(top->visible());
  EXPECT_FALSE(bottom->visible());
}

}  // namespace
}  // namespace tolvan::testing
