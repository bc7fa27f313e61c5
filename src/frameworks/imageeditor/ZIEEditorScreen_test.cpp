// The editor screen: layout on a fixed screen, a filter from the strip,
// undo and redo, crop and blur screens opened from the tool row, save and back; and
// snapshots of each step, for eyes, in image_editor_screens/ of the test
// output folder.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "frameworks/imageeditor/ZIERenderTestFixture.h"

#include "frameworks/imageeditor/ViewControllers/ZIEBlurViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIECropViewController.h"
#include "frameworks/imageeditor/ViewControllers/ZIEImageEditorViewController.h"
#include "frameworks/imageeditor/ZIEImageEditor.h"
#include "platform/coreimage/CIContext.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Draws a gold disc over a colour ramp, so that a crop, filter or blur is easy to tell by eye in
// the snapshots. The integer ramps stay inside a byte: at 480 × 360 red runs from 40 to 189 and
// green from 90 to 209.
std::shared_ptr<platform::ui::Image> photo(int w, int h) {
  auto image = std::make_shared<platform::ui::Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Compares squared distances, so the radius is a third of the height: for 480 × 360 the
      // limit is 360 × 360 / 9 = 14400, a disc of radius 120 around (240, 180).
      const bool disc = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < h * h / 9;
      image->setPixel(x, y,
                      disc ? platform::ui::Pixel{230, 180, 40, 255}
                           : platform::ui::Pixel{static_cast<uint8_t>(40 + x * 150 / w),
                                                 static_cast<uint8_t>(90 + y * 120 / h), 200, 255});
    }
  return image;
}

// Records what the editor reports. The picture and the error start out empty, so a test can tell a
// callback that never came from one that did.
struct Host : ZIEImageEditorViewControllerDelegate {
  int cancelled = 0;
  std::shared_ptr<platform::ui::Image> finished;
  std::optional<platform::Error> failed;
  void imageEditorViewControllerDidCancelEditing(ZIEImageEditorViewController&) override { ++cancelled; }
  void imageEditorViewControllerDidFinishEditingWithImage(
      ZIEImageEditorViewController&, std::shared_ptr<platform::ui::Image> image) override {
    finished = std::move(image);
  }
  void imageEditorViewControllerDidFailEditingWithError(ZIEImageEditorViewController&,
                                                        const platform::Error& error) override {
    failed = error;
  }
};

// Puts an editor with a 480 × 360 photo into a visible window and drives it by touches. A test
// body starts with the first picture already on screen.
class EditorScreenTest : public ZIERenderTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The frames expected in the tests belong to this screen size, so it is set before the window
    // and the editor exist.
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone320x568());
    window = std::make_shared<platform::ui::Window>(Rect{0, 0, 320, 568});
    editor = std::make_shared<ZIEImageEditorViewController>(photo(480, 360));
    editor->setConfiguration(std::make_shared<ZIEImageEditorSampleConfiguration>());
    editor->setDelegate(host);
    window->setRootViewController(editor);
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
    settle();
  }
  // Waits for the editor's own picture: layout first, then the loop until the image view is idle
  // and holds an image, then what is left in the loop, then layout again for whatever the render
  // changed. Call it after each step that starts a new render of the editor.
  void settle() {
    window->layoutIfNeeded();
    // A failed ASSERT returns from this helper only; the calling test goes on and reports its own
    // failures.
    ASSERT_TRUE(runUntil([&] { return !editor->imageView()->isBusy() && editor->imageView()->image(); }));
    runUntilIdle();
    window->layoutIfNeeded();
  }
  // Writes the window as it stands to a PNG. The checks are EXPECTs, so a failed write does not
  // end the steps that follow; a false result from writeSnapshot counts as success.
  void snapshot(const std::string& name) {
    // Filter previews still being drawn arrive first.
    EXPECT_TRUE(drainBackgroundRenders());
    window->layoutIfNeeded();
    const auto dir = platform::testing::testOutputDir("image_editor_screens");
    EXPECT_FALSE(platform::ui::writeSnapshot(*window, dir / (name + ".png"), 1));
  }
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<ZIEImageEditorViewController> editor;
  std::unique_ptr<platform::ui::InputDriver> driver;
};

