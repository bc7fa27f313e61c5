// Table and scroll views: cell reuse, visible rows after scrolling, batch
// updates, heights, selection, swipe actions and deceleration.

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableIndexView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

// Serves as data source and delegate at once. Tests steer it through its public fields; after
// changing sections they must tell the table, by a reload or by an update whose counts match.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  // Starts with one empty section, so that tests can assign sections[0] directly.
  std::vector<std::vector<std::string>> sections{{}};
  // Counts cells constructed, not cells handed out, which is what makes reuse measurable.
  int made = 0;
  std::vector<IndexPath> selectedRows;
  std::function<double(const IndexPath&)> height;
  // With -2 from here and from heightForRow, the tests below get rows 44 high.
  double estimate = -2;
  std::vector<std::string> indexTitles;
  bool swipe = false;
  std::vector<std::string> performed;

  int64_t numberOfSections(TableView&) override { return static_cast<int64_t>(sections.size()); }
  int64_t numberOfRows(TableView&, int64_t s) override { return static_cast<int64_t>(sections[s].size()); }
  // A dequeued cell still carries the texts of its former row, so both are set on every call. The
  // Value1 style guarantees a detail label, which is why the pointer is used unchecked.
  std::shared_ptr<TableViewCell> cellForRow(TableView& tv, const IndexPath& ip) override {
    auto cell = tv.dequeueReusableCell("row");
    if (!cell) {
      ++made;
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "row");
    }
    cell->textLabel().setText(sections[ip.section][ip.row]);
    cell->detailTextLabel()->setText("detail");
    return cell;
  }
  std::optional<std::string> titleForHeader(TableView&, int64_t s) override {
    // A single section has no header, so in those tests row n starts at exactly n * 44.
    if (sections.size() < 2) return std::nullopt;
    return "Section " + std::to_string(s);
  }
  std::vector<std::string> sectionIndexTitles(TableView&) override { return indexTitles; }
  double heightForRow(TableView& tv, const IndexPath& ip) override { return height ? height(ip) : -2; }
  double estimatedHeightForRow(TableView&, const IndexPath&) override { return estimate; }
  void didSelectRow(TableView&, const IndexPath& ip) override { selectedRows.push_back(ip); }
  std::optional<SwipeActionsConfiguration> trailingSwipeActions(TableView&, const IndexPath& ip) override {
    if (!swipe) return std::nullopt;
    auto del = std::make_shared<ContextualAction>(
        ContextualAction::Style::Destructive, "Delete",
        [this, ip](ContextualAction& a, View&, std::function<void(bool)> done) {
          performed.push_back(a.title() + " " + std::to_string(ip.row));
          done(true);
        });
    return SwipeActionsConfiguration{{del}};
  }
};

std::vector<std::string> numbered(int n, const std::string& prefix = "Row ") {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(prefix + std::to_string(i));
  return v;
}

// "Load more": reaching the last rows appends a page and reloads, or inserts
// the page's rows, from inside willDisplayCell.
class Pager : public Rows {
 public:
  // Chooses how a new page is announced: by insertRows when true, by reloadData when false.
  bool insertInstead = false;
  int pages = 0;
  void willDisplayCell(TableView& tv, TableViewCell&, const IndexPath& ip) override {
    auto& rows = sections[0];
    // Only the last row loads a page: with 8 rows, row 7 does and row 6 doesn't. The limit of
    // three pages ends the growth at 8 + 3 * 5 = 23 rows.
    if (ip.row + 1 < static_cast<int64_t>(rows.size()) || pages >= 3) return;
    ++pages;
    // Taken before the rows are appended, so it is the index of the first new one: 8 when there
    // were 8 rows, giving new rows 8 to 12.
    auto from = static_cast<int64_t>(rows.size());
    for (int i = 0; i < 5; ++i) rows.push_back("Row " + std::to_string(from + i));
    if (!insertInstead) {
      tv.reloadData();
      return;
    }
    std::vector<IndexPath> added;
    for (int i = 0; i < 5; ++i) added.push_back({0, from + i});
    // The data already holds the new rows here; the table compares its counts with the data
    // source's, so the insert has to come second.
    tv.insertRows(added);
  }
  void didEndDisplayingCell(TableView& tv, TableViewCell&, const IndexPath&) override {
    if (reloadsWhenHidden > 0) {
      // Counted down before the reload, so that a nested call caused by the reload finds the count
      // already spent.
      --reloadsWhenHidden;
      tv.reloadData();
    }
  }
  int reloadsWhenHidden = 0;
};

class TableTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    // Ten rows of 44 fill the height of 440 exactly. The data source is left out until attach(),
    // which lets each test set up its rows first.
    table = std::make_shared<TableView>(Rect{0, 0, 320, 440}, TableViewStyle::Plain);
    rows = std::make_shared<Rows>();
    window->addSubview(table);
  }
  void attach() {
    table->setDataSource(rows);
    table->setDelegate(rows);
    // Forces the layout now, so that cells exist when the test looks at them.
    table->layoutIfNeeded();
  }
  // Drops the section, so the result is only unambiguous for tables with one section.
  std::vector<int64_t> visibleRows() const {
    std::vector<int64_t> out;
    for (auto& ip : table->indexPathsForVisibleRows()) out.push_back(ip.row);
    return out;
  }
  std::vector<std::string> visibleTexts() const {
    std::vector<std::string> out;
    for (auto& c : table->visibleCells()) out.push_back(c->textLabel().text());
    return out;
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<TableView> table;
  std::shared_ptr<Rows> rows;
};

TEST_F(TableTest, ReusesCellsAndShowsTheRowsInTheBounds) {
  rows->sections[0] = numbered(100);
  attach();
  // 440 / 44 = 10 rows.
  EXPECT_EQ(visibleRows(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(table->contentSize().height, 4400);
  // Offset 2222 is halfway into row 50 and the lower edge, 2662, halfway into row 60. Both partly
  // shown rows count, which makes eleven.
  table->setContentOffset({0, 44 * 50 + 22});
  EXPECT_EQ(visibleRows(), (std::vector<int64_t>{50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
  EXPECT_EQ(table->cellForRow({0, 50})->textLabel().text(), "Row 50");
  EXPECT_EQ(table->cellForRow({0, 50})->frame(), Rect(0, 2200, 320, 44));
  // Two long jumps that each replace every row on screen; without reuse, made would climb well
  // past the limit checked below.
  table->setContentOffset({0, 0});
  table->setContentOffset({0, 4400 - 440});
  // Never more cells than rows on screen at once.
  EXPECT_LE(rows->made, 12);
  // 4390 / 44 is 99.8, so the point lies in row 99, the last one.
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 4390}), (IndexPath{0, 99}));
  // Row 0 is far off screen, and asking for its cell yields null rather than making one.
  EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
}

TEST_F(TableTest, DraggingScrollsAndDeceleratesOnTheClock) {
  rows->sections[0] = numbered(100);
  attach();
  InputDriver input(window);
  input.drag({160, 400}, {160, 100}, 0.1, 10);
  EXPECT_GT(table->contentOffset().y, 250);
  // Advances the test clock by 16 ms a step, for at most 300 steps or 4.8 seconds. If the table
  // never came to rest, the check after the loop would fail instead of the test hanging.
  for (int i = 0; i < 300 && table->isDecelerating(); ++i) {
    advance(std::chrono::milliseconds(16));
    runUntilIdle();
  }
  EXPECT_FALSE(table->isDecelerating());
  double y = table->contentOffset().y;
  // The finger travelled 300 points, so anything beyond that came from the deceleration.
  EXPECT_GT(y, 300);
  auto visible = visibleRows();
  ASSERT_FALSE(visible.empty());
  // The cast rounds down to the row under the top edge: an offset of 450 gives 10.
  EXPECT_EQ(visible.front(), static_cast<int64_t>(y / 44));
}

TEST_F(TableTest, BatchInsertAndDeleteKeepCellsOfSurvivingRows) {
  rows->sections[0] = numbered(5);
  attach();
  // The pointer is kept to compare identity later: a rebuilt cell with the same text would not
  // pass.
  TableViewCell* row3 = table->cellForRow({0, 3});
  table->selectRow(IndexPath{0, 3}, false, TableViewScrollPosition::None);
  // Delete rows 0 and 1, insert one at the top: row 3 becomes row 2.
  rows->sections[0] = {"New", "Row 2", "Row 3", "Row 4"};
  table->performBatchUpdates([&] {
    // Deletions use the row numbers from before the batch, insertions those from after it. Old row
    // 3 loses two rows above it and gains one, so it ends at 3 - 2 + 1 = 2, and the total is 5 - 2
    // + 1 = 4.
    table->deleteRows({{0, 0}, {0, 1}});
    table->insertRows({{0, 0}});
  });
  EXPECT_FALSE(table->lastUpdateWasInconsistent());
  EXPECT_EQ(table->cellForRow({0, 2}), row3);
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"New", "Row 2", "Row 3", "Row 4"}));
  // The selection follows the row, not the index it had when it was selected.
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
  EXPECT_EQ(table->contentSize().height, 4 * 44);

  // Counts that do not add up reload everything instead of showing stale rows
  // (debug builds stop, so the data source's fault is seen in tests).
  rows->sections[0] = {"A", "B"};
