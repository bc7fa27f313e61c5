// The tool screens, presented over a host screen and driven through the
// input driver: slider screens, crop, rotate and blur.
#include <cmath>

#include <gtest/gtest.h>

#include "frameworks/imageeditor/ZIERenderTestFixture.h"

#include "frameworks/imageeditor/ViewControllers/ZIEBlurViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIEBrightnessViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIEContrastViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIECropViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIERotateViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIESaturationViewController.h"
#include "frameworks/imageeditor/ZIEImageEditor.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Red rises from left to right and green from top to bottom, so a turned, flipped or cut picture
// differs from the original. Both sides must be at least 2, since the ramps divide by w - 1 and h
// - 1. At w = 64, x = 0 gives 0, x = 32 gives 129 and x = 63 gives 255.
std::shared_ptr<platform::ui::Image> toolGradient(int w, int h) {
  auto image = std::make_shared<platform::ui::Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image->setPixel(x, y,
                      platform::ui::Pixel{static_cast<uint8_t>(x * 255 / (w - 1)),
                                          static_cast<uint8_t>(y * 255 / (h - 1)), 90, 255});
  return image;
}

class ToolScreenTest : public ZIERenderTest {
 protected:
  // The metrics are set before the window and the screens exist. The manager is made afresh for
  // each test, so every history starts without a committed step; config and renderer are already
  // there from their member initialisers.
  void SetUp() override {
    PlatformTest::SetUp();
    // The 320 × 568 phone: screens load their views at the screen's size.
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone320x568());
    window = std::make_shared<platform::ui::Window>(Rect{0, 0, 320, 568});
    host = std::make_shared<platform::ui::ViewController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
    manager = std::make_shared<ZIEEditManager>(toolGradient(64, 48));
  }
  // Presents without animation, then lets the main loop settle and forces a layout, so that the
  // caller can read frames and aim touches at once. Screen needs a constructor taking the
  // configuration, the manager and the renderer, in that order.
  template <class Screen>
  std::shared_ptr<Screen> open() {
    auto screen = std::make_shared<Screen>(config, manager, renderer);
    host->presentViewController(screen, false);
    runUntilIdle();
    window->layoutIfNeeded();
    return screen;
  }
  bool closed() { return host->presentedViewController() == nullptr; }
  // OK closes the screen and leaves one more step to undo.
  void expectOkClosesWithOneUndoStep() {
    // Counted before the tap, as the commit happens during it. A failing ASSERT here leaves only
    // this helper; the calling test goes on.
    const size_t before = undoSteps();
    ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
    runUntilIdle();
    EXPECT_TRUE(closed());
    EXPECT_EQ(undoSteps(), before + 1);
  }
  // Counts by undoing back to the start of the history, then redoes the same number of steps, so
  // the manager ends where it began. After two commits it undoes twice, returns 2 and has redone
  // both. Call it between steps, not while a check relies on the history standing still.
  size_t undoSteps() {
    size_t n = 0;
    while (manager->canUndo()) {
      manager->undo();
      ++n;
    }
    for (size_t i = 0; i < n; ++i) manager->redo();
    return n;
  }

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> host;
  std::unique_ptr<platform::ui::InputDriver> driver;
  std::shared_ptr<ZIEImageEditorSampleConfiguration> config =
      std::make_shared<ZIEImageEditorSampleConfiguration>();
  std::shared_ptr<ZIEEditManager> manager;
  std::shared_ptr<ZIEImageRenderer> renderer = std::make_shared<ZIEImageRenderer>();
};

// The four bands stack without gap or overlap down the 568 points: title 0 to 44, picture 44 to
// 440 (396 high), filter bar 440 to 520, toolbar 520 to 568. Other tests aim their touches by
// these numbers.
TEST_F(ToolScreenTest, BandsOnAFixedScreen) {
  auto screen = open<ZIEBrightnessViewController>();
  auto r = screen->rectForImageView();
  EXPECT_EQ(r, (Rect{0, 44, 320, 396}));
  EXPECT_EQ(screen->rectForFilterBar(), (Rect{0, 440, 320, 80}));
  EXPECT_EQ(screen->rectForToolbar(), (Rect{0, 520, 320, 48}));
  EXPECT_EQ(screen->slider()->frame(), screen->rectForFilterBar());
  EXPECT_EQ(screen->okCancelBar()->frame(), screen->rectForToolbar());
  EXPECT_EQ(screen->rectForTitleView(), (Rect{0, 0, 320, 44}));
  EXPECT_TRUE(screen->prefersStatusBarHidden());
}

