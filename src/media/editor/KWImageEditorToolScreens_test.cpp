// The slider, blur and rotate tools presented over a host screen on the
// fixed phone and driven through the input driver.
#include <gtest/gtest.h>

#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "media/editor/KWBlurViewController.h"
#include "media/editor/KWImageEditorScalarTransformViewController.h"
#include "media/editor/KWImageEditorTestFixture.h"
#include "media/editor/KWRotateBar.h"
#include "media/editor/KWRotateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "platform/ui/TouchDispatcher.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWSlider.h"

namespace tolvan {
namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::TouchPhase;

// Tool screens share the fixture's manager, renderer and config, so a test can compare what a
// screen previews with what the manager holds.
class ToolScreensTest : public testing::KWImageEditorTest {
 protected:
  // The cast gives null for a class that is not a scalar adjustment, so pass only brightness,
  // saturation or contrast here.
  std::shared_ptr<KWImageEditorScalarTransformViewController> openSlider(ZIEClass cls) {
    auto copy =
        std::dynamic_pointer_cast<ZIEScalarTransformation>(manager->getOrCreateTransformationWithClass(cls));
    return present(
        KWViewController::make<KWImageEditorScalarTransformViewController>(config, manager, renderer, copy));
  }
  // Whether a formula applies a transformation of this class.
  static bool holds(const ZIERenderFormulaPtr& f, ZIEClass cls) {
    // A missing formula counts as "not applied", so a check that expects false proves little
    // alone; the tests pair it with one that expects true.
    if (!f || !f->transformations()) return false;
    for (const auto& t : *f->transformations())
      if (t->transformationClass() == cls) return true;
    return false;
  }
  // A finger put on and later lifted from a point, in window coordinates.
  void touchDown(Point p) { window->touchDispatcher().handle(TouchPhase::Began, {{7, p}}); }
  // Both helpers use finger id 7, which is how the lift is matched to the touch that began.
  void touchUp(Point p) { window->touchDispatcher().handle(TouchPhase::Ended, {{7, p}}); }
};

// The slider's track runs from 24 to 351 on the 375-point phone, 100 points
// above the 60-point tool bar.
constexpr double kSliderY = 557;
// Linear around the middle of the track: −100 gives 24, 0 gives 187.5, 50 gives 269.25 and 100
// gives 351.
double sliderX(double value) {
  return 187.5 + value / 100 * (351 - 187.5);
}

// Slider positions are the same for every tool while the values differ: 100 means 2 for brightness
// but 1.5 for contrast. Checking both ends and the middle pins the mapping of each class.
TEST_F(ToolScreensTest, SliderMapsEachRangeAroundItsDefault) {
  struct Case {
    ZIEClass cls;
    // The cases are filled by position, with the default first and the two ends after it;
    // reordering these fields silently swaps the expectations.
    double at0, atMinus100, atPlus100;
    const char* title;
  };
  for (const Case& c : {Case{ZIEBrightnessTransformation::classObject(), 0, -2, 2, "Brightness"},
                        Case{ZIESaturationTransformation::classObject(), 1, 0, 2, "Saturation"},
                        Case{ZIEContrastTransformation::classObject(), 1, 0.5, 1.5, "Contrast"}}) {
    auto screen = openSlider(c.cls);
    EXPECT_EQ(screen->slider()->currentValue(), 0) << c.title;  // nothing committed: the default
    EXPECT_EQ(screen->navBar()->title(), c.title);
    EXPECT_FALSE(screen->slider()->isHidden());
    // The phone is 667 high: 667 − 60 puts the tool bar at 607, another 100 up puts the slider at
    // 507, and the picture keeps 507 − 64 = 443.
    EXPECT_EQ(screen->slider()->frame(), (Rect{0, 507, 375, 100}));
    EXPECT_EQ(screen->imageView()->frame(), (Rect{0, 64, 375, 443}));
    EXPECT_EQ(screen->toolBar()->frame(), (Rect{0, 607, 375, 60}));
    EXPECT_EQ(screen->okButton()->frame(), (Rect{0, 0, 187.5, 60}));
    // Zero comes last so that the default has to be reached again after both ends. The first entry
    // spells out the pair type, and the bare braces take theirs from it.
    for (auto [pos, value] : {std::pair{-100.0, c.atMinus100}, {100.0, c.atPlus100}, {0.0, c.at0}}) {
      screen->slider()->setCurrentValue(pos);
      EXPECT_NEAR(screen->transformation()->value(), value, 1e-6) << c.title << " at " << pos;
    }
    // The host must be free again before the next class presents its screen, hence the wait for
    // idle.
    screen->dismissViewController(false);
    runUntilIdle();
  }
}

// Brightness 1 is half way from 0 to 2, so the slider has to open at 50.
TEST_F(ToolScreensTest, SliderOpensOnTheCommittedValueAndSnapsToTheMiddle) {
  auto brightness = std::make_shared<ZIEBrightnessTransformation>();
  brightness->setValue(1);
  // Committing comes before opening, because the screen gets its starting value from the manager
  // at that moment.
  manager->commitTransformation(brightness);
  auto screen = openSlider(ZIEBrightnessTransformation::classObject());
  EXPECT_NEAR(screen->slider()->currentValue(), 50, 1e-4);
  // The finger goes down on the dot at x = 269.25 and ends near 190.8, position 2. That is close
  // enough to the middle to be pulled to 0, which is why the next checks are exact.
  driver->drag({sliderX(50), kSliderY}, {sliderX(2), kSliderY});
  EXPECT_EQ(screen->slider()->currentValue(), 0);
  EXPECT_EQ(screen->transformation()->value(), 0);  // the default, exactly
}

TEST_F(ToolScreensTest, CancelLeavesTheStackAndOkCommitsOneStep) {
  const size_t before = undoSteps(*manager);
  auto screen = openSlider(ZIEBrightnessTransformation::classObject());
  // 360 lies past the track's end at 351, so the position is held at 100 and brightness reads 2,
  // not more.
  driver->drag({sliderX(0), kSliderY}, {360, kSliderY});
  EXPECT_NEAR(screen->transformation()->value(), 2, 1e-6);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kCancelButtonID));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(undoSteps(*manager), before);
  // The lookup must come back empty: asking the manager for a transformation to edit may not by
  // itself leave one in the stack.
  EXPECT_FALSE(manager->getTransformationWithClass(ZIEBrightnessTransformation::classObject()));

  screen = openSlider(ZIEBrightnessTransformation::classObject());
  // The drag can start at position 0 again only because the cancelled value was not kept.
  driver->drag({sliderX(0), kSliderY}, {360, kSliderY});
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  runUntilIdle();
  EXPECT_TRUE(closed());
  // The whole drag passes through many values, yet OK adds a single undo step.
  EXPECT_EQ(undoSteps(*manager), before + 1);
  auto committed = std::dynamic_pointer_cast<ZIEScalarTransformation>(
      manager->getTransformationWithClass(ZIEBrightnessTransformation::classObject()));
  ASSERT_TRUE(committed);
  EXPECT_NEAR(committed->value(), 2, 1e-6);
}

