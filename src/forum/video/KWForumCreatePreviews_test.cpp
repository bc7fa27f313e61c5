// The editor's image strip (300 × 150) and video box (300 × 200): the mosaic,
// the veil and the badge, the taps that reach the delegate, and the play sign
// of the box over a real MP4 file in the app's own folder.
#include <gtest/gtest.h>

#include "devserver/ForumVideoFiles.h"
#include "forum/video/KWForumCreateImagePreview.h"
#include "forum/video/KWForumCreateVideoPreview.h"
#include "forum/video/KWForumImageOverlay.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/media/HLSPlayer.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWCloseButton.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Counts each delegate call separately, so a test can tell that a tap reached one and not the
// other.
struct PreviewTaps : KWForumCreateImagePreviewDelegate {
  int taps = 0, deletes = 0;
  void forumCreateImagePreviewDidTap(KWForumCreateImagePreview&) override { ++taps; }
  void forumCreateImagePreviewDidTapDelete(KWForumCreateImagePreview&) override { ++deletes; }
};
// Overrides nothing, which leaves the empty default bodies of the delegate in use.
struct DeafPreviewDelegate : KWForumCreateImagePreviewDelegate {};

// Each picture has its own shade, as red grows by 40 per index. The 8 by 8 size has no bearing on
// the expected frames, which come from the strip's bounds.
std::vector<std::shared_ptr<platform::ui::Image>> pictures(int n) {
  std::vector<std::shared_ptr<platform::ui::Image>> list;
  for (int i = 0; i < n; ++i)
    list.push_back(platform::ui::Image::solid(platform::ui::Color::rgb255(40 * i, 90, 160), {8, 8}));
  return list;
}

class KWForumCreatePreviewsTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The environment needs the temporary folder, so the base SetUp has to run first. TearDown
    // goes the other way round: window, environment, then base.
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  }
  void TearDown() override {
    window_.reset();
    ui_.reset();
    PlatformTest::TearDown();
  }
  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(KWForumCreatePreviewsTest, TheStripShowsThreeThumbnailsInItsMosaicAndAVeilForTheRest) {
  auto taps = std::make_shared<PreviewTaps>();
  // This strip is never put in a window; setting its frame and calling layoutIfNeeded is enough
  // for the mosaic.
  auto strip = KWForumCreateImagePreview::initWithDelegate(taps);
  strip->setFrame({{0, 0}, {300, 150}});
  strip->setPreviewImages(pictures(5), 5, false);
  strip->layoutIfNeeded();
  ASSERT_EQ(strip->imageViews().size(), 3u);
  // The width is 300 * 2 / 3 = 200 and the height is 150 less a gap of 3 above and below.
  EXPECT_EQ(strip->imageViews()[0]->frame(), (Rect{{3, 3}, {200, 144}}));
  EXPECT_EQ(strip->imageViews()[1]->frame(),
            (Rect{{206, 3}, {91, 70.5}}));  // ends 1.5 above the first's middle
  // 76.5 is the second's end at 73.5 plus the gap, and 76.5 + 70.5 reaches 147, level with the
  // first.
  EXPECT_EQ(strip->imageViews()[2]->frame(), (Rect{{206, 76.5}, {91, 70.5}}));
  ASSERT_TRUE(strip->overlayView());
  // The veil has to be a child of the third thumbnail, not of the strip, to cover just that
  // picture.
  EXPECT_EQ(strip->overlayView()->superview(), strip->imageViews()[2].get());
  EXPECT_EQ(strip->overlayView()->moreCountLbl()->text(), "+2");
  EXPECT_TRUE(strip->deleteBtn()->isHidden());
  EXPECT_FALSE(strip->editContainer()->isHidden());
  EXPECT_EQ(strip->editContainer()->frame().origin, (platform::ui::Point{0, 0}));

  // Down to two: the veil goes; the lower right stays empty.
  strip->setPreviewImages(pictures(2), 2, false);
  strip->layoutIfNeeded();
  EXPECT_FALSE(strip->overlayView());
  ASSERT_EQ(strip->imageViews().size(), 2u);
  // With two images the second keeps the size it had among three instead of growing to the full
  // height.
  EXPECT_EQ(strip->imageViews()[1]->frame(), (Rect{{206, 3}, {91, 70.5}}));
  // A total above three with fewer thumbnails leaves the veil out.
  strip->setPreviewImages(pictures(2), 6, false);
  EXPECT_FALSE(strip->overlayView());
}

