// The media flows (their routes): the camera stand-in (none: the cancel
// error; a photo; a cancel), the crop to a size, the image editor (one
// answer, popped either way) and the full-screen picture; no flow leaves its
// adapter behind. The picker and the review list, the forum's screens, are
// tested with these routes in tests/hubs/KWImagePickerFlows_test.
#include <gtest/gtest.h>

#include <chrono>

#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "media/KWImageManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/editor/KWImageEditFooterView.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/editor/KWImageEditorViewController.h"
#include "media/module/KWMediaFlows.h"
#include "media/module/KWMediaFlowsTestFixture.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/viewer/KWSingleImagePresentViewController.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/media/CameraCaptureViewController.h"
#include "platform/media/CaptureDevice.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWUIStack.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

using Items = std::vector<KWImageOrAsset>;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

class KWMediaFlowsTest : public testing::KWMediaFlowsFixture {
 protected:
};

TEST_F(KWMediaFlowsTest, TheCameraTakesThePictureItSeesAndACancelIsTheCancelError) {
  std::optional<platform::Error> error;
  std::vector<std::vector<ImagePtr>> photos;
  auto none = ui->navigate(kKWCameraRoute)
                  .subscribe([&](const auto& v) { photos.push_back(v); },
                             [&](const platform::Error& e) { error = e; });
  ASSERT_TRUE(error);  // no camera: at once
  EXPECT_TRUE(
      error->is(KWErrorUtility::userCancelledError().domain(), KWErrorUtility::userCancelledError().code()));

  platform::media::CaptureDevice::shared().setFrameSource([] {
    return platform::ui::Image::solid(platform::ui::Color::green(), {40, 30});
  });
  error.reset();
  auto take = ui->navigate(kKWCameraRoute)
                  .subscribe([&](const auto& v) { photos.push_back(v); },
                             [&](const platform::Error& e) { error = e; });
  settle();
  ASSERT_TRUE(driver->tapAccessibilityId(platform::media::CameraCaptureViewController::kShutterButtonID));
  settle();
  ASSERT_EQ(photos.size(), 1u);
  ASSERT_EQ(photos[0].size(), 1u);
  EXPECT_EQ(photos[0][0]->size().width, 40);
  EXPECT_FALSE(dynamic_cast<platform::media::CameraCaptureViewController*>(
      ui->uiStack()->frontMostPresentedViewController()));

  // Refused, the camera's screen says so and takes nothing; its cancel still answers.
  platform::media::CaptureDevice::shared().setAuthorizationStatus(
      platform::media::CaptureAuthorizationStatus::Denied);
  auto cancel = ui->navigate(kKWCameraRoute)
                    .subscribe([&](const auto& v) { photos.push_back(v); },
                               [&](const platform::Error& e) { error = e; });
  settle();
  EXPECT_TRUE(driver->findByText("No Access to the Camera"));
  EXPECT_FALSE(driver->tapAccessibilityId(platform::media::CameraCaptureViewController::kShutterButtonID));
  EXPECT_EQ(ui->proxyDelegateCount(), 1u);
  ASSERT_TRUE(driver->tapAccessibilityId(platform::media::CameraCaptureViewController::kCancelButtonID));
  settle();
  EXPECT_TRUE(isCancel(error));
  EXPECT_EQ(photos.size(), 1u);
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// The editor operation: pushed on the front-most navigation controller;
// Save sends the edited picture and pops it, back is the cancel error; an
// editor that reports twice (a cancel while its save is drawn) answers once.
TEST_F(KWMediaFlowsTest, TheEditorSendsTheSavedPictureOrTheCancelOnceAndIsPopped) {
  auto picture = platform::ui::Image::solid(platform::ui::Color::green(), {60, 40});
  auto* nav = ui->frontMostNavigationController();
  ASSERT_TRUE(nav);
  const auto depth = nav->viewControllers().size();
  std::vector<ImagePtr> edited;
  std::optional<platform::Error> error;
  auto run = ui->navigate(kKWImageEditorRoute, {.image = picture})
                 .subscribe([&](const ImagePtr& i) { edited.push_back(i); },
                            [&](const platform::Error& e) { error = e; });
  settle();
  auto* editor = dynamic_cast<KWImageEditorViewController*>(nav->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(ui->proxyDelegateCount(), 1u);
  const auto fullSize = editor->editManager()->fullImage().extent().size;
  ASSERT_TRUE(driver->tapText("Save"));
  settle();
  ASSERT_EQ(edited.size(), 1u);
  ASSERT_TRUE(edited[0]);
  EXPECT_EQ(edited[0]->size(), fullSize);
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);

  auto cancel = ui->navigate(kKWImageEditorRoute, {.image = picture})
                    .subscribe([&](const ImagePtr& i) { edited.push_back(i); },
                               [&](const platform::Error& e) { error = e; });
  settle();
  editor = dynamic_cast<KWImageEditorViewController*>(nav->topViewController());
  ASSERT_TRUE(editor);
  ASSERT_TRUE(driver->tap(static_cast<platform::ui::View&>(*editor->navBar()->backBtn())));
  settle();
  EXPECT_TRUE(isCancel(error));
  EXPECT_EQ(edited.size(), 1u);
  EXPECT_EQ(nav->viewControllers().size(), depth);

  error.reset();
  int answers = 0;
  auto twice =
      ui->navigate(kKWImageEditorRoute, {.image = picture})
          .subscribe([&](const ImagePtr&) { ++answers; }, [&](const platform::Error&) { ++answers; });
  settle();
  auto held = std::static_pointer_cast<KWImageEditorViewController>(nav->topViewController()->shared());
  held->didTapSave();
  held->didTapCancel();
  settle();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);
}

