// The editor's controls on fixed sizes, driven through the input driver.
#include <gtest/gtest.h>

#include "frameworks/imageeditor/ZIERenderTestFixture.h"

#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Controls/ZIEOkCancelBar.h"
#include "frameworks/imageeditor/Controls/ZIERuleOfThirdsView.h"
#include "frameworks/imageeditor/Controls/ZIESlider.h"
#include "frameworks/imageeditor/Controls/ZIEToolbar.h"
#include "frameworks/imageeditor/Controls/ZIEZoomScrollView.h"
#include "frameworks/imageeditor/Utility/ZIEDrawing.h"
#include "frameworks/imageeditor/ZIEImageEditor.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// The tolerance of 0.05 lets callers write thirds rounded to two decimals, such as 426.67 for
// 426.666.
void expectRect(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x(), x, 0.05);
  EXPECT_NEAR(r.y(), y, 0.05);
  EXPECT_NEAR(r.width(), w, 0.05);
  EXPECT_NEAR(r.height(), h, 0.05);
}

class ControlsTest : public ZIEWindowTest {};

// Counts presses instead of setting flags, so a tap reported twice would fail the test.
struct BarDelegate : ZIEOkCancelBarDelegate {
  int ok = 0, cancel = 0;
  void okCancelBarDidPressOkButton(ZIEOkCancelBar&) override { ++ok; }
  void okCancelBarDidPressCancelButton(ZIEOkCancelBar&) override { ++cancel; }
};

// A divider one unit wide leaves (320 - 1) / 2 = 159.5 for each button, so the second starts at
// 160.5.
TEST_F(ControlsTest, OkCancelBarSplitsItsWidthAroundADivider) {
  auto bar = ZIEOkCancelBar::make(Rect{0, 432, 320, 48});
  auto delegate = std::make_shared<BarDelegate>();
  bar->setDelegate(delegate);
  window->addSubview(bar);
  expectRect(bar->cancelButton()->frame(), 0, 0, 159.5, 48);
  expectRect(bar->doneButton()->frame(), 160.5, 0, 159.5, 48);
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  ASSERT_TRUE(driver->tapAccessibilityId("ZIECancelButton"));
  // The second Cancel tap makes the two counts differ, so swapped callbacks cannot pass.
  ASSERT_TRUE(driver->tapAccessibilityId("ZIECancelButton"));
  EXPECT_EQ(delegate->ok, 1);
  EXPECT_EQ(delegate->cancel, 2);
  EXPECT_TRUE(bar->doneButton()->image(platform::ui::ControlStateNormal));
}

// Keeps the whole sequence of reported values: the tests look at the last one and at whether the
// number of calls grew.
struct SliderDelegate : ZIESliderDelegate {
  std::vector<double> values;
  void sliderDidChangeValue(ZIESlider&, double v) override { values.push_back(v); }
};

