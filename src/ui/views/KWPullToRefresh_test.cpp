// Pull to refresh driven by real drags on a scroll view: the threshold both
// ways, letting go starts one refresh, scrolling while loading changes
// nothing, ending from code restores the inset, and removal.
#include <gtest/gtest.h>

#include "platform/ui/ScrollView.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {
namespace {

using platform::ui::Point;
using platform::ui::ScrollView;

class KWPullToRefreshTest : public testing::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    scroll = std::make_shared<ScrollView>(platform::ui::Rect{0, 0, 375, 667});
    scroll->setContentSize({375, 2000});
    scroll->setContentInset({10, 0, 0, 0});
    scroll->setContentOffset({0, -10});
    root->view()->addSubview(scroll);
    kwAddPullToRefresh(*scroll, [this] { ++triggered; });
    indicator = kwPullToRefreshView(*scroll);
    ASSERT_NE(indicator, nullptr);
  }
  void TearDown() override {
    scroll.reset();
    PopupTest::TearDown();
  }
  // Finger down at the top; the caller moves it and lifts it.
  void down() {
    fingerY = 100;
    window->fingersDown({{1, {187, fingerY}}});
  }
  void moveBy(double dy) {
    fingerY += dy;
    advance(std::chrono::milliseconds(16));
    window->fingersMoved({{1, {187, fingerY}}});
    runUntilIdle();
  }
  void up() {
    window->fingersUp({{1, {187, fingerY}}});
    settle();
  }
  // Pulls down in small steps until the indicator says Pulling.
  void pullUntilPulling() {
    down();
    for (int i = 0; i < 200 && indicator->state() != KWPullToRefreshStatePulling; ++i) moveBy(5);
    ASSERT_EQ(indicator->state(), KWPullToRefreshStatePulling);
  }

  std::shared_ptr<ScrollView> scroll;
  KWPullToRefreshIndicator* indicator = nullptr;
  int triggered = 0;
  double fingerY = 0;
};

TEST_F(KWPullToRefreshTest, AddingPlacesTheIndicatorOnceAboveTheContent) {
  const double h = indicator->requiredHeight();
  EXPECT_EQ(indicator->frame(), (platform::ui::Rect{0, -h, 375, h}));
  EXPECT_TRUE(scroll->alwaysBounceVertical());
  kwAddPullToRefresh(*scroll, [this] { triggered += 100; });
  EXPECT_EQ(kwPullToRefreshView(*scroll), indicator);
  kwStartLoading(*scroll, false, true);
  EXPECT_EQ(triggered, 1);  // the first block
}

TEST_F(KWPullToRefreshTest, PullingBackAboveTheThresholdWhileDraggingNeverTriggers) {
  const double threshold = indicator->frame().minY();
  pullUntilPulling();
  EXPECT_LE(scroll->contentOffset().y, threshold - 2);
  EXPECT_TRUE(static_cast<KWPullToRefreshView*>(indicator)->isAnimating());
  for (int i = 0; i < 200 && scroll->contentOffset().y <= threshold; ++i) moveBy(-5);
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateNormal);
  EXPECT_FALSE(static_cast<KWPullToRefreshView*>(indicator)->isAnimating());
  up();
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateNormal);
  EXPECT_EQ(triggered, 0);
}

TEST_F(KWPullToRefreshTest, LettingGoLoadsOnceAndEndingRestoresTheTop) {
  const double h = indicator->requiredHeight();
  pullUntilPulling();
  up();
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateLoading);
  EXPECT_EQ(triggered, 1);
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, h + 10);

  // A second pull during the refresh starts nothing.
  down();
  for (int i = 0; i < 60; ++i) moveBy(5);
  up();
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateLoading);
  EXPECT_EQ(triggered, 1);

  int completions = 0;
  kwEndLoading(*scroll, true, [&] { ++completions; });
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateLoading);  // until the animation ends
  settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateNormal);
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, 10);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -10);

  // Not loading: nothing, and the completion is never called.
  kwEndLoading(*scroll, false, [&] { ++completions; });
  settle();
  EXPECT_EQ(completions, 1);
}

TEST_F(KWPullToRefreshTest, StartingFromCodeWithoutTriggerShowsTheRefreshOnly) {
  const double h = indicator->requiredHeight();
  kwStartLoading(*scroll, false, false);
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateLoading);
  EXPECT_EQ(triggered, 0);
  EXPECT_DOUBLE_EQ(scroll->contentInset().top, h + 10);
  EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -(h + 10));
  kwStartLoading(*scroll, false, true);  // already loading: nothing
  EXPECT_EQ(triggered, 0);
  kwEndLoading(*scroll, false);
  EXPECT_EQ(indicator->state(), KWPullToRefreshStateNormal);
}

TEST_F(KWPullToRefreshTest, RemovalEndsTheObservationAndAllowsANewBase) {
  auto* observer = kwPullToRefreshObserver(*scroll);
  ASSERT_TRUE(observer && observer->isObserving());
  kwRemovePullToRefresh(*scroll);
  EXPECT_FALSE(kwHasPullToRefresh(*scroll));
  EXPECT_EQ(kwPullToRefreshView(*scroll), nullptr);
  down();
  for (int i = 0; i < 60; ++i) moveBy(5);
  up();
  EXPECT_EQ(triggered, 0);

  scroll->setContentInset({20, 0, 0, 0});
  kwAddPullToRefresh(*scroll, [this] { ++triggered; });
  EXPECT_EQ(kwPullToRefreshObserver(*scroll)->originalEdgeInsets.top, 20);
  // A scroll view torn down with the feature on leaves nothing behind.
  scroll->removeFromSuperview();
  scroll.reset();
  settle();
}

}  // namespace
}  // namespace tolvan