#if defined(TOLVAN_DEBUG_CHECKS)
  // One deletion from four rows promises three, but the data source reports two. EXPECT_DEATH runs
  // the statement in a child process, so this process's table has not changed and needs the reload
  // before the texts are checked.
  EXPECT_DEATH(table->deleteRows({{0, 0}}), "do not match the batch update");
  table->reloadData();
#else
  table->deleteRows({{0, 0}});
  EXPECT_TRUE(table->lastUpdateWasInconsistent());
#endif
  EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"A", "B"}));

  // Sections come and go too.
  rows->sections = {{"A", "B"}, {"C"}};
  table->insertSections({1});
  EXPECT_FALSE(table->lastUpdateWasInconsistent());
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->cellForRow({1, 0})->textLabel().text(), "C");
  // With a second section, titleForHeader starts to return titles, so a header must now exist.
  EXPECT_NE(table->headerViewForSection(1), nullptr);
}

TEST_F(TableTest, EstimatedHeightsSettleWhenRowsAreShown) {
  rows->sections[0] = numbered(50);
  // The estimate differs from both real heights, 50 for even rows and 100 for odd ones, so each
  // check can tell which was used.
  rows->estimate = 44;
  rows->height = [](const IndexPath& ip) { return ip.row % 2 ? 100.0 : 50.0; };
  attach();
  // Row 0 was shown and measured, so row 1 starts at its real 50 and not at the estimated 44.
  EXPECT_EQ(table->rectForRow({0, 1}), Rect(0, 50, 320, 100));
  // Row 40 has not been shown: its place is still estimated.
  EXPECT_EQ(table->rectForRow({0, 40}).height(), 44);
  table->scrollToRow({0, 40}, TableViewScrollPosition::Top, false);
  EXPECT_EQ(table->rectForRow({0, 40}).height(), 50);
  // Real heights replace estimates during the scroll and can move the row; the offset must match
  // where it finally lies.
  EXPECT_EQ(table->contentOffset().y, table->rectForRow({0, 40}).minY());
  EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 40}));
  table->scrollToRow({0, 49}, TableViewScrollPosition::Bottom, false);
  // The last row's bottom meets the table's lower edge, 440 below the offset.
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 440);
}

TEST_F(TableTest, TapSelectsAndSwipeRevealsActions) {
  rows->sections[0] = numbered(5);
  rows->swipe = true;
  attach();
  InputDriver input(window);
  ASSERT_TRUE(input.tapText("Row 2"));
  EXPECT_EQ(rows->selectedRows, (std::vector<IndexPath>{{0, 2}}));
  EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());
  table->deselectRow({0, 2}, true);
  EXPECT_FALSE(table->cellForRow({0, 2})->isSelected());

  // A height of 66 is the middle of row 1, which spans 44 to 88. The drag goes left, towards the
  // trailing actions.
  input.drag({300, 66}, {100, 66}, 0.1, 5);
  ASSERT_EQ(table->swipedRow(), (IndexPath{0, 1}));
  ASSERT_TRUE(input.tapText("Delete"));
  EXPECT_EQ(rows->performed, (std::vector<std::string>{"Delete 1"}));
  // The handler reported completion through done(true), after which no row is left open.
  EXPECT_FALSE(table->swipedRow());
}