// The knob's centre travels from 24 to 296, a track of 272, and its frame starts 24 to the left of
// the centre. So value v puts the frame at (v + 100) / 200 * 272: 0 gives 136, and 3.1 gives
// 140.216. The highlighted part runs between the middle, 160, and the knob's centre.
TEST_F(ControlsTest, SliderKnobTrackAndLabel) {
  auto slider = ZIESlider::make(Rect{0, 100, 320, 80});
  window->addSubview(slider);
  slider->setMinValue(-100);
  slider->setMaxValue(100);
  struct Case {
    double value;
    double knobX;
    Rect highlighted;
    const char* label;
  } cases[] = {
      {0, 136, Rect{160, 39.5, 0, 1}, "0"},           {100, 272, Rect{160, 39.5, 136, 1}, "100"},
      {-100, 0, Rect{24, 39.5, 136, 1}, "-100"},      {250, 272, Rect{160, 39.5, 136, 1}, "100"},
      {3.1, 140.216, Rect{160, 39.5, 4.216, 1}, "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    slider->setCurrentValue(c.value);
    // Frames are read straight after this, so the new value has to be laid out first.
    slider->layoutIfNeeded();
    EXPECT_NEAR(slider->movingUnit()->frame().x(), c.knobX, 0.01);
    expectRect(slider->sliderTrackHighlighted()->frame(), c.highlighted.x(), c.highlighted.y(),
               c.highlighted.width(), c.highlighted.height());
    EXPECT_EQ(slider->sliderLabel()->text(), c.label);
  }
}

// The steps build on each other: a drag must begin on the knob, so each start point is where the
// previous one left it.
TEST_F(ControlsTest, SliderDragFollowsClampsAndSnapsToTheMiddle) {
  auto slider = ZIESlider::make(Rect{0, 100, 320, 80});
  auto delegate = std::make_shared<SliderDelegate>();
  slider->setDelegate(delegate);
  window->addSubview(slider);
  slider->setMinValue(-100);
  slider->setMaxValue(100);
  slider->setCurrentValue(0);
  window->layoutIfNeeded();
  // Knob centre at 160; a drag far past the right end clamps to the maximum.
  driver->drag({160, 140}, {400, 140});
  EXPECT_DOUBLE_EQ(slider->currentValue(), 100);
  ASSERT_FALSE(delegate->values.empty());
  EXPECT_DOUBLE_EQ(delegate->values.back(), 100);
  // Moves the knob to the right end, centre 296, which is where the next drag takes hold of it.
  window->layoutIfNeeded();
  // Back to about +2.9 (x = 24 + 102.9 / 200 * 272): released within the detent, it snaps to 0.
  driver->drag({296, 140}, {24 + 102.9 / 200 * 272, 140});
  EXPECT_DOUBLE_EQ(slider->currentValue(), 0);
  // The snapped value must reach the delegate too, otherwise its owner would keep about 2.9 while
  // the slider shows 0.
  EXPECT_DOUBLE_EQ(delegate->values.back(), 0);
  window->layoutIfNeeded();
  driver->drag({160, 140}, {-50, 140});
  EXPECT_DOUBLE_EQ(slider->currentValue(), -100);
  // A drag that does not start on the knob does nothing.
  size_t calls = delegate->values.size();
  // The value is -100, which belongs to a centre of 24, so 250 is on the track but far from the
  // knob.
  driver->drag({250, 140}, {300, 140});
  EXPECT_EQ(delegate->values.size(), calls);
}

// Logs a name per callback, so the comparison catches both a wrong tool and a wrong order.
struct ToolDelegate : ZIEToolbarDelegate {
  std::vector<std::string> calls;
  void toolbarDidPressRotate(ZIEToolbar&) override { calls.push_back("rotate"); }
  void toolbarDidPressCrop(ZIEToolbar&) override { calls.push_back("crop"); }
  void toolbarDidPressBrightness(ZIEToolbar&) override { calls.push_back("brightness"); }
  void toolbarDidPressSaturation(ZIEToolbar&) override { calls.push_back("saturation"); }
  void toolbarDidPressContrast(ZIEToolbar&) override { calls.push_back("contrast"); }
  void toolbarDidPressBlur(ZIEToolbar&) override { calls.push_back("blur"); }
};

// Switches the listed tools off and leaves the rest to the sample configuration. It can narrow
// that set but not add to it.
class SomeTools : public ZIEImageEditorSampleConfiguration {
 public:
  explicit SomeTools(std::vector<ZIEClass> off) : off_(std::move(off)) {}
  bool isTransformationEnabled(ZIEClass cls) const override {
    return std::find(off_.begin(), off_.end(), cls) == off_.end() &&
           ZIEImageEditorSampleConfiguration::isTransformationEnabled(cls);
  }

 private:
  std::vector<ZIEClass> off_;
};

// Six tools do not fit, so a button is 320 / 4.5 = 71.11 wide and the row 6 * 71.11 = 426.67, with
// half a button showing that there is more to scroll to. Three tools share the width evenly, 320 /
// 3 = 106.67, and the content is no wider than the bar.
TEST_F(ControlsTest, ToolbarPacksEnabledToolsAndScrollsPastFourAndAHalf) {
  auto all = ZIEToolbar::make(Rect{0, 432, 320, 48}, std::make_shared<ZIEImageEditorSampleConfiguration>());
  auto delegate = std::make_shared<ToolDelegate>();
  all->setDelegate(delegate);
  window->addSubview(all);
  window->layoutIfNeeded();
  // Asserted rather than expected, because the buttons are indexed further down.
  ASSERT_EQ(all->buttons().size(), 6u);
  EXPECT_NEAR(all->buttonWidth(), 71.11, 0.01);
  EXPECT_NEAR(all->scrollView()->contentSize().width, 426.67, 0.01);
  ASSERT_TRUE(driver->tapAccessibilityId("ic_crop"));
  ASSERT_TRUE(driver->tapAccessibilityId("ic_contrast"));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"crop", "contrast"}));
  EXPECT_TRUE(all->buttons()[0]->image(platform::ui::ControlStateHighlighted));
  all->removeFromSuperview();

  auto three = ZIEToolbar::make(
      Rect{0, 432, 320, 48}, std::make_shared<SomeTools>(std::vector<ZIEClass>{
                                 ZIECropTransformation::classObject(), ZIERotateTransformation::classObject(),
                                 ZIEBlurTransformation::classObject()}));
  window->addSubview(three);
  window->layoutIfNeeded();
  ASSERT_EQ(three->buttons().size(), 3u);
  EXPECT_NEAR(three->buttonWidth(), 106.67, 0.01);
  EXPECT_NEAR(three->scrollView()->contentSize().width, 320, 0.01);
  // Laid out again at another size, the row still sits in the bar.
  three->setFrame(Rect{0, 400, 320, 80});
  window->layoutIfNeeded();
  // The row must start at 0 inside the bar, not at the bar's own y of 400, and its buttons must
  // take the new height of 80.
  EXPECT_EQ(three->toolbarContent()->frame().y(), 0);
  EXPECT_EQ(three->buttons()[0]->frame().height(), 80);
  // With crop and rotate off, brightness moves up to the first place, leaving no gap.
  EXPECT_EQ(three->buttons()[0]->accessibilityIdentifier(), "ic_brightness");
}