// The crop to a size: the crop screen gets the picture redrawn upright and
// the target size; OK sends the cut, cancel is the cancel error; a
// subscriber that lets go takes the adapter with it.
TEST_F(KWMediaFlowsTest, TheCropToASizeFramesTheUprightPictureAndSendsTheCutOrTheCancel) {
  auto sideways = platform::ui::Image::solid(platform::ui::Color::blue(), {80, 40})
                      ->withOrientation(platform::ui::ImageOrientation::Right);
  std::vector<ImagePtr> cut;
  std::optional<platform::Error> error;
  bool completed = false;
  auto run = ui->navigate(kKWImageCropRoute, {.image = sideways, .cropSize = {175, 175}})
                 .subscribe([&](const ImagePtr& i) { cut.push_back(i); },
                            [&](const platform::Error& e) { error = e; }, [&] { completed = true; });
  ASSERT_TRUE(runUntil([&] {
    settle();
    return cropScreen() != nullptr;
  }));
  ASSERT_TRUE(cropScreen()->image());
  EXPECT_EQ(cropScreen()->image()->orientation(), platform::ui::ImageOrientation::Up);
  EXPECT_EQ(cropScreen()->image()->size(), (platform::ui::Size{40, 80}));
  EXPECT_EQ(cropScreen()->targetSize(), (platform::ui::Size{175, 175}));
  EXPECT_EQ(ui->proxyDelegateCount(), 1u);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return completed;
  }));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_TRUE(cut[0]);
  EXPECT_FALSE(cropScreen());
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);

  auto cancel = ui->navigate(kKWImageCropRoute, {.image = sideways, .cropSize = {175, 175}})
                    .subscribe([&](const ImagePtr& i) { cut.push_back(i); },
                               [&](const platform::Error& e) { error = e; });
  ASSERT_TRUE(runUntil([&] {
    settle();
    return cropScreen() != nullptr;
  }));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kCancelButtonID));
  settle();
  EXPECT_TRUE(isCancel(error));
  EXPECT_EQ(cut.size(), 1u);
  EXPECT_FALSE(cropScreen());
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);

  auto dropped = ui->navigate(kKWImageCropRoute, {.image = sideways, .cropSize = {175, 175}})
                     .subscribe([](const ImagePtr&) {});
  ASSERT_TRUE(runUntil([&] {
    settle();
    return cropScreen() != nullptr;
  }));
  EXPECT_EQ(ui->proxyDelegateCount(), 1u);
  dropped.dispose();
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kCancelButtonID));
  settle();
}

// A pick with a crop size crops only a single pick: limit 1 goes through the
// crop screen (a cancel there fails the pick, a cancelled picker never shows
// it), limit 2 sends the picked items as they are; the camera cell's photo
// reaches the crop screen upright.

// The full-screen picture: one value once it has appeared; closed, the
// screen that presented it has its earlier style again.
TEST_F(KWMediaFlowsTest, TheFullScreenPictureGivesThePresenterItsStyleBack) {
  auto* front = ui->uiStack()->frontMostPresentedViewController();
  ASSERT_TRUE(front);
  front->setModalPresentationStyle(platform::ui::ModalPresentationStyle::OverFullScreen);
  int appeared = 0;
  bool completed = false;
  auto run = ui->navigate(kKWImageFullScreenRoute, {.url = "http://127.0.0.1:1/none.png"})
                 .subscribe([&](rx::Unit) { ++appeared; }, {}, [&] { completed = true; });
  settle();
  EXPECT_EQ(appeared, 1);
  EXPECT_TRUE(completed);
  auto* viewer =
      dynamic_cast<KWSingleImagePresentViewController*>(ui->uiStack()->frontMostPresentedViewController());
  ASSERT_TRUE(viewer);
  EXPECT_EQ(front->modalPresentationStyle(), platform::ui::ModalPresentationStyle::OverCurrentContext);
  ASSERT_TRUE(driver->tapAccessibilityId(KWSingleImagePresentViewController::kCloseButtonID));
  settle();
  EXPECT_FALSE(
      dynamic_cast<KWSingleImagePresentViewController*>(ui->uiStack()->frontMostPresentedViewController()));
  EXPECT_EQ(front->modalPresentationStyle(), platform::ui::ModalPresentationStyle::OverFullScreen);
}

}  // namespace
}  // namespace tolvan
