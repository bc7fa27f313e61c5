// Collection elements: item sizes, the wrapped height, selection kept on
// the items, paging by the view's width and the loading item.
#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWCollElement.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/elements/KWLoadingColElement.h"
#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {
namespace {

using platform::ui::CollectionView;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;

// An item of a chosen size. It needs both overrides: registerCells skips an empty class name, and
// the base makeCell returns null.
class Item : public KWCollElement {
 public:
  explicit Item(Size size = {50, 50}) : size_(size) {}
  std::string cellClassName() const override { return "ItemCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override {
    return std::make_shared<platform::ui::CollectionViewCell>();
  }
  Size cellSize() const override { return size_; }

 private:
  Size size_;
};

// Makes n separate objects, so selecting one leaves the others unselected.
std::vector<std::shared_ptr<KWCollElement>> items(size_t n, Size size = {50, 50}) {
  std::vector<std::shared_ptr<KWCollElement>> out;
  for (size_t i = 0; i < n; ++i) out.push_back(std::make_shared<Item>(size));
  return out;
}

class KWCollElementTest : public testing::UITest {
 protected:
  void SetUp() override {
    // The base sets up the shared screen and application state first, before any view is made.
    UITest::SetUp();
    layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    view = std::make_shared<CollectionView>(Rect{0, 0, 375, 300}, layout);
  }
  std::shared_ptr<platform::ui::CollectionViewFlowLayout> layout;
  std::shared_ptr<CollectionView> view;
};

TEST_F(KWCollElementTest, WrappedHeightCountsTheItemThatStartsALine) {
  // No items still give the closing margin of 10 below a line of height 0.
  EXPECT_EQ(KWCollElementDatasource::create()->requiredHeightForWidth(200), 10);
  // Two items fit a 200-point line (180 usable); the third starts a new line.
  EXPECT_EQ(KWCollElementDatasource::create([] { return items(4); })->requiredHeightForWidth(200), 120);
  // The last line counts in full however few items it holds, so three items need as much as four:
  // 60 + 50 + 10.
  EXPECT_EQ(KWCollElementDatasource::create([] { return items(3); })->requiredHeightForWidth(200), 120);
  EXPECT_EQ(KWCollElementDatasource::create([] { return items(2); })->requiredHeightForWidth(200), 60);
  auto mixed = KWCollElementDatasource::create([] {
    auto m = items(2);
    m.push_back(std::make_shared<Item>(Size{50, 80}));
    return m;
  });
  // The 80-point item wraps, so its height counts for the second line and leaves the first at 50 +
  // 10.
  EXPECT_EQ(mixed->requiredHeightForWidth(200), 60 + 80 + 10);
}

TEST_F(KWCollElementTest, ItemSizesAndTheLoadingItem) {
  auto loading = std::make_shared<KWLoadingColElement>();
  auto ds = KWCollElementDatasource::create([&] {
    auto m = items(1, {40, 40});
    m.push_back(loading);
    return m;
  });
  ds->setCollectionView(view);
  layout->setItemSize({0, 0});  // the flow layout's own 50 × 50 would win
  EXPECT_EQ(ds->sizeForItem(*view, *layout, IndexPath::forItem(0, 0)), (Size{40, 40}));
  loading->setLrPadding(30);
  // The view's 375 less the padding of 30 leaves 345.
  EXPECT_EQ(ds->sizeForItem(*view, *layout, IndexPath::forItem(1, 0)), (Size{345, 35}));
  loading->setRequiredWidth(120);
  EXPECT_EQ(ds->sizeForItem(*view, *layout, IndexPath::forItem(1, 0)), (Size{120, 35}));
  // A fixed layout size replaces the plain item's 40 × 40 but not the loading item's, which is
  // computed from the view and so is asked first.
  layout->setItemSize({70, 70});
  EXPECT_EQ(ds->sizeForItem(*view, *layout, IndexPath::forItem(0, 0)), (Size{70, 70}));
  EXPECT_EQ(ds->sizeForItem(*view, *layout, IndexPath::forItem(1, 0)), (Size{120, 35}));

  // The layout pass makes the visible cells, which cellForItem can then return.
  view->layoutIfNeeded();
  auto* cell = dynamic_cast<KWLoadingColElementCell*>(view->cellForItem(IndexPath::forItem(1, 0)));
  ASSERT_NE(cell, nullptr);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->hud().frame().size, (Size{25, 25}));
}

TEST_F(KWCollElementTest, SelectionStaysOnTheItems) {
  // Kept outside the build block so that refresh gets the same objects back, with their selection;
  // newly made items would start unselected.
  auto model = items(3);
  int taps = 0;
  model[1]->setOnTapBlock([&](KWCollElement&) { ++taps; });
  auto ds = KWCollElementDatasource::create([&] { return model; });
  ds->setCollectionView(view);
  ds->setAutoDeselect(true);
  view->layoutIfNeeded();
  view->userSelectItem(IndexPath::forItem(1, 0));
  EXPECT_EQ(taps, 1);
  // Auto-deselect clears the selection in the view only, while the item keeps its flag, as the
  // next checks show.
  EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
  ASSERT_EQ(ds->selectedElements().size(), 1u);
  EXPECT_EQ(ds->selectedElements()[0], model[1]);
  ds->refresh();  // the item is selected again
  EXPECT_EQ(view->indexPathsForSelectedItems(), std::vector<IndexPath>{IndexPath::forItem(1, 0)});
  // Calls the delegate method directly, since this is the path that clears the item's flag.
  ds->didDeselectItem(*view, IndexPath::forItem(1, 0));
  EXPECT_TRUE(ds->selectedElements().empty());
}

TEST_F(KWCollElementTest, CustomPagingSettlesOnPages) {
  auto ds = KWCollElementDatasource::create([] { return items(1); });
  auto pager = std::make_shared<CollectionView>(Rect{0, 0, 300, 100}, layout);
  ds->setCollectionView(pager);
  // Follows setCollectionView because the deceleration rate is set only on a view the data source
  // already holds.
  ds->setCustomPagingEnabled(true);
  EXPECT_EQ(pager->decelerationRate(), platform::ui::ScrollView::kDecelerationRateFast);
  pager->setContentSize({1500, 100});
  struct Case {
    double offset, velocity, expected;
  };
  // At rest, 420 / 300 = 1.4 settles on page 1. A forward flick adds one page before rounding, so
  // 420 gives 2.4 and page 2. From 1150 it gives about 4.83 and page 5 at 1500, which is cut to
  // the last full page, 1500 - 300 = 1200.
  for (auto c :
       {Case{420, 0, 300}, Case{450, 0, 600}, Case{750, 0, 600}, Case{420, 1, 600}, Case{1150, 1, 1200}}) {
    pager->setContentOffset({c.offset, 0});
    // The y of 7 is a marker that shows paging leaves the vertical target alone.
    platform::ui::Point target{c.offset, 7};
    ds->scrollViewWillEndDragging(*pager, {c.velocity, 0}, target);
    EXPECT_EQ(target.x, c.expected) << c.offset << " " << c.velocity;
    EXPECT_EQ(target.y, 7);
  }
}

}  // namespace
}  // namespace tolvan
