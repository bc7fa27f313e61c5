// The paged image browser: a page asked for before loading, the five live
// pages and the pool, one item, taps for full screen and zoom, and pages left
// behind returning to their minimum zoom.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "ui/views/KWPagedScrollViewController.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWZoomScrollView.h"

namespace tolvan {
namespace {

class Browser : public KWPagedScrollViewController {
 public:
  void configureScrollItemAtIndex(uint64_t, KWZoomScrollView& view) override {
    view.setImage(platform::ui::Image::solid(platform::ui::Color::red(), {1000, 500}));
  }
};

class KWPagedBrowserTest : public testing::PopupTest {
 protected:
  void TearDown() override {
    browser.reset();
    PopupTest::TearDown();
  }
  void open(size_t items) {
    browser = KWViewController::make<Browser>();
    browser->setPagedScrollItems(std::vector<std::any>(items, std::any(0)));
  }
  void show() {
    window->setRootViewController(browser);
    settle();
  }
  std::vector<uint64_t> livePages() const {
    std::vector<uint64_t> out;
    for (const auto& [k, v] : browser->imageViews()) out.push_back(k);
    return out;
  }
  std::shared_ptr<Browser> browser;
};

TEST_F(KWPagedBrowserTest, OpensOnARequestedPageWithFiveLivePages) {
  open(10);
  browser->scrollToPage(6, false);
  show();
  EXPECT_EQ(browser->currentPage(), 6u);
  EXPECT_EQ(browser->title(), "7/10");
  EXPECT_EQ(livePages(), (std::vector<uint64_t>{4, 5, 6, 7, 8}));
  EXPECT_DOUBLE_EQ(browser->pagedScrollView()->contentOffset().x, 6 * 375);
  EXPECT_DOUBLE_EQ(browser->imageViews().at(8)->frame().x(), 8 * 375);
}

TEST_F(KWPagedBrowserTest, JumpRecyclesFarPagesIntoThePool) {
  open(10);
  show();
  EXPECT_EQ(livePages(), (std::vector<uint64_t>{0, 1, 2}));
  browser->scrollToPage(5, false);
  settle();
  EXPECT_EQ(livePages(), (std::vector<uint64_t>{3, 4, 5, 6, 7}));
  EXPECT_EQ(browser->title(), "6/10");
  // Every view made is either live or pooled.
  EXPECT_EQ(browser->recycledResultsView().size() + browser->imageViews().size(), 5u);
}

TEST_F(KWPagedBrowserTest, SingleItemStaysOnItsPage) {
  open(1);
  show();
  EXPECT_EQ(browser->title(), "1/1");
  EXPECT_EQ(livePages(), std::vector<uint64_t>{0});
  driver->drag({300, 300}, {20, 300}, 0.2);
  settle();
  driver->drag({20, 300}, {300, 300}, 0.2);
  settle();
  EXPECT_EQ(browser->currentPage(), 0u);
  EXPECT_EQ(browser->title(), "1/1");
}

TEST_F(KWPagedBrowserTest, SingleTapTogglesFullScreenDoubleTapZooms) {
  open(3);
  show();
  driver->tap({187, 333}, 2);
  settle();
  EXPECT_FALSE(browser->isFullScreen());
  EXPECT_NEAR(browser->imageViews().at(0)->zoomScale(), 1.5, 1e-6);
  driver->tap({187, 333});
  settle();
  EXPECT_TRUE(browser->isFullScreen());
  EXPECT_TRUE(browser->prefersStatusBarHidden());
  browser->beginAppearanceTransition(false, false);
  EXPECT_FALSE(browser->isFullScreen());
}

TEST_F(KWPagedBrowserTest, PagesLeftBehindReturnToMinimumZoom) {
  open(5);
  browser->scrollToPage(2, false);
  show();
  auto page2 = browser->imageViews().at(2);
  page2->setZoomScale(2);
  // A zoomed page pans its own image first; the swipe is driven on the pager.
  auto& pager = *browser->pagedScrollView();
  pager.setContentOffset({3 * 375, 0});
  EXPECT_NEAR(page2->zoomScale(), 2, 1e-9);  // still zoomed while the swipe runs
  browser->scrollViewDidEndDecelerating(pager);
  EXPECT_EQ(browser->currentPage(), 3u);
  EXPECT_NEAR(page2->zoomScale(), page2->minimumZoomScale(), 1e-9);
}

}  // namespace
}  // namespace tolvan
