// The centre-zero slider: start at the middle, snapping on release, the ends,
// clamping, the thumb's column and a range without width.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "ui/views/KWPopupTestFixture.h"
#include "ui/views/KWSlider.h"
#include "ui/views/KWSliderCircle.h"

namespace tolvan {
namespace {

using platform::ui::Color;

class KWSliderTest : public testing::PopupTest {
 protected:
  // Placed at x = 0 in the root view and 60 pt high from y = 300, so touches use the slider's own
  // x, and y = 330 is its mid-height.
  std::shared_ptr<KWSlider> slider(double min = -100, double max = 100) {
    auto s = std::make_shared<KWSlider>(
        KWSliderConfig{Color::red(), Color::white(0.5), Color::blue(), Color::black(), min, max});
    s->setFrame({0, 300, 375, 60});
    root->view()->addSubview(s);
    s->layoutIfNeeded();
    return s;
  }
  // The slider's x for a value on −100 … 100 (track 24 … 351).
  static double xFor(double v) { return 24 + (v + 100) / 200 * 327; }
  // Down on the thumb, well past the pan's start distance, then to `toX` and up.
  void dragThumb(KWSlider& s, double toX) {
    // Read from the current frame, so layout must be up to date. The helper ends with a layout for
    // this reason, and a second drag starts where the first one left the thumb.
    const double from = s.movingUnit()->frame().midX();
    window->fingersDown({{1, {from, 330}}});
    for (int i = 1; i <= 5; ++i) {
      advance(std::chrono::milliseconds(20));
      // Moves up to 60 pt away before heading for the target, because a target such as 2.6 lies
      // only about 4 pt from the middle. The direction is chosen to stay on the track: from 187.5
      // it goes left to 127.5, from 24 right to 84.
      window->fingersMoved({{1, {from + (from > 187 ? -12.0 : 12.0) * i, 330}}});
    }
    for (int i = 1; i <= 5; ++i) {
      advance(std::chrono::milliseconds(20));
      window->fingersMoved({{1, {toX, 330}}});
    }
    window->fingersUp({{1, {toX, 330}}});
    runUntilIdle();
    s.layoutIfNeeded();
  }
};

TEST_F(KWSliderTest, StartsAtTheMiddleWithNoHighlight) {
  auto s = slider();
  EXPECT_DOUBLE_EQ(s->currentValue(), 0);
  EXPECT_EQ(s->sliderLabel()->text(), "0");
  EXPECT_DOUBLE_EQ(s->movingUnit()->frame().midX(), 375 / 2.0);
  EXPECT_DOUBLE_EQ(s->centerDot()->frame().midX(), 375 / 2.0);
  EXPECT_DOUBLE_EQ(s->sliderTrackHighlighted()->frame().width(), 0);
  EXPECT_DOUBLE_EQ(s->sliderTrack()->frame().x(), 24);
  EXPECT_DOUBLE_EQ(s->sliderTrack()->frame().width(), 327);
}

TEST_F(KWSliderTest, ReleaseSnapsWithinThreeOfTheMiddle) {
  auto s = slider();
  std::vector<double> seen;
  auto sub = s->currentValueChanged().subscribe([&](double v) { seen.push_back(v); });
  // 2.6 is within 3 of the middle, so the release adds a 0 after the values from the moves; 3.5 is
  // outside and stays.
  dragThumb(*s, xFor(2.6));
  EXPECT_DOUBLE_EQ(s->currentValue(), 0);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_DOUBLE_EQ(seen.back(), 0);
  dragThumb(*s, xFor(3.5));
  EXPECT_NEAR(s->currentValue(), 3.5, 1e-9);
  EXPECT_NEAR(s->sliderTrackHighlighted()->frame().x(), 375 / 2.0, 1e-9);
  EXPECT_NEAR(s->sliderTrackHighlighted()->frame().maxX(), xFor(3.5), 1e-9);
  // Set directly to get exactly 3.5, which "%.0f" rounds to the even 4. The dragged value is only
  // near 3.5 and could fall just below it, which would print 3.
  s->setCurrentValue(3.5);
  EXPECT_EQ(s->sliderLabel()->text(), "4");
}

TEST_F(KWSliderTest, EndsHoldAndValuesClamp) {
  auto s = slider();
  // x = 370 is past the track's end at 351 and works out to about 111.6, which is clamped to 100.
  // In the same way x = 2 gives about −113.5 and ends at −100.
  dragThumb(*s, 370);
  EXPECT_DOUBLE_EQ(s->currentValue(), 100);
  EXPECT_DOUBLE_EQ(s->movingUnit()->frame().midX(), 375 - 24);
  dragThumb(*s, 2);
  EXPECT_DOUBLE_EQ(s->currentValue(), -100);
  EXPECT_DOUBLE_EQ(s->movingUnit()->frame().midX(), 24);
  s->setCurrentValue(250);
  EXPECT_DOUBLE_EQ(s->currentValue(), 100);
  // This second slider covers the first at the same frame, so no drags follow; its value is set
  // directly.
  auto wide = slider(-1000000, 1000000);
  wide->setCurrentValue(-1000000);
  wide->layoutIfNeeded();
  // "-1000000" is wider than 20 pt: the column widens, the thumb stays centred in it.
  const double unit = wide->movingUnit()->frame().width();
  EXPECT_GT(unit, 20);
  EXPECT_DOUBLE_EQ(wide->draggableDot()->frame().midX(), unit / 2);
  EXPECT_DOUBLE_EQ(wide->draggableDot()->frame().width(), 20);
  EXPECT_DOUBLE_EQ(wide->movingUnit()->frame().midX(), 24);
}

TEST_F(KWSliderTest, DragOutsideTheThumbDoesNothing) {
  auto s = slider();
  // x = 60 is on the track but outside the thumb's column, which spans 177.5 to 197.5 at the
  // middle. The pan belongs to that column, so the value stays 0.
  driver->drag({60, 330}, {300, 330});
  EXPECT_DOUBLE_EQ(s->currentValue(), 0);
}

TEST_F(KWSliderTest, RangeWithoutWidthStaysFinite) {
  // With equal ends the fraction would be 0 / 0; the slider uses one half instead, so the frame
  // stays finite. Both 9 and NaN end at the only value allowed, 5.
  auto s = slider(5, 5);
  s->setCurrentValue(9);
  s->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(s->currentValue(), 5);
  EXPECT_FALSE(std::isnan(s->movingUnit()->frame().x()));
  s->setCurrentValue(std::nan(""));
  EXPECT_DOUBLE_EQ(s->currentValue(), 5);
}

}  // namespace
}  // namespace tolvan
