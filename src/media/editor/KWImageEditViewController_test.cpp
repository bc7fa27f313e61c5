// The crop-to-size screen on the fixed phone: the target frame, the cut on
// the image manager's queue, cancel, one answer per screen, and the grid.
#include <future>
#include <utility>

#include <gtest/gtest.h>

#include "hub/testing/KWTestHub.h"
#include "media/KWImageManager.h"
#include "media/editor/KWGridView.h"
#include "media/editor/KWImageEditFooterView.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/editor/KWImageEditorTestFixture.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/views/KWZoomScrollView.h"
#include "util/KWDispatch.h"

namespace tolvan {
namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

struct CropToSizeRecorder : KWImageEditProtocol {
  std::vector<ImagePtr> answers;
  void imageEditVCDidFinishEditing(KWImageEditViewController&, ImagePtr image) override {
    answers.push_back(std::move(image));
  }
};

// Holds the image queue until released (at the latest when it goes out of
// scope): a cut queued meanwhile waits, so the screen can be looked at while
// it is still cutting however fast the queue would be.
class CropQueueHold {
 public:
  CropQueueHold() {
    auto open = gate_.get_future().share();
    KWDispatch::imageQueue().async([open] { open.wait(); });
  }
  ~CropQueueHold() { release(); }
  CropQueueHold(const CropQueueHold&) = delete;
  CropQueueHold& operator=(const CropQueueHold&) = delete;
  void release() {
    if (!std::exchange(released_, true)) gate_.set_value();
  }

 private:
  std::promise<void> gate_;
  bool released_ = false;
};

class CropToSizeTest : public testing::KWImageEditorTest {
 protected:
  void SetUp() override {
    KWImageEditorTest::SetUp();
    hub = KWTestHub::create();
    KWTestHub::install<KWImageManager>(*hub, KWManager::make<KWImageManager>(*hub));
  }
  void TearDown() override {
    if (host->presentedViewController()) host->dismissViewController(false);
    runUntilIdle();
    hub.reset();
    KWImageEditorTest::TearDown();
  }
  std::shared_ptr<KWImageEditViewController> open(ImagePtr picture, Size target) {
    auto screen = KWViewController::make<KWImageEditViewController>(hub->screenContext());
    screen->setImage(std::move(picture));
    screen->setTargetSize(target);
    screen->setDelegate(recorder);
    return present(screen);
  }
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<CropToSizeRecorder> recorder = std::make_shared<CropToSizeRecorder>();
};

TEST_F(CropToSizeTest, TheTargetFrameTakesTheRatioWithinTheImageArea) {
  auto screen = open(testing::editorTestPicture(300, 200), {2, 1});
  EXPECT_TRUE(screen->prefersStatusBarHidden());
  EXPECT_EQ(screen->imageView()->frame(), (Rect{0, 0, 375, 607}));
  EXPECT_EQ(screen->footerView()->frame(), (Rect{0, 607, 375, 60}));
  EXPECT_EQ(screen->gridView()->frame(), (Rect{0, 209.75, 375, 187.5}));
  EXPECT_EQ(screen->imageView()->targetArea(), screen->gridView()->frame());
  EXPECT_EQ(screen->footerView()->cancelBtn()->frame(), (Rect{0, 0, 187.5, 60}));
  EXPECT_EQ(screen->footerView()->confirmBtn()->frame(), (Rect{187.5, 0, 187.5, 60}));
  EXPECT_EQ(screen->footerView()->cancelBtn()->currentTitle(), "Cancel");
  struct Case {
    Size target;
    Rect frame;
  };
  const Rect area{0, 0, 375, 607};
  for (const Case& c : {Case{{2, 1}, {0, 209.75, 375, 187.5}}, Case{{100, 100}, {0, 116, 375, 375}},
                        // Tall: limited to the area's height, the width from the ratio.
                        Case{{1, 3}, {(375 - 607.0 / 3) / 2, 0, 607.0 / 3, 607}},
                        // No usable ratio: the whole area.
                        Case{{0, 0}, area}, Case{{1, 0}, area}}) {
    const Rect f = KWImageEditViewController::targetFrame(c.target, area);
    EXPECT_NEAR(f.x(), c.frame.x(), 1e-9);
    EXPECT_NEAR(f.y(), c.frame.y(), 1e-9);
    EXPECT_NEAR(f.width(), c.frame.width(), 1e-9);
    EXPECT_NEAR(f.height(), c.frame.height(), 1e-9);
  }
}

TEST_F(CropToSizeTest, OkOnAZoomedOutPictureReturnsOnlyWhatLiesOnIt) {
  // Zoomed out to fit: 375 × 250 inside the 375-point square frame, which
  // reaches past the picture above and below.
  auto picture = testing::editorTestPicture(300, 200);
  auto screen = open(picture, {1, 1});
  screen->imageView()->setZoomScale(screen->imageView()->minimumZoomScale());
  window->layoutIfNeeded();
  CropQueueHold cutting;
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  // The HUD takes the taps meanwhile; a second OK or a cancel that reaches
  // the screen all the same is not heard either.
  EXPECT_FALSE(driver->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));
  screen->didTapConfirmBtn(*screen->footerView()->confirmBtn());
  screen->didTapCancelBtn(*screen->footerView()->cancelBtn());
  EXPECT_TRUE(recorder->answers.empty());
  cutting.release();
  ASSERT_TRUE(runUntil([&] { return !recorder->answers.empty(); }));
  runUntilIdle();
  ASSERT_EQ(recorder->answers.size(), 1u);
  ASSERT_TRUE(recorder->answers[0]);
  const Size got = recorder->answers[0]->size();
  EXPECT_NEAR(got.width, 300, 1);
  EXPECT_NEAR(got.height, 200, 1);
  auto* hud = platform::ui::ProgressHUD::HUDForView(*screen->view());
  EXPECT_TRUE(!hud || hud->isFinished());
}