TEST_F(EditorScreenTest, LayoutOnAFixedScreen) {
  EXPECT_EQ(editor->fakeNavigationBar()->frame(), (Rect{0, 8, 320, 44}));
  // The lower parts stack without gaps: 44 + 396 = 440, 440 + 80 = 520 and 520 + 48 = 568. The
  // navigation bar ends at 52, so it overlaps the picture view by 8 points.
  EXPECT_EQ(editor->imageView()->frame(), (Rect{0, 44, 320, 396}));
  EXPECT_EQ(editor->filterBar()->frame(), (Rect{0, 440, 320, 80}));
  EXPECT_EQ(editor->toolbar()->frame(), (Rect{0, 520, 320, 48}));
  const auto back = editor->backButton()->frame(), save = editor->nextButton()->frame();
  EXPECT_EQ(back.x(), 0);
  EXPECT_DOUBLE_EQ(save.x() + save.width(), 320);
  // Undo and redo each take half of what back and save leave free, and meet at the middle, 160.
  // With both outer buttons 60 wide, u is 100: undo spans 60 to 160 and redo 160 to 260.
  const double u = (320 - back.width() - save.width()) / 2;
  EXPECT_DOUBLE_EQ(editor->undoButton()->frame().x(), 160 - u);
  EXPECT_DOUBLE_EQ(editor->redoButton()->frame().x(), 160);
  EXPECT_DOUBLE_EQ(editor->redoButton()->frame().width(), u);
  EXPECT_EQ(editor->title(), "Edit Image");
  EXPECT_EQ(editor->nextButton()->currentTitle(), "SAVE");
  EXPECT_FALSE(editor->undoButton()->isEnabled());
  EXPECT_FALSE(editor->redoButton()->isEnabled());
}

TEST_F(EditorScreenTest, FilterCommitsAndUndoRedoFollowTheModel) {
  ASSERT_TRUE(driver->tapText("Cantata"));
  settle();
  const auto committed = editor->editManager()->committedTransformationWithType(ZIETransformationTypeFilter);
  ASSERT_TRUE(committed);
  // Compares pointers: the committed filter is the very object the bar offers, which lets the bar
  // find its mark again by identity.
  EXPECT_EQ(committed, editor->filterBar()->filters()[1]);
  EXPECT_TRUE(editor->undoButton()->isEnabled());

  ASSERT_TRUE(driver->tap(*editor->undoButton()));
  settle();
  EXPECT_FALSE(editor->editManager()->committedTransformationWithType(ZIETransformationTypeFilter));
  // With the filter undone no item is marked; the mark does not fall back to "Original" at index
  // 0.
  EXPECT_EQ(editor->filterBar()->selectedFilterIndex(), ZIEFilterBar::kNotFound);
  EXPECT_TRUE(editor->redoButton()->isEnabled());
  ASSERT_TRUE(driver->tap(*editor->redoButton()));
  settle();
  // Redo brings back the same filter object, so the second item is marked again.
  EXPECT_EQ(editor->filterBar()->selectedFilterIndex(), 1);
}

TEST_F(EditorScreenTest, BackAndSaveGoToTheDelegate) {
  ASSERT_TRUE(driver->tap(*editor->backButton()));
  EXPECT_EQ(host->cancelled, 1);
  // Going back only tells the delegate. The editor stays in the window, so saving can still be
  // tried on the same screen.
  ASSERT_TRUE(driver->tapText("SAVE"));
  // Read with no settle() in between: the picture must have been delivered by the time the tap
  // returns.
  ASSERT_TRUE(host->finished);
  // The full working size, never smaller than the photo, in its proportions.
  EXPECT_GE(host->finished->pixelWidth(), 480);
  // Cross-multiplying keeps the 4:3 check in whole numbers: for the photo itself, 480 × 3 = 360 ×
  // 4 = 1440.
  EXPECT_EQ(host->finished->pixelWidth() * 3, host->finished->pixelHeight() * 4);
  EXPECT_FALSE(host->failed);
}

