// The crop tool on the fixed phone: its first rectangle, the edge drags,
// fixed ratios, the translate drag, the touch zones, a stored crop shown
// again, and the hole view that veils the rest.
#include <gtest/gtest.h>

#include "frameworks/imageeditor/Controls/ZIERuleOfThirdsView.h"
#include "media/editor/KWCropHoleView.h"
#include "media/editor/KWCropViewController.h"
#include "media/editor/KWImageEditorTestFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

void expectRectNear(const Rect& got, const Rect& want, double tolerance = 1e-6) {
  EXPECT_NEAR(got.x(), want.x(), tolerance);
  EXPECT_NEAR(got.y(), want.y(), tolerance);
  EXPECT_NEAR(got.width(), want.width(), tolerance);
  EXPECT_NEAR(got.height(), want.height(), tolerance);
}

// A 600 × 800-point picture (the edit manager draws it at 1200 × 1600
// pixels) fits the crop area (375 × 542.5 under the bar and above the tool
// bar) in the frame (0, 83.5, 375, 500): 3.2 pixels a point.
const Rect kImageFrame{0, 83.5, 375, 500};

class CropToolTest : public testing::KWImageEditorTest {
 protected:
  void SetUp() override {
    KWImageEditorTest::SetUp();
    manager = std::make_shared<ZIEEditManager>(testing::editorTestPicture(600, 800));
  }
  std::shared_ptr<KWCropViewController> open(double ratio = 0) {
    return present(KWViewController::make<KWCropViewController>(config, manager, renderer, ratio));
  }
  std::shared_ptr<ZIECropTransformation> committedCrop() {
    return std::dynamic_pointer_cast<ZIECropTransformation>(
        manager->getTransformationWithClass(ZIECropTransformation::classObject()));
  }
};

TEST_F(CropToolTest, OkOnAnUntouchedScreenCommitsTheFrameInsetByTen) {
  auto screen = open();
  EXPECT_EQ(screen->navBar()->title(), "Crop");
  EXPECT_TRUE(screen->imageView()->isHidden());
  EXPECT_EQ(screen->cropImageView()->frame(), kImageFrame);
  EXPECT_EQ(screen->cropRect(), (Rect{10, 93.5, 355, 480}));
  EXPECT_EQ(screen->state(), 0);
  EXPECT_EQ(screen->holeView()->frame(), (Rect{0, 0, 375, 500}));
  EXPECT_EQ(screen->holeView()->transparentRect(), (Rect{10, 10, 355, 480}));
  const size_t before = undoSteps(*manager);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_EQ(undoSteps(*manager), before + 1);
  auto crop = committedCrop();
  ASSERT_TRUE(crop);
  // In pixels of the shown picture, origin at its bottom left.
  expectRectNear(crop->cropRect(), Rect{32, 32, 1136, 1536});
  expectRectNear(crop->originalRect(), Rect{0, 0, 1200, 1600});
}

TEST_F(CropToolTest, CancelCommitsNothing) {
  auto screen = open();
  screen->panVerticallyWithY(300, true);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kCancelButtonID));
  runUntilIdle();
  EXPECT_TRUE(closed());
  EXPECT_FALSE(committedCrop());
}

TEST_F(CropToolTest, EdgeDragsStopAtThePictureAndKeepFiftyPoints) {
  struct Case {
    const char* what;
    double ratio;
    bool vertical, fromStart;
    double at;
    Rect want;
  };
  const Case cases[] = {
      {"top past the picture", 0, true, true, 0, {10, 83.5, 355, 490}},
      {"bottom past the picture", 0, true, false, 667, {10, 93.5, 355, 490}},
      {"left past the picture", 0, false, true, -40, {0, 93.5, 365, 480}},
      {"right to 300", 0, false, false, 300, {10, 93.5, 290, 480}},
      {"top under 50 from the bottom", 0, true, true, 573.5 - 40, {10, 93.5, 355, 480}},
      {"right under 50 from the left", 0, false, false, 50, {10, 93.5, 355, 480}},
      // Square: the top edge up until wider than the picture: exactly as wide.
      {"square top up", 1, true, true, 0, {0, 136, 375, 375}},
      // Tall (1:2): the left edge out until taller than the picture: unchanged.
      {"tall left out", 0.5, false, true, 0, {67.5, 93.5, 240, 480}},
  };
  for (const Case& c : cases) {
    auto screen = open(c.ratio);
    if (c.vertical)
      screen->panVerticallyWithY(c.at, c.fromStart);
    else
      screen->panHorizontallyWithX(c.at, c.fromStart);
    expectRectNear(screen->cropRect(), c.want);
    EXPECT_EQ(screen->state(), 1) << c.what;
    screen->dismissViewController(false);
    runUntilIdle();
  }
}