// The committed contrast is the control: it must stay visible while brightness disappears, which
// tells "without this tool" from "without any edits".
TEST_F(ToolScreensTest, AFingerOnTheSliderToolsPictureShowsItWithoutTheTool) {
  auto contrast = std::make_shared<ZIEContrastTransformation>();
  contrast->setValue(1.4f);
  manager->commitTransformation(contrast);
  auto screen = openSlider(ZIEBrightnessTransformation::classObject());
  screen->slider()->setCurrentValue(60);
  EXPECT_TRUE(holds(screen->imageView()->lastImage(), ZIEBrightnessTransformation::classObject()));
  // This point is inside the picture, which ends at y = 507 while the slider is shown.
  touchDown({187, 300});
  EXPECT_FALSE(holds(screen->imageView()->lastImage(), ZIEBrightnessTransformation::classObject()));
  EXPECT_TRUE(holds(screen->imageView()->lastImage(), ZIEContrastTransformation::classObject()));
  touchUp({187, 300});
  EXPECT_TRUE(holds(screen->imageView()->lastImage(), ZIEBrightnessTransformation::classObject()));
}

// The blur tool's picture spans (0, 64) to (375, 607).
TEST_F(ToolScreensTest, BlurTapPanAndPinchPlaceAndSizeTheSharpArea) {
  auto screen = present(KWViewController::make<KWBlurViewController>(config, manager, renderer));
  // With no slider band the picture reaches the tool bar: 607 − 64 = 543.
  EXPECT_EQ(screen->imageView()->frame(), (Rect{0, 64, 375, 543}));
  EXPECT_EQ(screen->navBar()->title(), "Blur");
  EXPECT_EQ(screen->transformation()->point(), (Point{0.5, 0.5}));
  EXPECT_EQ(screen->transformation()->scale(), 1.0);
  struct TapCase {
    Point at, point;
  };
  // A tap becomes a fraction of the picture: x / 375 and (y − 64) / 543. For (93.75, 199.75) that
  // is 93.75 / 375 = 0.25 and 135.75 / 543 = 0.25.
  for (const auto& c : {TapCase{{0, 64}, {0, 0}}, TapCase{{187.5, 335.5}, {0.5, 0.5}},
                        TapCase{{93.75, 199.75}, {0.25, 0.25}}}) {
    driver->tap(c.at);
    EXPECT_NEAR(screen->transformation()->point().x, c.point.x, 1e-9);
    EXPECT_NEAR(screen->transformation()->point().y, c.point.y, 1e-9);
  }
  // A drag that leaves the picture stops at its edge.
  driver->drag({187.5, 335.5}, {300, 650});
  // 300 / 375 = 0.8, while y = 650 lies below the picture's edge at 607 and is held at 1.
  EXPECT_NEAR(screen->transformation()->point().x, 0.8, 1e-9);
  EXPECT_EQ(screen->transformation()->point().y, 1);

  // Fingers going from 40 to 80 apart double the scale, and the pinch centre also becomes the new
  // point, so x returns from 0.8 to 0.5.
  driver->pinch({187.5, 335.5}, 40, 80);
  EXPECT_NEAR(screen->transformation()->scale(), 2, 1e-6);
  EXPECT_NEAR(screen->transformation()->point().x, 0.5, 1e-6);
  // A second pinch starts from 1 again.
  driver->pinch({187.5, 335.5}, 80, 40);
  // 40 / 80 = 0.5. Had the factor been multiplied onto the earlier 2, the result would be 1.
  EXPECT_NEAR(screen->transformation()->scale(), 0.5, 1e-6);
  // The size factor stays within 0.1 … 10.
  driver->pinch({187.5, 335.5}, 80, 0);
  // Closing the fingers completely asks for a factor of 0; the next pinch asks for 300 / 5 = 60.
  // Both are held at the limits.
  EXPECT_NEAR(screen->transformation()->scale(), KWBlurViewController::kMinScale, 1e-9);
  driver->pinch({187.5, 335.5}, 5, 300);
  EXPECT_NEAR(screen->transformation()->scale(), KWBlurViewController::kMaxScale, 1e-9);

  // Counted after all the gestures, so the step added below belongs to OK alone.
  const size_t before = undoSteps(*manager);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(undoSteps(*manager), before + 1);
}