// The slider runs from -100 to 100 with the default at 0. Contrast 1.25 is halfway from its
// default 1 to its top 1.5, hence 50; brightness -1 is expected halfway down, and saturation 0 at
// the very bottom.
TEST_F(ToolScreenTest, SliderScreensOpenOnTheCommittedValue) {
  auto contrast = std::make_shared<ZIEContrastTransformation>();
  contrast->setValue(1.25f);
  manager->commitTransformation(contrast);
  auto brightness = std::make_shared<ZIEBrightnessTransformation>();
  brightness->setValue(-1);
  manager->commitTransformation(brightness);
  auto saturation = std::make_shared<ZIESaturationTransformation>();
  saturation->setValue(0);
  manager->commitTransformation(saturation);

  auto c = open<ZIEContrastViewController>();
  EXPECT_NEAR(c->slider()->currentValue(), 50, 1e-4);
  // Compares pointers: the screen must edit a copy of its own. Were it the committed object,
  // moving the slider would change the model before OK.
  EXPECT_NE(c->transformation(),
            manager->getTransformationWithClass(ZIEContrastTransformation::classObject()));
  // Closes the screen directly, with neither OK nor Cancel, so that the host presents nothing when
  // the next screen opens.
  c->dismissViewController(false);
  runUntilIdle();
  auto b = open<ZIEBrightnessViewController>();
  EXPECT_NEAR(b->slider()->currentValue(), -50, 1e-4);
  EXPECT_EQ(b->titleLabel()->text(),
            config->nameForTransformation(ZIEBrightnessTransformation::classObject()));
  b->dismissViewController(false);
  runUntilIdle();
  auto s = open<ZIESaturationViewController>();
  EXPECT_NEAR(s->slider()->currentValue(), -100, 1e-4);
}

TEST_F(ToolScreenTest, SliderMapsOntoTheRangeAndOkCommitsOneStep) {
  auto screen = open<ZIEContrastViewController>();
  EXPECT_EQ(screen->slider()->currentValue(), 0);  // nothing committed: the default
  EXPECT_EQ(screen->slider()->sliderLabel()->text(), "0");
  // The two halves are checked at both ends and in the middle: -100 gives 0.5, 0 gives 1.0 and 100
  // gives 1.5. Position 0 comes last on purpose for the drag below, which has to find the knob in
  // the middle.
  for (auto [pos, value] : {std::pair{-100.0, 0.5}, {100.0, 1.5}, {0.0, 1.0}}) {
    screen->slider()->setCurrentValue(pos);
    EXPECT_NEAR(ZIEScalarTransformationValueFromSlider(*screen->slider(), *screen->transformation()), value,
                1e-6);
  }
  window->layoutIfNeeded();
  // Drag the knob (centre 160 in the middle bar at y 440) to the right end.
  driver->drag({160, 480}, {296, 480});
  EXPECT_NEAR(screen->transformation()->value(), 1.5, 1e-6);
  // Waits for the preview of the dragged value, so that OK is tapped on a screen with no render
  // running.
  ASSERT_TRUE(runUntil([&] { return !screen->imageView()->isBusy(); }));
  expectOkClosesWithOneUndoStep();
  // The manager hands back the general transformation type, so the cast is needed to read the
  // value; a missing commit or a wrong type gives null and stops the test at the ASSERT.
  auto committed = std::dynamic_pointer_cast<ZIEScalarTransformation>(
      manager->getTransformationWithClass(ZIEContrastTransformation::classObject()));
  ASSERT_TRUE(committed);
  EXPECT_NEAR(committed->value(), 1.5, 1e-6);
}

