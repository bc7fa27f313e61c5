// Empty tables, inset section headers, the placeholder's layout and custom paging.
#include "ui/views/KWTableView.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWScrollView.h"
#include "ui/views/KWSectionHeaderFooterView.h"
#include "ui/views/KWTableViewPlaceholder.h"

namespace tolvan {
namespace {

using platform::ui::Point;
using platform::ui::Rect;

// Each element of `rows` is one section's row count, so {0, 0, 1} means three sections with a
// single row in the last.
struct Rows : platform::ui::TableViewDataSource {
  std::vector<int64_t> rows;
  int64_t numberOfSections(platform::ui::TableView&) override { return static_cast<int64_t>(rows.size()); }
  int64_t numberOfRows(platform::ui::TableView&, int64_t s) override { return rows[static_cast<size_t>(s)]; }
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& t,
                                                          const platform::ui::IndexPath&) override {
    return std::make_shared<platform::ui::TableViewCell>();
  }
};

class KWTableViewTest : public testing::UITest {};

TEST_F(KWTableViewTest, EmptyViewFollowsReloads) {
  auto table = std::make_shared<KWTableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  auto rows = std::make_shared<Rows>();
  table->setDataSource(rows);
  auto header = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 40});
  table->setTableHeaderView(header);
  table->setHideHeaderViewWhenEmpty(true);
  auto empty = std::make_shared<platform::ui::View>();
  rows->rows = {0};
  // Setting the empty view reloads through KWTableView, so the checks below need no reloadData of
  // their own.
  table->setEmptyView(empty);
  EXPECT_TRUE(table->isEmptyView());
  EXPECT_FALSE(empty->isHidden());
  EXPECT_TRUE(header->isHidden());
  EXPECT_TRUE(table->emptyFooterView());
  ASSERT_NE(table->tableFooterView(), nullptr);

  // One row in the last section is enough to end the empty state, however many empty sections come
  // before it.
  rows->rows = {0, 0, 1};
  table->reloadData();
  EXPECT_FALSE(table->isEmptyView());
  EXPECT_TRUE(empty->isHidden());
  EXPECT_FALSE(header->isHidden());

  // Kept so that the last check can compare the same footer object after the empty view, and with
  // it the flag, has been cleared.
  const auto footer = table->tableFooterView();
  table->setEmptyView(nullptr);
  EXPECT_EQ(empty->superview(), nullptr);
  EXPECT_FALSE(table->emptyFooterView());
  EXPECT_EQ(table->tableFooterView(), footer) << "the footer stays as it was";
}

TEST_F(KWTableViewTest, HeaderFooterInsetsByType) {
  // In a 320 by 40 view, type 0 leaves 10 at the sides and 5 above and below (300 by 30). Type 1
  // leaves 15 at the sides and 5 above, but 18 below (40 - 5 - 17).
  for (auto [type, frame] : {std::pair<int64_t, Rect>{0, {10, 5, 300, 30}}, {1, {15, 5, 290, 17}}}) {
    auto custom = std::make_shared<platform::ui::View>();
    KWSectionHeaderFooterView view(custom, type);
    view.setFrame({0, 0, 320, 40});
    view.layoutIfNeeded();
    EXPECT_EQ(custom->frame(), frame);
    EXPECT_EQ(view.backgroundView().frame(), (Rect{0, 0, 320, 40}));
  }
  auto table = std::make_shared<KWTableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  auto header = headerViewWithTitle(*table, "Friends");
  EXPECT_EQ(header->frame(), (Rect{0, 0, 375, 24}));
  auto* label = dynamic_cast<platform::ui::Label*>(header->subviews().at(0).get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->frame(), (Rect{15, 5, 375, 14}));
}

TEST_F(KWTableViewTest, PlaceholderLayout) {
  KWTableViewPlaceholder placeholder({0, 0, 375, 500});
  placeholder.layoutIfNeeded();
  // The insets of 5 and 20 turn 375 by 500 into 335 by 490; half of that height, 245, is where the
  // title ends.
  EXPECT_EQ(placeholder.containerView().frame(), (Rect{20, 5, 335, 490}));
  EXPECT_EQ(placeholder.boldLabel().frame(), (Rect{0, 245 - 60, 335, 60}));
  EXPECT_EQ(placeholder.label().frame(), (Rect{0, 265, 335, 100}));
}

TEST_F(KWTableViewTest, CustomPagingTargets) {
  auto scroll = KWScrollView::create({0, 0, 300, 200});
  scroll->setContentSize({1500, 200});
  scroll->setCustomPageSize({300, 200});
  scroll->setCustomPagingEnabled(true);
  struct Case {
    double startX, endX, velocity, targetX;
  };
  // Pages are 300 wide and the last starts at 1500 - 300 = 1200. A quarter page is 75: ending at
  // 390 is 90 past the start and turns the page, while 360 is only 60 past and returns. For the
  // fling ending at 320, the centre is 470, on the page at 300, so the target is 600.
  const Case cases[] = {
      {300, 390, 0, 600},     // slow, over a quarter past the start page
      {300, 360, 0, 300},     // slow, under a quarter
      {300, 220, 0, 0},       // slow, a quarter and more back
      {300, 500, 0, 600},     // the drag crossed into the next page: the page under the centre
      {300, 320, 1, 600},     // fling: one page from the page under the centre
      {300, 280, -1, 0},      //
      {1200, 1200, 1, 1200},  // never past the last page
      {0, 0, -1, 0},          // never below 0
  };
  // Replays one drag: the offset at the start, the offset at release, then the call that rewrites
  // `target` in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endX);
    scroll->setContentOffset({c.startX, 0});
    scroll->scrollViewWillBeginDragging(*scroll);
    scroll->setContentOffset({c.endX, 0});
    Point target{c.endX, 0};
    scroll->scrollViewWillEndDragging(*scroll, {c.velocity, 0}, target);
    EXPECT_EQ(target.x, c.targetX);
  }
}

}  // namespace
}  // namespace tolvan