TEST_F(ToolScreensTest, LiftingOneFingerOfAPinchChangesNothingUntilItEnds) {
  auto screen = present(KWViewController::make<KWBlurViewController>(config, manager, renderer));
  auto& touches = window->touchDispatcher();
  // The fingers start 75 apart and the five moves take them to x = 100 and x = 275, which is 175
  // apart. Only growth is checked, not an exact factor.
  touches.handle(TouchPhase::Began, {{1, {150, 335}}, {2, {225, 335}}});
  for (int i = 1; i <= 5; ++i)
    touches.handle(TouchPhase::Moved, {{1, {150.0 - 10 * i, 335}}, {2, {225.0 + 10 * i, 335}}});
  const Point point = screen->transformation()->point();
  const double scale = screen->transformation()->scale();
  EXPECT_GT(scale, 1);
  touches.handle(TouchPhase::Ended, {{2, {275, 335}}});
  // The remaining finger travels far from the pinch centre; treating it as a pan or as half a
  // pinch would shift the point or the scale.
  touches.handle(TouchPhase::Moved, {{1, {60, 200}}});
  EXPECT_EQ(screen->transformation()->point(), point);
  EXPECT_EQ(screen->transformation()->scale(), scale);
  // Lifting the last finger leaves the dispatcher with no open touch.
  touches.handle(TouchPhase::Ended, {{1, {60, 200}}});
}