TEST_F(ToolScreenTest, CancelLeavesTheModelAlone) {
  auto screen = open<ZIESaturationViewController>();
  window->layoutIfNeeded();
  driver->drag({160, 480}, {40, 480});
  // Taken after the drag, so the comparison below covers the Cancel tap alone. That the drag
  // itself committed nothing is shown by the lookup, which must find no saturation at all.
  const size_t before = undoSteps();
  ASSERT_TRUE(driver->tapAccessibilityId("ZIECancelButton"));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(undoSteps(), before);
  EXPECT_FALSE(manager->getTransformationWithClass(ZIESaturationTransformation::classObject()));
  // The local pointer still holds the closed screen, so its image view can be asked whether the
  // preview started by the drag has ended.
  ASSERT_TRUE(runUntil([&] { return !screen->imageView()->isBusy(); }));
}

TEST_F(ToolScreenTest, RotateButtonsTurnAndFlipTheWorkingCopy) {
  auto screen = open<ZIERotateViewController>();
  const auto& buttons = screen->rotateButtonsBar()->buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // Four buttons of 80 points fill the 320 wide bar: x = 0, 80, 160 and 240.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->frame(), (Rect{80.0 * i, 0, 80, 80}));
  const auto start = screen->transformation()->transformMatrix();
  // Compares all six coefficients with a small tolerance, because repeated turns can leave
  // floating-point residue where an exact comparison would fail.
  auto same = [&](const platform::ui::AffineTransform& m) {
    return std::abs(m.a - start.a) < 1e-9 && std::abs(m.b - start.b) < 1e-9 &&
           std::abs(m.c - start.c) < 1e-9 && std::abs(m.d - start.d) < 1e-9 &&
           std::abs(m.tx - start.tx) < 1e-9 && std::abs(m.ty - start.ty) < 1e-9;
  };
  // Four quarter turns make a full circle, so the matrix must come back to its start, offsets
  // included.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver->tapAccessibilityId("ic_rotate_right"));
  EXPECT_TRUE(same(screen->transformation()->transformMatrix()));
  ASSERT_TRUE(driver->tapAccessibilityId("ic_rotate_right"));
  // Guards the checks around it: a button that did nothing would also pass the four-turn test, but
  // not this one.
  EXPECT_FALSE(same(screen->transformation()->transformMatrix()));
  ASSERT_TRUE(driver->tapAccessibilityId("ic_rotate_left"));
  EXPECT_TRUE(same(screen->transformation()->transformMatrix()));
  // A flip is its own inverse, so two of them must cancel out.
  ASSERT_TRUE(driver->tapAccessibilityId("ic_flip_v"));
  ASSERT_TRUE(driver->tapAccessibilityId("ic_flip_v"));
  EXPECT_TRUE(same(screen->transformation()->transformMatrix()));

  // One quarter turn, then OK: the preview ends turned and one step is committed.
  ASSERT_TRUE(driver->tapAccessibilityId("ic_rotate_right"));
  ASSERT_TRUE(runUntil([&] { return !screen->imageView()->isBusy(); }));
  ASSERT_TRUE(screen->imageView()->image());
  // The gradient is wider than it is high, so a width equal to the unturned height can only come
  // from a picture that was really turned.
  EXPECT_EQ(screen->imageView()->image()->pixelWidth(), manager->lowResImage().extent().height());
  expectOkClosesWithOneUndoStep();
}

