// Collection views: the flow layout with its size delegate, a custom
// (waterfall) layout, reuse while scrolling, and selection.

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

class Items : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
 public:
  int64_t count = 40;
  int made = 0;
  std::vector<IndexPath> selected;
  std::optional<Size> wide;  // the size of item 0, when set

  int64_t numberOfItems(CollectionView&, int64_t) override { return count; }
  std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& cv, const IndexPath& ip) override {
    auto cell = cv.dequeueReusableCell("item", ip);
    cell->setTag(ip.item());
    return cell;
  }
  std::optional<Size> sizeForItem(CollectionView&, CollectionViewFlowLayout&, const IndexPath& ip) override {
    if (ip.item() == 0 && wide) return wide;
    return std::nullopt;
  }
  void didSelectItem(CollectionView&, const IndexPath& ip) override { selected.push_back(ip); }
};

// Two columns; each item goes to the shorter one; heights from a function.
class WaterfallLayout : public CollectionViewLayout {
 public:
  std::function<double(int64_t)> heightOf;
  void prepareLayout() override {
    frames_.clear();
    double colWidth = collectionView()->bounds().width() / 2;
    double heights[2] = {0, 0};
    for (int64_t i = 0; i < collectionView()->numberOfItems(0); ++i) {
      int col = heights[1] < heights[0] ? 1 : 0;
      frames_.push_back({col * colWidth, heights[col], colWidth, heightOf(i)});
      heights[col] += heightOf(i);
    }
    size_ = {collectionView()->bounds().width(), std::max(heights[0], heights[1])};
  }
  Size collectionViewContentSize() const override { return size_; }
  std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const Rect& rect) const override {
    std::vector<CollectionViewLayoutAttributes> out;
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (frames_[i].intersects(rect))
        out.push_back(CollectionViewLayoutAttributes::forCell({0, int64_t(i)}, frames_[i]));
    }
    return out;
  }

 private:
  std::vector<Rect> frames_;
  Size size_;
};

class CollectionTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    items = std::make_shared<Items>();
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<Items> items;
};

TEST_F(CollectionTest, FlowLayoutWrapsLinesAndAsksTheSizeDelegate) {
  auto flow = std::make_shared<CollectionViewFlowLayout>();
  flow->setItemSize({100, 100});
  flow->setMinimumInteritemSpacing(10);
  flow->setMinimumLineSpacing(10);
  flow->setSectionInset({0, 0, 0, 0});
  auto cv = std::make_shared<CollectionView>(Rect{0, 0, 320, 400}, flow);
  window->addSubview(cv);
  items->wide = Size{320, 50};
  cv->setDataSource(items);
  cv->setDelegate(items);
  cv->layoutIfNeeded();
  // Item 0 fills its line; then three a line (3 × 100 + 2 × 10 ≤ 320).
  EXPECT_EQ(cv->cellForItem({0, 0})->frame(), Rect(0, 0, 320, 50));
  EXPECT_EQ(cv->cellForItem({0, 1})->frame(), Rect(0, 60, 100, 100));
  EXPECT_EQ(cv->cellForItem({0, 3})->frame(), Rect(220, 60, 100, 100));
  EXPECT_EQ(cv->cellForItem({0, 4})->frame(), Rect(0, 170, 100, 100));
  // 39 items in 13 lines after the first.
  EXPECT_EQ(cv->contentSize().height, 50 + 13 * 110);

  cv->setContentOffset({0, 600});
  // Lines 5 to 8 (items 16 to 27) meet the bounds; line 4 ends where they begin.
  EXPECT_EQ(cv->visibleCells().size(), 12u);
  EXPECT_EQ(cv->indexPathsForVisibleItems().front(), (IndexPath{0, 16}));
  cv->scrollToItem({0, 39}, CollectionViewScrollPosition::Bottom, false);
  EXPECT_EQ(cv->contentOffset().y, cv->contentSize().height - 400);
}