TEST_F(ToolScreensTest, RotateBarSendsItsValuesWithTemplateIcons) {
  auto bar = KWRotateBar::create(Rect{0, 0, 375, 100});
  host->view()->addSubview(bar);
  window->layoutIfNeeded();
  std::vector<int32_t> sent;
  // Declared after the vector, so it is destroyed first; the callback holds that vector by
  // reference.
  platform::Lifetime lifetime;
  bar->didSelectRotation().subscribe(lifetime, [&](int32_t v) { sent.push_back(v); });
  // Fatal on purpose, since the loop indexes four buttons.
  ASSERT_EQ(bar->buttons().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar->buttons()[static_cast<size_t>(i)]->frame(), (Rect{93.75 * i, 0, 93.75, 100}));
    ASSERT_TRUE(KWRotateBar::iconForRotation(i));
    EXPECT_TRUE(KWRotateBar::iconForRotation(i)->isTemplate());
  }
  // Only 0 to 3 have icons; a value on either side gives null instead of a neighbour's icon.
  EXPECT_EQ(KWRotateBar::iconForRotation(4), nullptr);
  EXPECT_EQ(KWRotateBar::iconForRotation(-1), nullptr);
  // Tapped out of order, so a bar that merely counted taps would fail.
  for (int i : {2, 0, 3, 1}) ASSERT_TRUE(driver->tap(*bar->buttons()[static_cast<size_t>(i)]));
  EXPECT_EQ(sent, (std::vector<int32_t>{2, 0, 3, 1}));

  // The bar on screen must take the new colours by itself: nothing recreates it or lays it out
  // between the switch and the checks.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(bar->backgroundColor(), currentAppTheme()->common()->bgColor());
  EXPECT_EQ(bar->buttons()[3]->tintColor(), currentAppTheme()->assetEdit()->colorIconTint());
}

TEST_F(ToolScreensTest, FourRightTurnsCommitNoNetRotationAndCancelCommitsNothing) {
  auto screen = present(KWViewController::make<KWRotateViewController>(config, manager, renderer));
  EXPECT_EQ(screen->navBar()->title(), "Rotate");
  EXPECT_TRUE(screen->slider()->isHidden());
  // The bar ends at 606.5, half a point above the tool bar at 607, and the picture ends at 506,
  // half a point above this bar.
  EXPECT_EQ(screen->rotateBar()->frame(), (Rect{0, 506.5, 375, 100}));
  EXPECT_EQ(screen->imageView()->frame(), (Rect{0, 64, 375, 442}));
  ASSERT_TRUE(driver->tapAccessibilityId("KWRotateBar.2"));
  // One vertical flip on a fresh transformation is the reference, so the screen must have started
  // unturned and applied value 2 exactly once.
  ZIERotateTransformation flipped;
  flipped.flipVertical();
  EXPECT_EQ(screen->transformation()->transformMatrix(), flipped.transformMatrix());
  // A finger on the picture shows it unturned until it lifts.
  touchDown({187, 300});
  EXPECT_FALSE(holds(screen->imageView()->lastImage(), ZIERotateTransformation::classObject()));
  touchUp({187, 300});
  EXPECT_TRUE(holds(screen->imageView()->lastImage(), ZIERotateTransformation::classObject()));
  // The flip has already been tapped here, so the count shows that cancel adds nothing; the empty
  // lookup after it shows that the flip never reached the manager.
  const size_t before = undoSteps(*manager);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kCancelButtonID));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(undoSteps(*manager), before);
  EXPECT_FALSE(manager->getTransformationWithClass(ZIERotateTransformation::classObject()));

  screen = present(KWViewController::make<KWRotateViewController>(config, manager, renderer));
  // Four taps of value 1 come back to where they began, but the steps may leave rounding errors,
  // so the matrix is compared within 1e-9.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver->tapAccessibilityId("KWRotateBar.1"));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  runUntilIdle();
  auto committed = std::dynamic_pointer_cast<ZIERotateTransformation>(
      manager->getTransformationWithClass(ZIERotateTransformation::classObject()));
  // A rotation with no net effect is still committed and still costs one undo step.
  ASSERT_TRUE(committed);
  const auto m = committed->transformMatrix();
  for (auto [got, want] : {std::pair{m.a, 1.0}, {m.b, 0.0}, {m.c, 0.0}, {m.d, 1.0}, {m.tx, 0.0}, {m.ty, 0.0}})
    EXPECT_NEAR(got, want, 1e-9);
  EXPECT_EQ(undoSteps(*manager), before + 1);
}

}  // namespace
}  // namespace tolvan