TEST_F(ToolScreenTest, BlurTapDragAndPinchMoveAndSizeTheFocus) {
  auto screen = open<ZIEBlurViewController>();
  auto t = screen->transformation();
  const Rect band = screen->rectForImageView();  // (0, 44, 320, 396)
  // The middle of the band is (160, 242), as 44 + 396 / 2 = 242. The focus is kept as a fraction
  // of the band, so this reads (0.5, 0.5).
  driver->tap({band.x() + band.width() / 2, band.y() + band.height() / 2});
  EXPECT_NEAR(t->point().x, 0.5, 1e-6);
  EXPECT_NEAR(t->point().y, 0.5, 1e-6);
  // Half a point inside the top left corner. The band's own origin must be subtracted: y = 44.5
  // becomes 0.5 / 396, not 44.5 / 396.
  driver->tap({0.5, 44.5});
  EXPECT_NEAR(t->point().x, 0.5 / 320, 1e-6);
  EXPECT_NEAR(t->point().y, 0.5 / 396, 1e-6);

  // A drag that leaves the picture is clamped to its edge.
  driver->drag({160, 242}, {80, 560});
  // The drag ends at x = 80, and 80 / 320 = 0.25. Its y of 560 lies below the band, which ends at
  // 440; unclamped it would read (560 - 44) / 396, about 1.3.
  EXPECT_NEAR(t->point().x, 0.25, 0.02);
  EXPECT_LE(t->point().y, 1.0);
  EXPECT_GE(t->point().y, 0.0);

  // The fingers spread from 40 to 80, so the scale doubles to 2. The focus also moves to the
  // middle between them, from x = 0.25 back to 0.5.
  driver->pinch({160, 242}, 40, 80);
  EXPECT_NEAR(t->scale(), 2, 0.1);
  EXPECT_NEAR(t->point().x, 0.5, 0.02);
  // A second pinch starts from 1 again; a pinch to nothing is held at the minimum.
  driver->pinch({160, 242}, 80, 0);
  EXPECT_NEAR(t->scale(), ZIEBlurViewController::kMinScale, 1e-9);
  // At the end of the pinch both fingers share one point and their distance is 0. No infinity or
  // NaN may reach the focus from that.
  EXPECT_TRUE(std::isfinite(t->point().x) && std::isfinite(t->point().y));

  ASSERT_TRUE(runUntil([&] { return !screen->imageView()->isBusy(); }));
  expectOkClosesWithOneUndoStep();
  auto committed = std::dynamic_pointer_cast<ZIEBlurTransformation>(
      manager->getTransformationWithClass(ZIEBlurTransformation::classObject()));
  ASSERT_TRUE(committed);
  EXPECT_NEAR(committed->scale(), ZIEBlurViewController::kMinScale, 1e-9);
}

// Cancel is tapped right after the turn, without waiting for the preview, so the render may end
// when the screen is already gone.
TEST_F(ToolScreenTest, PreviewFinishingAfterTheScreenClosedChangesNothing) {
  auto screen = open<ZIERotateViewController>();
  ASSERT_TRUE(driver->tapAccessibilityId("ic_rotate_right"));
  ASSERT_TRUE(driver->tapAccessibilityId("ZIECancelButton"));
  // The weak pointer is taken before the test gives up its own reference. From then on the screen
  // must be freed once the dismissal and the render let go of it; anything that kept it alive
  // would make the wait below fail.
  std::weak_ptr<ZIERotateViewController> weak = screen;
  screen.reset();
  runUntilIdle();
  ASSERT_TRUE(runUntil([&] { return weak.expired(); }));
  // Gives work still queued on the main loop its chance to arrive after the screen was freed,
  // before the model is checked.
  runUntilIdle();
  EXPECT_FALSE(manager->getTransformationWithClass(ZIERotateTransformation::classObject()));
}

// Compares origin and size field by field, so a failure names the side that is off. The tolerance
// applies to each field separately.
void expectNear(const Rect& r, const Rect& e, double tolerance = 1e-6) {
  EXPECT_NEAR(r.x(), e.x(), tolerance);
  EXPECT_NEAR(r.y(), e.y(), tolerance);
  EXPECT_NEAR(r.width(), e.width(), tolerance);
  EXPECT_NEAR(r.height(), e.height(), tolerance);
}