TEST_F(KWForumCreatePreviewsTest, TheDeleteButtonAndTheStripReachTheirOwnDelegateCalls) {
  auto taps = std::make_shared<PreviewTaps>();
  auto strip = KWForumCreateImagePreview::initWithDelegate(taps);
  strip->setFrame({{20, 100}, {300, 150}});
  // Taps are sent through the window, so this strip has to be inside one.
  window_->addSubview(strip);
  strip->setPreviewImages(pictures(1), 1, true);
  strip->setDeleteCornerRadius(2.5);
  window_->layoutIfNeeded();
  EXPECT_EQ(strip->imageViews()[0]->frame(), (Rect{{3, 3}, {294, 144}}));
  // The frame is in the strip's own coordinates: 300 - 20 = 280, whatever the strip's place in the
  // window.
  EXPECT_EQ(strip->deleteBtn()->frame(), (Rect{{280, 0}, {20, 20}}));
  EXPECT_EQ(strip->deleteBtn()->deleteCornerRadius(), 2.5);
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tap(*strip->deleteBtn()));
  runUntilIdle();
  EXPECT_EQ(taps->deletes, 1);
  // A tap on the button must not also trigger the strip's own recognizer.
  EXPECT_EQ(taps->taps, 0);
  // This point is in window coordinates. Less the strip's origin of (20, 100) it is (150, 100), on
  // the thumbnail and well away from the delete button.
  driver.tap({170, 200});
  runUntilIdle();
  EXPECT_EQ(taps->taps, 1);
  EXPECT_EQ(taps->deletes, 1);
  // A delegate that answers neither: taps do nothing.
  auto deaf = std::make_shared<DeafPreviewDelegate>();
  auto quiet = KWForumCreateImagePreview::initWithDelegate(deaf);
  // The handlers are called directly, so no window or input driver is needed.
  quiet->tappedSelf();
  quiet->tappedDelete();
  strip->setHideEdit(true);
  EXPECT_TRUE(strip->editContainer()->isHidden());
}

TEST_F(KWForumCreatePreviewsTest, TheVideoBoxShowsItsPlaySignWhileNotPlaying) {
  const auto file = platform::appPaths().caches() / "trimmed.mp4";
  // The folder may not exist yet, and the file is written into it next.
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(platform::writeFileAtomically(file, devserver::ForumVideoFiles::mp4()).ok());
  auto box = KWForumCreateVideoPreview::initWithFrame({{0, 100}, {300, 200}});
  window_->addSubview(box);
  window_->layoutIfNeeded();
  // A margin of 3 on each side turns 300 by 200 into 294 by 194.
  EXPECT_EQ(box->videoPlayer()->frame(), (Rect{{3, 3}, {294, 194}}));
  EXPECT_EQ(box->playOverlay()->frame().center(), box->videoPlayer()->frame().center());
  KWVideoTrimResult trimmed;
  trimmed.videoURL = platform::URL::parse("file://" + file.string());
  trimmed.video = platform::media::VideoAsset::assetWithURL(trimmed.videoURL->absoluteString());
  ASSERT_TRUE(trimmed.video);
  // The kept range is one second long, from 2 to 3, so the run to its end below stays short.
  trimmed.startTime = 2;
  trimmed.endTime = 3;
  box->updateWithVideoTrimResult(trimmed);
  EXPECT_FALSE(box->playOverlay()->isHidden());
  auto& player = *box->videoPlayer()->player();
  // The position is read after a first frame has been shown, which proves that the file was opened
  // and decoded.
  ASSERT_TRUE(runUntil([&] { return player.framesShown() > 0; }));
  EXPECT_NEAR(player.currentTime(), 2, 0.1);  // starts at the kept range

  platform::ui::InputDriver driver(window_);
  // Each tap on the player toggles playback, and the sign must always be the opposite of
  // isPlaying.
  ASSERT_TRUE(driver.tap(*box->videoPlayer()));
  runUntilIdle();
  EXPECT_TRUE(box->videoPlayer()->isPlaying());
  EXPECT_TRUE(box->playOverlay()->isHidden());
  ASSERT_TRUE(driver.tap(*box->videoPlayer()));
  runUntilIdle();
  EXPECT_FALSE(box->videoPlayer()->isPlaying());
  EXPECT_FALSE(box->playOverlay()->isHidden());

  // Played to the end of the range: the sign shows again.
  ASSERT_TRUE(driver.tap(*box->videoPlayer()));
  // Both conditions are awaited together: the sign is back and the player has stopped.
  ASSERT_TRUE(runUntil([&] {
    if (!box->playOverlay()->isHidden() && !box->videoPlayer()->isPlaying()) return true;
    // Time moves on by 50 ms when no task is pending, so work already queued runs before the clock
    // advances.
    if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(50));
    return false;
  }));
  // The bound holds whether the player rests at the end of the range or goes back to its start; it
  // rules out a position before the kept range.
  EXPECT_GE(player.currentTime(), 2);
}

}  // namespace
}  // namespace tolvan
