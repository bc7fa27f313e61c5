// The zoomable image: fitting and cut minimum scales, the maximum, centring,
// double taps, a pinch through the input driver, zoom switched off and the
// target area.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWZoomScrollView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWZoomTest : public testing::PopupTest {
 protected:
  // The fixed 375 x 667 frame is what the numbers in the tests are worked out from. The layout
  // pass at the end is run here so that a test can read the image view's frame straight away.
  std::shared_ptr<KWZoomScrollView> zoom(double w, double h) {
    auto v = KWZoomScrollView::create({0, 0, 375, 667});
    root->view()->addSubview(v);
    v->setImage(platform::ui::Image::solid(platform::ui::Color::red(), {w, h}));
    v->layoutIfNeeded();
    return v;
  }
};

TEST_F(KWZoomTest, LimitsFitTheImage) {
  struct Case {
    double w, h, min, max;
  };
  // The smaller of 375 / w and 667 / h wins. 800 x 1200 gives 0.46875, cut and not rounded to
  // 0.4687; 150 x 100 gives 2.5, the one case where minimum + 3 beats 5.
  for (const Case& c : {Case{1000, 500, 0.375, 5}, Case{300, 300, 1.25, 5}, Case{800, 1200, 0.4687, 5},
                        Case{150, 100, 2.5, 5.5}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto v = zoom(c.w, c.h);
    EXPECT_NEAR(v->minimumZoomScale(), c.min, 1e-9);
    EXPECT_NEAR(v->maximumZoomScale(), c.max, 1e-9);
    EXPECT_NEAR(v->zoomScale(), c.min, 1e-9);
  }
  auto wide = zoom(1000, 500);
  EXPECT_NEAR(wide->imageView()->frame().width(), 375, 1e-6);
  EXPECT_NEAR(wide->imageView()->frame().height(), 187.5, 1e-6);
  // Centred in the height left over: (667 - 187.5) / 2 = 239.75.
  EXPECT_NEAR(wide->imageView()->frame().y(), 239.75, 1e-6);
}

TEST_F(KWZoomTest, DoubleTapZoomsFourTimesAndBack) {
  auto v = zoom(1000, 500);
  v->handleDoubleTapFromPoint({187, 333});
  settle();
  // 0.375 * 4 = 1.5, below the maximum of 5, so the limit does not cut it.
  EXPECT_NEAR(v->zoomScale(), 1.5, 1e-6);
  v->handleDoubleTapFromPoint({187, 333});
  settle();
  EXPECT_NEAR(v->zoomScale(), 0.375, 1e-6);
}

TEST_F(KWZoomTest, PinchZoomsWithinTheLimits) {
  auto v = zoom(1000, 500);
  driver->pinch({187, 333}, 40, 400, 0.3, 10);
  settle();
  EXPECT_GT(v->zoomScale(), 0.375);
  EXPECT_LE(v->zoomScale(), 5 + 1e-9);
  driver->pinch({187, 333}, 300, 10, 0.3, 10);
  settle();
  EXPECT_GE(v->zoomScale(), 0.375 - 1e-9);
}

TEST_F(KWZoomTest, ZoomSwitchedOffShowsScaleOne) {
  auto v = zoom(1000, 500);
  v->setZoomEnabled(false);
  EXPECT_DOUBLE_EQ(v->minimumZoomScale(), 1);
  EXPECT_DOUBLE_EQ(v->maximumZoomScale(), 1);
  EXPECT_DOUBLE_EQ(v->zoomScale(), 1);
  driver->pinch({187, 333}, 40, 300);
  v->handleDoubleTapFromPoint({187, 333});
  settle();
  EXPECT_DOUBLE_EQ(v->zoomScale(), 1);
}

TEST_F(KWZoomTest, TargetAreaSetsInsetsAndTheCroppedRect) {
  auto v = zoom(1000, 500);
  v->setTargetArea({50, 100, 275, 275});
  EXPECT_TRUE(v->targetAreaManuallySet());
  const auto insets = v->contentInset();
  // The insets are the margins around the target: bottom 667 - 100 - 275 = 292, right 375 - 50 -
  // 275 = 50.
  EXPECT_DOUBLE_EQ(insets.top, 100);
  EXPECT_DOUBLE_EQ(insets.left, 50);
  EXPECT_DOUBLE_EQ(insets.bottom, 292);
  EXPECT_DOUBLE_EQ(insets.right, 50);
  // At scale 1 a point of the view is a point of the image, and an offset of minus the insets puts
  // the image's top left corner on the target's corner.
  v->setZoomScale(1);
  v->setContentOffset({-50, -100});
  EXPECT_EQ(v->targetRectOfOriginalImage(), (Rect{0, 0, 275, 275}));
}

TEST_F(KWZoomTest, EmptyImageStaysAtScaleOne) {
  // A fit scale worked out from a zero size would divide by zero, so the frame is checked for NaN
  // as well.
  auto v = zoom(0, 0);
  EXPECT_DOUBLE_EQ(v->zoomScale(), 1);
  EXPECT_FALSE(std::isnan(v->imageView()->frame().x()));
}

}  // namespace
}  // namespace tolvan
