// The banner scroller: one banner never moves, three banners rotate every
// 5 s and wrap to the first, a swipe back from the first lands on the last,
// drags pause the rotation, nothing turns behind a hidden page, non-web image URLs are not fetched; the close
// button.
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ShapeLayer.h"
#include "ui/views/KWBannerScrollView.h"
#include "ui/views/KWCloseButton.h"
#include "ui/views/KWPopupTestFixture.h"

namespace tolvan {
namespace {

class KWBannerTest : public testing::PopupTest {
 protected:
  std::shared_ptr<KWBannerScrollView> scroller(size_t real) {
    auto s = KWBannerScrollView::create({0, 100, 375, 150});
    std::vector<std::shared_ptr<KWBannerView>> views;
    const size_t total = real > 1 ? real + 2 : real;
    for (size_t i = 0; i < total; ++i) views.push_back(KWBannerView::create({}));
    s->setBannerViews(views);
    root->view()->addSubview(s);
    s->setTargetPageIndex(0);
    s->layoutIfNeeded();
    settle();
    return s;
  }
  void tick() {
    advance(std::chrono::seconds(5));
    runUntilIdle();
    settle();
  }
};

TEST_F(KWBannerTest, OneBannerNeverMoves) {
  auto s = scroller(1);
  s->startRotation();
  tick();
  tick();
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 0);
  EXPECT_TRUE(s->isTimerRunning());
  driver->drag({300, 170}, {50, 170}, 0.2);
  settle();
  EXPECT_EQ(s->currentPageIndex(), 0u);
}

TEST_F(KWBannerTest, ThreeBannersRotateEveryFiveSecondsAndWrap) {
  auto s = scroller(3);
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 375);
  s->startRotation();
  advance(std::chrono::milliseconds(4900));
  runUntilIdle();
  EXPECT_EQ(s->currentPageIndex(), 0u);
  advance(std::chrono::milliseconds(100));
  runUntilIdle();
  settle();
  EXPECT_EQ(s->currentPageIndex(), 1u);
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 2 * 375);
  tick();
  EXPECT_EQ(s->currentPageIndex(), 2u);
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 3 * 375);
  tick();  // to the copy of the first, then back to the real first
  EXPECT_EQ(s->currentPageIndex(), 0u);
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 375);
  EXPECT_EQ(s->pageControl()->currentPage(), 0);
}

TEST_F(KWBannerTest, SwipeBackFromTheFirstLandsOnTheLast) {
  auto s = scroller(3);
  s->startRotation();
  driver->drag({50, 170}, {330, 170}, 0.2);
  EXPECT_TRUE(s->isTimerRunning());  // restarted at the drag's end
  settle();
  EXPECT_EQ(s->currentPageIndex(), 2u);
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 3 * 375);
}

TEST_F(KWBannerTest, HiddenOrDetachedStopsTheTimerButKeepsRotationStarted) {
  auto s = scroller(3);
  s->startRotation();
  s->setHidden(true);
  EXPECT_FALSE(s->isTimerRunning());
  EXPECT_TRUE(s->isRotationStarted());
  s->setHidden(false);
  s->stopRotation();
  s->startRotation();
  s->removeFromSuperview();
  tick();
  EXPECT_FALSE(s->isTimerRunning());
}

// The portal keeps a tab's page in the window, hidden, while another tab is
// in front: its banners stand still there, and turn again once it shows.
TEST_F(KWBannerTest, BehindAHiddenPageNothingTurnsAndBackInTheWindowItGoesOn) {
  auto page = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 375, 667});
  root->view()->addSubview(page);
  auto s = KWBannerScrollView::create({0, 100, 375, 150});
  std::vector<std::shared_ptr<KWBannerView>> views;
  for (int i = 0; i < 5; ++i) views.push_back(KWBannerView::create({}));
  s->setBannerViews(views);
  page->addSubview(s);
  s->layoutIfNeeded();
  settle();
  s->startRotation();
  page->setHidden(true);
  tick();
  tick();
  EXPECT_EQ(s->currentPageIndex(), 0u);
  EXPECT_DOUBLE_EQ(s->scrollView()->contentOffset().x, 375);
  page->setHidden(false);
  tick();
  EXPECT_EQ(s->currentPageIndex(), 1u);

  page->removeFromSuperview();
  EXPECT_FALSE(s->isTimerRunning()) << "out of the window no timer runs";
  root->view()->addSubview(page);
  EXPECT_TRUE(s->isTimerRunning());
  tick();
  EXPECT_EQ(s->currentPageIndex(), 2u);
}

TEST_F(KWBannerTest, NonWebURLShowsTheBrokenPictureAndEmptyKeepsIt) {
  auto banner = KWBannerView::create({0, 0, 100, 50});
  banner->setImageURL("file:///etc/passwd");
  EXPECT_EQ(banner->banner()->contentMode(), platform::ui::ContentMode::Center);
  EXPECT_EQ(banner->imageURL(), "file:///etc/passwd");
  banner->setImageURL("");
  EXPECT_EQ(banner->imageURL(), "");
}

TEST_F(KWBannerTest, CloseButtonCornerRadiusFallsBackToFour) {
  KWCloseButton close({0, 0, 20, 20}, platform::ui::Color::black());
  EXPECT_DOUBLE_EQ(close.layer()->cornerRadius(), 4);
  close.setDeleteCornerRadius(10);
  EXPECT_DOUBLE_EQ(close.layer()->cornerRadius(), 10);
  close.setDeleteCornerRadius(std::nullopt);
  EXPECT_DOUBLE_EQ(close.layer()->cornerRadius(), 4);
  EXPECT_EQ(close.cross()->strokeColor, platform::ui::Color::whiteColor());
}

}  // namespace
}  // namespace tolvan