TEST_F(CropToolTest, FixedRatiosStartCentredWithinTenPoints) {
  for (auto [ratio, want] : {std::pair{1.0, Rect{10, 156, 355, 355}},
                             {0.5, Rect{67.5, 93.5, 240, 480}},
                             {3.0, Rect{10, 274.333333, 355, 118.333333}}}) {
    auto screen = open(ratio);
    expectRectNear(screen->cropRect(), want, 1e-5);
    screen->dismissViewController(false);
    runUntilIdle();
  }
}

TEST_F(CropToolTest, RestrictingKeepsTheRectangleOnThePicture) {
  auto screen = open();
  struct Case {
    Rect candidate, plain, keepingSize;
  };
  const Case cases[] = {
      // Inside: as it is, raised to 50 × 50.
      {{20, 100, 30, 20}, {20, 100, 50, 50}, {20, 100, 50, 50}},
      // Over the right edge: cut, or slid back with its size.
      {{210, 93.5, 355, 480}, {210, 93.5, 165, 480}, {20, 93.5, 355, 480}},
      // Over the top-left corner.
      {{-30, 60, 100, 100}, {0, 83.5, 70, 76.5}, {0, 83.5, 100, 100}},
      // Off the picture entirely: the whole picture.
      {{500, 93.5, 100, 100}, kImageFrame, kImageFrame},
  };
  for (const Case& c : cases) {
    expectRectNear(screen->restrictCandidateFrame(c.candidate), c.plain);
    expectRectNear(screen->restrictCandidateFrameMaintainingSize(c.candidate), c.keepingSize);
  }
}

TEST_F(CropToolTest, TouchZonesPickTheEdgeOrTheWholeRectangle) {
  auto screen = open();
  // The top edge down to 200 by a drag that starts on it.
  driver->drag({187, 95}, {187, 200});
  EXPECT_NEAR(screen->cropRect().y(), 200, 1e-6);
  EXPECT_NEAR(screen->cropRect().maxY(), 573.5, 1e-6);
  // A touch 20 points above the edge still takes it, and the edge follows the finger.
  driver->drag({187, 180}, {187, 260});
  EXPECT_NEAR(screen->cropRect().y(), 260, 1e-6);
  // The middle moves the whole rectangle with its size; over the right edge it slides back.
  const Rect before = screen->cropRect();
  driver->drag({187, 400}, {227, 430});
  const Rect moved = screen->cropRect();
  EXPECT_EQ(moved.size, before.size);
  EXPECT_GT(moved.x(), before.x());
  EXPECT_LE(moved.x(), before.x() + 40);
  EXPECT_GT(moved.y(), before.y());
  EXPECT_LE(moved.y(), before.y() + 30);
  driver->drag({187, 400}, {340, 400});
  EXPECT_EQ(screen->cropRect().size, before.size);
  EXPECT_NEAR(screen->cropRect().maxX(), 375, 1e-6);
  EXPECT_NEAR(screen->cropRect().y(), moved.y(), 1e-6);
  // Outside every zone nothing moves.
  const Rect placed = screen->cropRect();
  driver->drag({187, 70}, {187, 20});
  expectRectNear(screen->cropRect(), placed);
}

TEST_F(CropToolTest, AStoredCropIsShownWhereItWasCommitted) {
  auto screen = open();
  screen->panVerticallyWithY(200, true);
  screen->panHorizontallyWithX(300, false);
  const Rect chosen = screen->cropRect();
  screen->didTapOk();
  runUntilIdle();
  auto again = open();
  EXPECT_EQ(again->state(), 1);
  expectRectNear(again->cropRect(), chosen, 1e-6);
  again->dismissViewController(false);
  runUntilIdle();

  // One larger than the picture is cut to the picture's frame.
  auto huge = std::make_shared<ZIECropTransformation>();
  huge->setCropRect(Rect{-100, -100, 3000, 3000});
  huge->setOriginalRect(Rect{0, 0, 1200, 1600});
  manager->commitTransformation(huge);
  auto third = open();
  expectRectNear(third->cropRect(), kImageFrame);
}

TEST_F(CropToolTest, TheHoleViewClearsOnlyItsVisibleRectangle) {
  auto dimmed = [](const Rect& hole) {
    auto veil = std::make_shared<KWCropHoleView>(Rect{0, 0, 20, 10});
    veil->setFillColor(platform::ui::Color::white(1).withAlpha(0.5));
    veil->setTransparentRect(hole);
    return platform::ui::ViewRenderer::render(*veil, 1);
  };
  auto part = dimmed(Rect{15, -5, 10, 10});  // half outside the view
  EXPECT_EQ(part->pixelAt(17, 2).a, 0);
  EXPECT_EQ(part->pixelAt(12, 2).a, 128);
  EXPECT_EQ(part->pixelAt(17, 7).a, 128);
  auto none = dimmed(Rect{5, 5, 0, 0});
  for (int x : {0, 5, 19}) EXPECT_EQ(none->pixelAt(x, 5).a, 128);
  EXPECT_EQ(KWCropHoleView().backgroundColor(), platform::ui::Color::clear());
}

}  // namespace
}  // namespace tolvan