// The work area is the screen without title and toolbar: 568 - 44 - 48 = 476. The 320 square is
// centred in it, leaving (476 - 320) / 2 = 78 for each bar. So the square runs from 122 to 442 and
// the lower bar ends at 520, where the toolbar begins.
TEST_F(ToolScreenTest, CropScreenGeometryOnAFixedScreen) {
  auto screen = open<ZIECropViewController>();
  EXPECT_EQ(screen->workArea(), (Rect{0, 44, 320, 476}));
  EXPECT_EQ(screen->barHeight(), 78);
  EXPECT_EQ(screen->squareRect(), (Rect{0, 122, 320, 320}));
  EXPECT_EQ(screen->blackBarTop()->frame(), (Rect{0, 44, 320, 78}));
  EXPECT_EQ(screen->blackBarBottom()->frame(), (Rect{0, 442, 320, 78}));
  EXPECT_EQ(screen->okCancelBar()->frame(), screen->rectForToolbar());
  auto zoom = screen->zoomScrollView();
  EXPECT_EQ(zoom->frame(), screen->workArea());
  EXPECT_EQ(zoom->contentInset(), (platform::ui::EdgeInsets{78, 0, 78, 0}));
  // The same square in the scroll view's own coordinates: 122 on the screen less the view's top of
  // 44 is 78.
  EXPECT_EQ(zoom->targetArea(), (Rect{0, 78, 320, 320}));
  EXPECT_EQ(screen->titleLabel()->text(),
            config->nameForTransformation(ZIECropTransformation::classObject()));

  // The picture is the working-size one, fitted to cover the square.
  ASSERT_TRUE(zoom->image());
  const auto size = zoom->image()->size();
  EXPECT_EQ(size.width, manager->lowResImage().extent().width());
  // The larger ratio makes the shorter side fill the square; the smaller one would leave a gap
  // beside the picture. It is also the minimum zoom, so zooming out cannot open such a gap.
  const double fill = std::max(320 / size.width, 320 / size.height);
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);
  EXPECT_NEAR(zoom->minimumZoomScale(), fill, 1e-9);
  EXPECT_EQ(zoom->maximumZoomScale(), 5.0);
  EXPECT_FALSE(manager->getTransformationWithClass(ZIECropTransformation::classObject()));
}

TEST_F(ToolScreenTest, CropOkCommitsTheSquareAndCancelNothing) {
  auto screen = open<ZIECropViewController>();
  auto zoom = screen->zoomScrollView();
  const auto size = zoom->image()->size();
  const double fill = zoom->minimumZoomScale();
  zoom->setZoomScale(fill * 1.4);
  zoom->setContentOffset({23, -31});
  // Read back from the view rather than repeated from the calls above, so the expected crop rests
  // on what the view holds. With an offset of (23, -31) the square's top lies (-31 + 78) / z = 47
  // / z below the picture's top, which puts its lower edge at height - 367 / z from the bottom.
  const double z = zoom->zoomScale(), ox = zoom->contentOffset().x, oy = zoom->contentOffset().y;
  EXPECT_NEAR(z, fill * 1.4, 1e-9);
  const size_t before = undoSteps();
  expectOkClosesWithOneUndoStep();
  auto crop = std::dynamic_pointer_cast<ZIECropTransformation>(
      manager->getTransformationWithClass(ZIECropTransformation::classObject()));
  ASSERT_TRUE(crop);
  // (ox ÷ z, Hi − W ÷ z − (oy + d) ÷ z, W ÷ z, W ÷ z), bottom-left origin.
  expectNear(crop->cropRect(), Rect{ox / z, size.height - 320 / z - (oy + 78) / z, 320 / z, 320 / z});
  // The crop also records the whole picture it was cut from, in the same units.
  expectNear(crop->originalRect(), Rect{0, 0, size.width, size.height});

  // Cancel after panning and zooming commits nothing.
  auto again = open<ZIECropViewController>();
  driver->pinch({160, 282}, 40, 90);
  driver->drag({160, 282}, {90, 240});
  ASSERT_TRUE(driver->tapAccessibilityId("ZIECancelButton"));
  runUntilIdle();
  EXPECT_TRUE(closed());
  // The one extra step is the first OK; the pinch, the drag and Cancel have added none.
  EXPECT_EQ(undoSteps(), before + 1);
  // Pointer equality: the very object committed before is still there, not an equal copy.
  EXPECT_EQ(manager->getTransformationWithClass(ZIECropTransformation::classObject()), crop);
}