TEST_F(CropToSizeTest, CancelAnswersNullAtOnceWithoutTheHud) {
  auto screen = open(testing::editorTestPicture(300, 200), {2, 1});
  ASSERT_TRUE(driver->tapText("Cancel"));
  ASSERT_EQ(recorder->answers.size(), 1u);
  EXPECT_EQ(recorder->answers[0], nullptr);
  EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*screen->view()));
  ASSERT_TRUE(driver->tapText("OK"));
  runUntilIdle();
  EXPECT_EQ(recorder->answers.size(), 1u);
  EXPECT_FALSE(closed());  // the presenter closes it
}

TEST_F(CropToSizeTest, TheGridDrawsItsFrameAndEvenInnerLines) {
  KWGridView grid;
  EXPECT_EQ(grid.lineWidth(), 1);
  EXPECT_EQ(grid.lineColor(), platform::ui::Color::clear());
  using Line = KWGridView::Line;
  const Rect r{0, 0, 90, 60};
  EXPECT_EQ(
      grid.linesInRect(r),
      (std::vector<Line>{{{0, 0}, {90, 0}}, {{0, 60}, {90, 60}}, {{0, 0}, {0, 60}}, {{90, 0}, {90, 60}}}));
  grid.setHorizontalGridLines(2);
  grid.setVerticalGridLines(2);
  EXPECT_EQ(grid.linesInRect(r), (std::vector<Line>{{{0, 0}, {90, 0}},
                                                    {{0, 20}, {90, 20}},
                                                    {{0, 40}, {90, 40}},
                                                    {{0, 60}, {90, 60}},
                                                    {{0, 0}, {0, 60}},
                                                    {{30, 0}, {30, 60}},
                                                    {{60, 0}, {60, 60}},
                                                    {{90, 0}, {90, 60}}}));
  grid.setVerticalGridLines(-3);
  EXPECT_EQ(grid.linesInRect(r).size(), 6u);
}

}  // namespace
}  // namespace tolvan