TEST_F(CollectionTest, CustomWaterfallLayoutAndSelection) {
  auto waterfall = std::make_shared<WaterfallLayout>();
  waterfall->heightOf = [](int64_t i) { return i % 3 == 0 ? 200.0 : 100.0; };
  auto cv = std::make_shared<CollectionView>(Rect{0, 0, 320, 568}, waterfall);
  window->addSubview(cv);
  items->count = 6;
  cv->setDataSource(items);
  cv->setDelegate(items);
  cv->layoutIfNeeded();
  // 0 (200) left, 1 (100) right, 2 right (shorter), 3 (200): left and right are equal at 200 → left.
  EXPECT_EQ(cv->cellForItem({0, 2})->frame(), Rect(160, 100, 160, 100));
  EXPECT_EQ(cv->cellForItem({0, 3})->frame(), Rect(0, 200, 160, 200));
  InputDriver input(window);
  input.tap({240, 150});
  EXPECT_EQ(items->selected, (std::vector<IndexPath>{{0, 2}}));
  EXPECT_TRUE(cv->cellForItem({0, 2})->isSelected());
  items->count = 2;
  cv->reloadData();
  EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
  EXPECT_EQ(cv->indexPathsForVisibleItems().size(), 2u);
}

// "Load more": the delegate adds a page when the last item comes into view and
// tells the view from inside willDisplayCell (or reloads from
// didEndDisplayingCell). The view is placing its cells then; the change waits
// until it is done and still happens before the scroll returns.
class PagedItems : public Items {
 public:
  enum class Hook { InsertFromWillDisplay, ReloadFromWillDisplay, ReloadFromDidEndDisplaying };
  Hook hook = Hook::InsertFromWillDisplay;
  int64_t pageSize = 12;
  int pagesLoaded = 0;
  void willDisplayCell(CollectionView& cv, CollectionViewCell&, const IndexPath& ip) override {
    if (hook == Hook::ReloadFromDidEndDisplaying || ip.item() != count - 1) return;
    loadPage(cv);
  }
  void didEndDisplayingCell(CollectionView& cv, CollectionViewCell&, const IndexPath& ip) override {
    if (hook == Hook::ReloadFromDidEndDisplaying && ip.item() == 0 && pagesLoaded == 0) loadPage(cv);
  }
  void loadPage(CollectionView& cv) {
    ++pagesLoaded;
    std::vector<IndexPath> added;
    for (int64_t i = 0; i < pageSize; ++i) added.push_back({0, count + i});
    count += pageSize;
    if (hook == Hook::InsertFromWillDisplay)
      cv.insertItems(added);
    else
      cv.reloadData();
  }
};

TEST_F(CollectionTest, LoadMoreFromTheDisplayCallbacksWaitsForTheCellsToBePlaced) {
  for (auto hook : {PagedItems::Hook::InsertFromWillDisplay, PagedItems::Hook::ReloadFromWillDisplay,
                    PagedItems::Hook::ReloadFromDidEndDisplaying}) {
    SCOPED_TRACE(static_cast<int>(hook));
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setItemSize({100, 100});
    flow->setMinimumInteritemSpacing(10);
    flow->setMinimumLineSpacing(10);
    flow->setSectionInset({0, 0, 0, 0});
    auto cv = std::make_shared<CollectionView>(Rect{0, 0, 320, 400}, flow);
    window->addSubview(cv);
    auto paged = std::make_shared<PagedItems>();
    paged->hook = hook;
    paged->count = 15;  // five lines of three: 540 points
    cv->setDataSource(paged);
    cv->setDelegate(paged);
    cv->layoutIfNeeded();
    EXPECT_EQ(paged->pagesLoaded, 0);

    cv->setContentOffset({0, 150});  // item 14 (line 5) comes into view, item 0 leaves
    EXPECT_EQ(paged->pagesLoaded, 1);
    EXPECT_EQ(cv->numberOfItems(0), 27);
    EXPECT_EQ(cv->contentSize().height, 9 * 110 - 10);
    // Every shown cell belongs to its item, once.
    auto shown = cv->indexPathsForVisibleItems();
    EXPECT_FALSE(shown.empty());
    for (auto& ip : shown) EXPECT_EQ(cv->cellForItem(ip)->tag(), ip.item());
    EXPECT_EQ(cv->visibleCells().size(), shown.size());

    cv->removeFromSuperview();
  }
}

}  // namespace
}  // namespace platform::ui