TEST_F(EditorScreenTest, SaveThatCannotRenderReportsAFailure) {
  // A picture with no pixels leaves nothing to draw: the host hears why
  // instead of receiving no picture.
  auto empty = std::make_shared<ZIEImageEditorViewController>(std::make_shared<platform::ui::Image>(0, 0));
  empty->setConfiguration(std::make_shared<ZIEImageEditorSampleConfiguration>());
  auto other = std::make_shared<Host>();
  empty->setDelegate(other);
  // This editor is in no window, so its view is loaded by hand and the button's handler is called
  // directly instead of being tapped.
  empty->loadViewIfNeeded();
  empty->didPressNextButton();
  EXPECT_FALSE(other->finished);
  // Must be an ASSERT, because the next check dereferences the optional.
  ASSERT_TRUE(other->failed);
  EXPECT_TRUE(other->failed->is(platform::ci::kCIContextErrorDomain, platform::ci::kCIContextErrorEmptyImage))
      << other->failed->describe();
}

// One long session: every step builds on the edits before it, so the steps cannot be reordered,
// and the numbers in the snapshot names follow them.
TEST_F(EditorScreenTest, FilterCropAndBlurThroughTheScreensWithSnapshots) {
  snapshot("1_opened");
  ASSERT_TRUE(driver->tapText("Etude"));
  settle();
  snapshot("2_filter");

  // Crop: zoom in on the picture under the square, move it, OK.
  ASSERT_TRUE(driver->tapAccessibilityId("ic_crop"));
  runUntilIdle();
  auto crop = std::dynamic_pointer_cast<ZIECropViewController>(editor->presentedViewController());
  // The cast gives null both when nothing is presented and when another screen is, so this one
  // check covers both.
  ASSERT_TRUE(crop);
  // The new screen needs its layout before touches at fixed points can land on its views.
  window->layoutIfNeeded();
  driver->pinch({160, 282}, 40, 70);
  driver->drag({160, 282}, {130, 262});
  advance(std::chrono::seconds(3));
  runUntilIdle();
  snapshot("3_crop_screen");
  // Read before OK, while the crop screen is still up, and after time has moved on and the loop is
  // idle, so that the square is at rest.
  const Rect square = crop->zoomScrollView()->targetRectOfOriginalImage();
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  runUntilIdle();
  EXPECT_FALSE(editor->presentedViewController());
  settle();
  // The editor now shows the square, filtered.
  ASSERT_TRUE(editor->imageView()->image());
  // A pixel of slack, since a crop keeps whole pixels and rounds its edges: 10.4 to 20.6 is 10.2
  // wide but becomes 10 to 21, which is 11.
  EXPECT_NEAR(editor->imageView()->image()->pixelWidth(), square.width(), 1.0);
  EXPECT_NEAR(editor->imageView()->image()->pixelHeight(), square.height(), 1.0);
  snapshot("4_filter_and_crop");

  ASSERT_TRUE(driver->tapAccessibilityId("ic_blur"));
  runUntilIdle();
  auto blur = std::dynamic_pointer_cast<ZIEBlurViewController>(editor->presentedViewController());
  ASSERT_TRUE(blur);
  window->layoutIfNeeded();
  driver->tap({100, 200});
  driver->pinch({100, 200}, 60, 40);
  // settle() watches the editor's image view; here the blur screen's own view has to finish its
  // render.
  ASSERT_TRUE(runUntil([&] { return !blur->imageView()->isBusy(); }));
  runUntilIdle();
  snapshot("5_blur_screen");
  ASSERT_TRUE(driver->tapAccessibilityId("ZIEOkButton"));
  runUntilIdle();
  EXPECT_FALSE(editor->presentedViewController());
  settle();
  // The blur joins the filter and the crop instead of replacing them, since each type has its own
  // slot in the stack.
  EXPECT_TRUE(editor->editManager()->getTransformationWithClass(ZIEBlurTransformation::classObject()));
  EXPECT_TRUE(editor->editManager()->committedTransformationWithType(ZIETransformationTypeFilter));
  EXPECT_TRUE(editor->editManager()->getTransformationWithClass(ZIECropTransformation::classObject()));
  snapshot("6_filter_crop_and_blur");

  // Holding a finger on the picture shows it cropped, without filter and blur.
  editor->imageViewDidTouchDown(*editor->imageView());
  settle();
  snapshot("7_finger_down");
  // The touch handlers are called directly, so the release has to be sent as well; the last
  // settle() then waits for the full picture to come back.
  editor->imageViewDidTouchUp(*editor->imageView());
  settle();
}

}  // namespace
}  // namespace tolvan