// On a turned picture the crop goes through the rotation and back: opening
// the screen again shows the same square, and the editor's result is cut to it.
TEST_F(ToolScreenTest, CropReopensOnTheCommittedSquareOfATurnedPicture) {
  // The turn is committed first, so the crop screen opens on a picture whose sides are swapped.
  auto rotate = std::make_shared<ZIERotateTransformation>();
  rotate->rotateClockwise90Degrees();
  manager->commitTransformation(rotate);
  auto screen = open<ZIECropViewController>();
  auto zoom = screen->zoomScrollView();
  const auto size = zoom->image()->size();
  EXPECT_EQ(size.height, manager->lowResImage().extent().width());  // shown turned
  // Zooming to three times the minimum gives room to pan in both directions. The offsets use
  // different fractions, a half and a third, so that swapped axes would show up in the comparison.
  zoom->setZoomScale(zoom->minimumZoomScale() * 3);
  zoom->setContentOffset({zoom->maximumContentOffset().x / 2, zoom->maximumContentOffset().y / 3});
  // Noted before OK, as the reopened screen and the rendered result are both measured against it.
  const Rect chosen = zoom->targetRectOfOriginalImage();
  const double scale = zoom->zoomScale();
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  runUntilIdle();

  auto reopened = open<ZIECropViewController>();
  EXPECT_NEAR(reopened->zoomScrollView()->zoomScale(), scale, 1e-6);
  expectNear(reopened->zoomScrollView()->targetRectOfOriginalImage(), chosen, 1e-6);
  ASSERT_TRUE(driver->tapAccessibilityId("ZIECancelButton"));
  runUntilIdle();

  // The committed picture is the chosen square, at the working size.
  auto committed = renderer->renderedImage(manager->committedImage());
  ASSERT_TRUE(committed);
  // A whole pixel of tolerance, since the chosen square may have fractional sides and an image
  // cannot.
  EXPECT_NEAR(committed->pixelWidth(), chosen.width(), 1.0);
  EXPECT_NEAR(committed->pixelHeight(), chosen.height(), 1.0);
}

// A drag that would pull the picture out of the square stops at its edge:
// the committed crop never leaves the picture.
TEST_F(ToolScreenTest, CropDragStaysOnThePicture) {
  auto screen = open<ZIECropViewController>();
  auto zoom = screen->zoomScrollView();
  const auto size = zoom->image()->size();
  // Zooms in first, so that the picture is larger than the square in both directions and can be
  // dragged at all.
  driver->pinch({160, 282}, 40, 80);
  const double z = zoom->zoomScale();
  EXPECT_GT(z, zoom->minimumZoomScale());
  const auto start = zoom->contentOffset();
  driver->drag({200, 282}, {120, 250});
  // Lets time pass, so that any glide after the drag has come to rest before the offset is read.
  advance(std::chrono::seconds(3));
  runUntilIdle();
  EXPECT_GT(zoom->contentOffset().x, start.x);
  // Two long pulls of 280 left and 300 up drive the picture towards its right and lower edges.
  driver->drag({300, 430}, {20, 130}, 0.1, 4);
  driver->drag({300, 430}, {20, 130}, 0.1, 4);
  advance(std::chrono::seconds(3));
  runUntilIdle();
  // The square in the picture's own coordinates. All four sides are checked, with a tiny allowance
  // for rounding.
  const Rect r = zoom->targetRectOfOriginalImage();
  EXPECT_GE(r.x(), -1e-9);
  EXPECT_GE(r.y(), -1e-9);
  EXPECT_LE(r.x() + r.width(), size.width + 1e-6);
  EXPECT_LE(r.y() + r.height(), size.height + 1e-6);
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  runUntilIdle();
  auto crop = std::dynamic_pointer_cast<ZIECropTransformation>(
      manager->getTransformationWithClass(ZIECropTransformation::classObject()));
  ASSERT_TRUE(crop);
  EXPECT_GT(crop->cropRect().width(), 0);
  // The committed rectangle counts from the bottom, so a negative y would mean a crop reaching
  // below the picture.
  EXPECT_GE(crop->cropRect().y(), -1e-6);
}

// With no picture under the square, or a square of no size, there is no
// rectangle to keep: OK closes without committing a crop of zero area.
TEST_F(ToolScreenTest, CropWithNothingUnderTheSquareCommitsNothing) {
  const size_t before = undoSteps();
  auto screen = open<ZIECropViewController>();
  // First case: the picture is there but the square has no size.
  screen->zoomScrollView()->setTargetArea(Rect{0, 78, 0, 0});
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  runUntilIdle();
  EXPECT_TRUE(closed());
  screen = open<ZIECropViewController>();
  // Second case: the square has its size but no picture lies under it. The history is compared
  // once, after both cases.
  screen->zoomScrollView()->setImage(nullptr);
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(undoSteps(), before);
  EXPECT_FALSE(manager->getTransformationWithClass(ZIECropTransformation::classObject()));
}

}  // namespace
}  // namespace tolvan