TEST_F(TableTest, ASwipeOverRowsWithoutActionsGoesToTheViewsAround) {
  rows->sections[0] = numbered(5);
  attach();
  int outer = 0;
  auto pageSwipe = std::make_shared<SwipeGestureRecognizer>();
  pageSwipe->setDirection(SwipeDirectionLeft);
  pageSwipe->addAction([&](GestureRecognizer&) { ++outer; });
  // Attached to the table's superview, so the same drag could be taken by either the row or this
  // recognizer.
  table->superview()->addGestureRecognizer(pageSwipe);
  InputDriver input(window);
  // Without actions the outer swipe fires once and no row opens; with them the row opens and the
  // outer one stays silent. The pass without actions runs first, so no row is open when the second
  // begins.
  for (bool actions : {false, true}) {
    SCOPED_TRACE(actions ? "with actions" : "without");
    rows->swipe = actions;
    outer = 0;
    input.drag({300, 66}, {100, 66}, 0.1, 5);
    EXPECT_EQ(outer, actions ? 0 : 1);
    EXPECT_EQ(table->swipedRow().has_value(), actions);
  }
}

TEST_F(TableTest, HeadersIndexTitlesAndBackground) {
  rows->sections = {numbered(10, "A"), numbered(10, "B"), numbered(10, "C")};
  rows->indexTitles = {"A", "B", "C"};
  auto background = std::make_shared<View>();
  table->setBackgroundView(background);
  attach();
  // Section 0 takes a header of 28 and ten rows of 44, so the next header starts at 468.
  EXPECT_EQ(table->rectForHeaderInSection(1), Rect(0, 28 + 440, 320, 28));
  table->selectSectionIndexTitle(2);
  EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).minY());
  // The section's header sticks at the top while its rows scroll under it.
  table->setContentOffset({0, table->rectForSection(1).minY() + 100});
  ASSERT_NE(table->headerViewForSection(1), nullptr);
  // The section starts at 468 and the offset is 568; a header that scrolled with its rows would
  // still be at 468.
  EXPECT_EQ(table->headerViewForSection(1)->frame().minY(), table->contentOffset().y);
  // Frames inside the table are in content coordinates, so a background that appears fixed has to
  // move with the offset.
  EXPECT_EQ(background->frame(), Rect(table->contentOffset(), table->bounds().size));
  EXPECT_EQ(table->sectionIndexView()->titles().size(), 3u);
}

TEST_F(TableTest, ReloadsAndUpdatesFromCellCallbacksRunWhenTheCellsArePlaced) {
  for (bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert" : "reload");
    // A new pager for each pass, because the page count and the rows must start over.
    auto pager = std::make_shared<Pager>();
    pager->insertInstead = insert;
    pager->sections[0] = numbered(8);  // fewer than fit: the last row shows at once
    table->setDataSource(pager);
    table->setDelegate(pager);
    table->reloadData();
    // Each page ends on screen until the view is full (10 rows of 440 / 44).
    EXPECT_EQ(pager->pages, 1);
    EXPECT_EQ(table->numberOfRows(0), 13);
    EXPECT_FALSE(table->lastUpdateWasInconsistent());
    EXPECT_EQ(visibleRows(), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(table->cellForRow({0, 9})->textLabel().text(), "Row 9");
    // Scrolling to the end loads the next pages.
    table->setContentOffset({0, table->contentSize().height - 440});
    // 13 rows are 572 high, so the offset is 132 and row 12 shows, which loads the second page.
    // The offset stays at the old end, so another scroll is needed for the third.
    EXPECT_EQ(pager->pages, 2);
    table->setContentOffset({0, table->contentSize().height - 440});
    EXPECT_EQ(pager->pages, 3);
    EXPECT_EQ(table->numberOfRows(0), 23);
    // All three pages are loaded, so this time the last row stays last: 23 rows end at row 22.
    table->setContentOffset({0, table->contentSize().height - 440});
    EXPECT_EQ(visibleRows().back(), 22);
    EXPECT_EQ(table->cellForRow({0, 22})->textLabel().text(), "Row 22");
    // A reload from didEndDisplayingCell while the rows scroll away.
    pager->reloadsWhenHidden = 1;
    table->setContentOffset({0, 0});
    // Zero shows that the callback ran and did reload; the checks after it show that the top rows
    // still came out right.
    EXPECT_EQ(pager->reloadsWhenHidden, 0);
    EXPECT_EQ(visibleRows().front(), 0);
    EXPECT_EQ(table->cellForRow({0, 0})->textLabel().text(), "Row 0");
  }
}

}  // namespace
}  // namespace platform::ui