// An opaque picture of one grey level.
std::shared_ptr<platform::ui::Image> plain(int w, int h, uint8_t v) {
  auto image = std::make_shared<platform::ui::Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->setPixel(x, y, platform::ui::Pixel{v, v, v, 255});
  return image;
}

// The width serves as a label: with no transformations the rendered picture keeps it, so a test
// can tell which formula was drawn.
ZIERenderFormulaPtr formulaOf(int w) {
  return std::make_shared<ZIERenderFormula>(CIImage::withImage(plain(w, 4, 100)),
                                            ZIERenderFormula::Transformations{});
}

// Counts both ends of a touch separately, since a screen that misses the up would stay on the
// comparison picture.
struct TouchDelegate : ZIEImageViewDelegate {
  int down = 0, up = 0;
  void imageViewDidTouchDown(ZIEImageView&) override { ++down; }
  void imageViewDidTouchUp(ZIEImageView&) override { ++up; }
};

// The first request starts at once, the second waits, and the third takes the second's place. The
// widths 5, 6 and 7 tell them apart, so a final width of 7 means the latest request won.
TEST_F(ControlsTest, ImageViewCoalescesRequestsAndEndsOnTheLatest) {
  auto renderer = std::make_shared<ZIEImageRenderer>();
  auto view = ZIEImageView::make(Rect{0, 0, 320, 300}, renderer);
  window->addSubview(view);
  auto a = formulaOf(5), b = formulaOf(6), c = formulaOf(7);
  view->renderAndShowImageAsync(a);
  view->renderAndShowImageAsync(b);
  view->renderAndShowImageAsync(c);
  EXPECT_TRUE(view->isBusy());
  // Rendering finishes asynchronously, so the test has to wait until the view is no longer busy
  // before it reads the result.
  ASSERT_TRUE(runUntil([&] { return !view->isBusy(); }));
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelWidth(), 7);
  EXPECT_FALSE(b->renderedImage());  // overtaken, never drawn
  EXPECT_TRUE(a->renderedImage());

  auto touches = std::make_shared<TouchDelegate>();
  view->setDelegate(touches);
  driver->tap({100, 100});
  EXPECT_EQ(touches->down, 1);
  EXPECT_EQ(touches->up, 1);
}

