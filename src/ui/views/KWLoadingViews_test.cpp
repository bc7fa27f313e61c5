// The spinning ring and the sliding pictograms, driven by the manual clock.
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLoading.h"
#include "ui/views/KWLoadingHUDView.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWLoadingViewsTest : public testing::UITest {
 protected:
  void pass(double seconds) {
    advance(std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)));
    runUntilIdle();
  }
};

TEST_F(KWLoadingViewsTest, RingIsACentredSquareOfTheShortSide) {
  KWLoadingHUDView view(Rect{0, 0, 60, 40});
  view.layoutIfNeeded();
  EXPECT_EQ(view.ring().frame(), (Rect{10, 0, 40, 40}));
  EXPECT_TRUE(view.isSpinning());
}

TEST_F(KWLoadingViewsTest, RingSpinsAgainWhenTheAppBecomesActiveWhileOnScreen) {
  auto becomeActive = [this] {
    platform::NotificationCenter::defaultCenter().postNotification(platform::Notification(
        std::string(platform::ui::kApplicationDidBecomeActiveNotification), nullptr, {}));
    runUntilIdle();
  };
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  auto view = std::make_shared<KWLoadingHUDView>(Rect{0, 0, 39, 39});
  window->addSubview(view);
  view->stopSpin();  // what the background does to layer animations
  becomeActive();
  EXPECT_TRUE(view->isSpinning());
  view->removeFromSuperview();
  view->stopSpin();
  becomeActive();
  EXPECT_FALSE(view->isSpinning()) << "off screen it waits for its next window";
}

TEST_F(KWLoadingViewsTest, PictogramsCycleOnceEvery750ms) {
  auto view = KWWebLoadingView::create({0, 0, 82, 114});
  EXPECT_TRUE(view->isHidden());
  EXPECT_EQ(view->loadingLabel()->frame(), (Rect{0, 79, 82, 20}));
  EXPECT_EQ(view->loadingLabel()->textColor(), themes().app()->loading()->webTextColor());
  view->startLoading();
  view->startLoading();  // one chain only
  EXPECT_FALSE(view->isHidden());
  const auto news = view->currentImageView();
  pass(0.5);
  pass(0.25);
  EXPECT_EQ(view->scrollIndex(), 2u);
  EXPECT_EQ(view->currentImageView()->frame(), KWWebLoadingView::onScreenFrame());
  EXPECT_EQ(view->nextImageView(), news);
  EXPECT_EQ(view->nextImageView()->frame(), KWWebLoadingView::offScreenRightFrame());
  EXPECT_EQ(view->nextImageView()->image(), view->imageArr()[2]);
  pass(0.75);
  EXPECT_EQ(view->scrollIndex(), 0u);
  pass(0.75);
  EXPECT_EQ(view->scrollIndex(), 1u);
}

TEST_F(KWLoadingViewsTest, StopThenStartRestartsOneChain) {
  auto view = KWWebLoadingView::create();
  view->startLoading();
  pass(0.5);
  pass(0.25);
  pass(0.3);  // mid-pause of the first chain
  view->stopLoading();
  EXPECT_TRUE(view->isHidden());
  EXPECT_EQ(view->scrollIndex(), 1u);
  EXPECT_EQ(view->currentImageView()->image(), view->imageArr()[0]);
  EXPECT_EQ(view->currentImageView()->frame(), KWWebLoadingView::onScreenFrame());
  view->startLoading();
  pass(0.2);  // the old chain's step would have come due here
  EXPECT_EQ(view->scrollIndex(), 1u);
  pass(0.3 + 0.25);
  EXPECT_EQ(view->scrollIndex(), 2u);
  pass(0.5);
  EXPECT_EQ(view->scrollIndex(), 2u) << "no second chain slides in between";
  pass(0.25);
  EXPECT_EQ(view->scrollIndex(), 0u);
}

}  // namespace
}  // namespace tolvan