// The view is never added to the window, so the local pointer is the one owner the test gives it.
TEST_F(ControlsTest, RenderFinishingAfterItsViewIsGoneChangesNothing) {
  auto renderer = std::make_shared<ZIEImageRenderer>();
  auto view = ZIEImageView::make(Rect{0, 0, 320, 300}, renderer);
  auto f = formulaOf(9);
  view->renderAndShowImageAsync(f);
  std::weak_ptr<ZIEImageView> weak = view;
  view.reset();
  // Expiry while the render is pending shows that the request does not keep the view alive.
  EXPECT_TRUE(weak.expired());
  ASSERT_TRUE(runUntil([&] { return f->renderedImage() != nullptr; }));
  // Lets remaining callbacks run, so one that still touched the destroyed view would do so within
  // this test.
  runUntilIdle();
}

// A 640 × 480 picture under a 320 × 320 target: the fill scale covers the
// target with the picture's height; any new fitting returns to it.
TEST_F(ControlsTest, ZoomViewFitsThePictureToItsTarget) {
  auto zoom = ZIEZoomScrollView::make(Rect{0, 0, 320, 320});
  window->addSubview(zoom);
  EXPECT_EQ(zoom->targetArea(), (Rect{0, 0, 320, 320}));
  zoom->setImage(platform::ui::Image::solid(platform::ui::Color::red(), {640, 480}));
  // The larger of 320 / 640 = 0.5 and 320 / 480 = 0.667 is needed to cover both sides. The width
  // then becomes 640 * 0.667 = 426.67 and overhangs the target.
  const double fill = 320.0 / 480;
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);
  EXPECT_NEAR(zoom->minimumZoomScale(), fill, 1e-9);
  EXPECT_EQ(zoom->maximumZoomScale(), 5.0);
  expectRect(zoom->imageView()->frame(), 0, 0, 426.67, 320);
  // Dividing by the scale turns view units into picture pixels: the 320 target covers 320 / 0.667
  // = 480 pixels each way, and the scroll offset converts likewise.
  expectRect(zoom->targetRectOfOriginalImage(), zoom->contentOffset().x / fill, 0, 480, 480);

  // Zoom limits hold whatever is asked; a pinch to nothing ends at the fill scale.
  zoom->setZoomScale(100);
  EXPECT_EQ(zoom->zoomScale(), 5.0);
  driver->pinch({160, 160}, 80, 0);
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);
  driver->pinch({160, 160}, 40, 80);
  // The fingers go from 40 to 80 apart, about doubling the scale; 1.5 leaves room for the way the
  // gesture is stepped.
  EXPECT_GT(zoom->zoomScale(), fill * 1.5);

  // A device turn, and a new frame, each return the picture to the fill scale.
  platform::NotificationCenter::defaultCenter().postNotificationName(
      ZIEZoomScrollView::kDeviceOrientationDidChangeNotification);
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);
  zoom->setZoomScale(2);
  // The frame equals the old one, so it is the call itself, not a change of size, that must fit
  // the picture again.
  zoom->setFrame(Rect{0, 0, 320, 320});
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);

  // So does a superview that resizes the view: the new bounds are the target.
  auto container = std::make_shared<platform::ui::View>(Rect{0, 0, 320, 320});
  window->addSubview(container);
  container->addSubview(zoom);
  zoom->setZoomScale(2);
  container->setFrame(Rect{0, 0, 320, 240});
  window->layoutIfNeeded();
  EXPECT_EQ(zoom->frame(), (Rect{0, 0, 320, 240}));
  // At 320 by 240 both sides agree: 320 / 640 and 240 / 480 are each 0.5.
  EXPECT_NEAR(zoom->zoomScale(), 0.5, 1e-9);
  container->setFrame(Rect{0, 0, 320, 320});
  window->layoutIfNeeded();
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);

  // A forwarded double tap zooms in about the point; a second one returns.
  zoom->doubleTappedAtPoint({100, 100});
  EXPECT_GT(zoom->zoomScale(), fill);
  zoom->doubleTappedAtPoint({100, 100});
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);

  // Without zoom the picture stays at scale 1; it is fitted at the next fitting.
  zoom->setZoomEnabled(false);
  // Switching zoom off does not touch the current scale; the change to 1 comes with
  // configureImage.
  EXPECT_NEAR(zoom->zoomScale(), fill, 1e-9);
  zoom->configureImage();
  EXPECT_EQ(zoom->zoomScale(), 1.0);
}

TEST_F(ControlsTest, ZoomViewDegenerateSizesStayFinite) {
  auto zoom = ZIEZoomScrollView::make(Rect{0, 0, 320, 320});
  window->addSubview(zoom);
  // An empty picture: left at scale 1, nothing divided by zero.
  zoom->setImage(platform::ui::Image::solid(platform::ui::Color::red(), {0, 0}));
  EXPECT_EQ(zoom->zoomScale(), 1.0);
  // A picture too small for the target even at 5: the fill scale wins, so it still covers.
  zoom->setImage(platform::ui::Image::solid(platform::ui::Color::red(), {10, 20}));
  // Covering 320 with a width of 10 takes 320 / 10 = 32, while the height would need 16. As 32 is
  // above the usual limit of 5, the maximum is raised to it.
  EXPECT_NEAR(zoom->zoomScale(), 32, 1e-9);
  EXPECT_NEAR(zoom->maximumZoomScale(), 32, 1e-9);
  // Minimum and maximum now coincide, so a spreading pinch has no room to change anything.
  driver->pinch({160, 160}, 20, 80);
  EXPECT_NEAR(zoom->zoomScale(), 32, 1e-9);
  // A target of no size leaves the scale alone.
  zoom->setTargetArea(Rect{0, 0, 0, 0});
  // The fitting before this one left 32, so a reading of 1 shows that the picture went back to its
  // unscaled size.
  EXPECT_EQ(zoom->zoomScale(), 1.0);
  EXPECT_EQ(zoom->targetRectOfOriginalImage().width(), 0);
}

// A stroke is centred on its path, so the rectangle moves in by half the stroke width on every
// side: width 2 turns 320 into 318 starting at 1, and width 1 turns 30 into 29 starting at 10.5.
TEST(ZIEDrawingTest, GridOfThirdsInsideItsSquare) {
  EXPECT_EQ(ZIERectForStrokeOfWidth(2, Rect{0, 0, 320, 320}), (Rect{1, 1, 318, 318}));
  EXPECT_EQ(ZIERectForStrokeOfWidth(1, Rect{10, 20, 30, 40}), (Rect{10.5, 20.5, 29, 39}));

  ZIERuleOfThirdsView grid(Rect{0, 0, 320, 320});
  // The grid lies over a picture that has to receive the touches itself.
  EXPECT_FALSE(grid.isUserInteractionEnabled());
  // Scale 1 makes one pixel equal one point, so the coordinates below can be read as either.
  auto image = platform::ui::ViewRenderer::render(grid, 1);
  ASSERT_TRUE(image);
  auto white = [&](int x, int y) {
    const auto p = image->pixelAt(x, y);
    return p.a > 200 && p.r > 200 && p.g > 200 && p.b > 200;
  };
  auto clear = [&](int x, int y) { return image->pixelAt(x, y).a == 0; };
  // The dashed lines fall between pixel rows, so they are drawn partly covering.
  auto inked = [&](int x, int y) { return image->pixelAt(x, y).a > 100; };
  // The solid frame is the outermost two pixels on every side.
  for (int i : {5, 160, 300})
    for (int edge : {0, 1, 318, 319}) {
      EXPECT_TRUE(white(edge, i)) << edge << "," << i;
      EXPECT_TRUE(white(i, edge)) << i << "," << edge;
    }
  // Dashed lines near 106.7 and 213.3 (moved half a point), nothing between them.
  for (int line : {107, 213}) {
    // Counting both states proves the dashes: a solid line would leave off at 0 and a missing one
    // would leave on near 0. The limits are loose, so the exact dash pattern may vary.
    int on = 0, off = 0;
    for (int x = 10; x < 310; ++x) (inked(x, line) ? on : off) += 1;
    EXPECT_GT(on, 60) << line;
    EXPECT_GT(off, 40) << line;
    int down = 0;
    // The scan stays between 10 and 310 to keep the solid frame out of the count.
    for (int y = 10; y < 310; ++y) down += inked(line, y);
    EXPECT_GT(down, 60) << line;
  }
  // Row 160 lies between the two horizontal lines, so the vertical ones are all it should meet.
  // Columns 100 to 115 and 205 to 220 are skipped to leave room for those; the rest must be fully
  // transparent.
  for (int x = 10; x < 310; ++x) {
    if (x < 100 || x > 220 || (x > 115 && x < 205)) {
      EXPECT_TRUE(clear(x, 160)) << x;
    }
  }
}

}  // namespace
}  // namespace tolvan
