// The UI stack's media operations: the picker closes on its first value and
// sends it, a cancelled picker completes empty, the camera stand-in (none:
// the cancel error; a photo; a cancel), the review screen's Done, and the
// image editor (Save sends the picture, back the cancel error).
#include <gtest/gtest.h>

#include <chrono>

#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/editor/KWImageEditorViewController.h"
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

// Each test runs against one shared photo library holding three small pictures and an assets
// manager installed in the hub, then drives the real screens through taps. The library and the
// capture device are process-wide, so whatever SetUp or a test changes on them has to be undone in
// TearDown, or it leaks into the next test.
class KWUIStackMediaTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    auto& lib = platform::photos::PhotoLibrary::shared();
    // Access is granted before the assets manager is made further down, so the manager meets an
    // authorized library from its start.
    lib.setAuthorizationStatus(platform::photos::PhotoAuthorizationStatus::Authorized);
    std::filesystem::create_directories(lib.folder());
    const auto png =
        platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::red(), {30, 20}));
    // Converted to the file clock because last_write_time takes that clock's time points, not the
    // system clock's.
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    for (int i = 0; i < 3; ++i) {
      const auto path = lib.folder() / ("p" + std::to_string(i) + ".png");
      (void)platform::writeFileAtomically(path, *png);
      // The files are written within moments of each other, so their times are set apart by hand:
      // p0 at now, p1 one minute older, p2 two minutes older. Any ordering by date is then fixed
      // instead of depending on the speed of the disk.
      std::filesystem::last_write_time(path, now - std::chrono::minutes(i));
    }
    // The pictures went straight into the folder, past the library's own interface, so it is told
    // once all of them and their times are in place.
    lib.libraryDidChange();
    assets = KWManager::make<KWAssetsManagerV2>(*hub);
    KWTestHub::install(*hub, &KWClientStream::managerAssetsV2, assets);
    resetIn(KWSessionTypeNone);
    driver = std::make_unique<platform::ui::InputDriver>(window);
  }
  // Undoes SetUp from the outside in: the driver goes while the window it was built on still
  // stands, the hub lets go of the assets manager before the fixture does, and the base class
  // tears down last because the hub belongs to it.
  void TearDown() override {
    // Set by the camera test only, but cleared for all, so a test that stops at a failed ASSERT
    // leaves no camera behind.
    platform::media::CaptureDevice::shared().setFrameSource(nullptr);
    driver.reset();
    KWTestHub::install(*hub, &KWClientStream::managerAssetsV2, std::shared_ptr<KWAssetsManagerV2>());
    assets.reset();
    platform::photos::PhotoLibrary::shared().setAuthorizationStatus(
        platform::photos::PhotoAuthorizationStatus::NotDetermined);
    UIManagerTest::TearDown();
  }
  // Finds the picker as the root of the front-most presented navigation controller. Null means
  // that something else, or nothing, is in front, which the tests also use as proof that the
  // picker has closed. The pointer is not owned and should be asked for again after each step that
  // may close the screen.
  KWForumImagePickerController* picker() {
    auto* nav =
        dynamic_cast<platform::ui::NavigationController*>(ui->uiStack()->frontMostPresentedViewController());
    return nav && !nav->viewControllers().empty()
               ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get())
               : nullptr;
  }
  // Waits until the picker is up and its grid is filled. ASSERT macros compile only in a function
  // returning void, so this cannot hand the picker back and callers look it up again.
  void waitForGrid() {
    // The picker is looked up on each pass, since at first it may not be presented, or may have no
    // grid or data source yet. The expected count of 4 is the three pictures plus one cell that is
    // not a picture.
    ASSERT_TRUE(runUntil([&] {
      settle();
      auto* p = picker();
      return p && p->collectionView() && p->collectionView()->dataSource() &&
             p->collectionView()->numberOfItems(0) == 4;
    }));
  }

  // Held here as well as in the hub, so the manager lives until both references are dropped.
  std::shared_ptr<KWAssetsManagerV2> assets;
  std::unique_ptr<platform::ui::InputDriver> driver;
};

TEST_F(KWUIStackMediaTest, ThePickerClosesOnItsFirstValueAndSendsItThenCompletes) {
  KWCameraImageSelectOpts opts;
  opts.limit = 9;
  std::vector<Items> values;
  bool completed = false;
  auto run = ui->presentImageSelectAndSelectImagesWithOpts(opts).subscribe(
      [&](const Items& v) { values.push_back(v); }, {}, [&] { completed = true; });
  waitForGrid();
  // Item 2 is p1.png because one cell that is not a picture comes first: 0 is that cell, 1 to 3
  // are the pictures. p1 is the middle one of the three, so the index holds whether the grid runs
  // from newest to oldest or the other way.
  auto* cell = picker()->collectionView()->cellForItem(platform::ui::IndexPath::forItem(2, 0));
  ASSERT_TRUE(cell && driver->tap(*cell));
  settle();
  // Tapping the cell only selects it; Done is what makes the picker send its choice.
  ASSERT_TRUE(driver->tap(picker()->navBar().done()));
  // Completion is polled for instead of being expected after one settle. Once it has come no
  // further value can follow, so the count checked below is final.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return completed;
  }));
  ASSERT_EQ(values.size(), 1u);
  ASSERT_EQ(values[0].size(), 1u);
  EXPECT_EQ(values[0][0].assetIdentifier(),
            platform::photos::PhotoLibrary::shared().identifierForFile("p1.png"));
  // The operation has to close the picker itself, as nothing in the test dismisses it.
  EXPECT_FALSE(picker());
}

TEST_F(KWUIStackMediaTest, ACancelledPickerCompletesWithNoValue) {
  std::vector<Items> values;
  bool completed = false;
  auto run = ui->presentImageSelectAndSelectImagesWithOpts({}).subscribe(
      [&](const Items& v) { values.push_back(v); }, {}, [&] { completed = true; });
  waitForGrid();
  // Cancel is tapped with the grid already loaded and nothing selected, so an empty result comes
  // from the cancel and not from a picker that was still loading.
  ASSERT_TRUE(driver->tap(picker()->navBar().cancel()));
  settle();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(picker());
}

TEST_F(KWUIStackMediaTest, TheCameraTakesThePictureItSeesAndACancelIsTheCancelError) {
  std::optional<platform::Error> error;
  std::vector<std::vector<ImagePtr>> photos;
  // There is no settle between subscribing and the check below, so the error has to arrive during
  // the subscribe call itself.
  auto none = ui->presentCameraAndTakeImage().subscribe([&](const auto& v) { photos.push_back(v); },
                                                        [&](const platform::Error& e) { error = e; });
  ASSERT_TRUE(error);  // no camera: at once
  // Compared by domain and code, the pair by which callers recognise a cancel.
  EXPECT_TRUE(
      error->is(KWErrorUtility::userCancelledError().domain(), KWErrorUtility::userCancelledError().code()));

  // From here the device has a camera. The 40 by 30 frame differs in size from the library's 30 by
  // 20 pictures, so the width checked below shows that the photo came from this source.
  platform::media::CaptureDevice::shared().setFrameSource([] {
    return platform::ui::Image::solid(platform::ui::Color::green(), {40, 30});
  });
  // Cleared so that the error asserted after the cancel cannot be the one left over from the
  // missing camera.
  error.reset();
  auto take = ui->presentCameraAndTakeImage().subscribe([&](const auto& v) { photos.push_back(v); },
                                                        [&](const platform::Error& e) { error = e; });
  settle();
  ASSERT_TRUE(driver->tapAccessibilityId(platform::media::CameraCaptureViewController::kShutterButtonID));
  settle();
  ASSERT_EQ(photos.size(), 1u);
  ASSERT_EQ(photos[0].size(), 1u);
  EXPECT_EQ(photos[0][0]->size().width, 40);
  // The camera screen must be gone before the next run, or the cancel tap could land on the old
  // one.
  EXPECT_FALSE(dynamic_cast<platform::media::CameraCaptureViewController*>(
      ui->uiStack()->frontMostPresentedViewController()));

  // Reports into the same list as the earlier runs, so a size still at 1 afterwards proves that
  // the cancel sent no photo.
  auto cancel = ui->presentCameraAndTakeImage().subscribe([&](const auto& v) { photos.push_back(v); },
                                                          [&](const platform::Error& e) { error = e; });
  settle();
  ASSERT_TRUE(driver->tapAccessibilityId(platform::media::CameraCaptureViewController::kCancelButtonID));
  settle();
  ASSERT_TRUE(error);
  EXPECT_EQ(photos.size(), 1u);
}

TEST_F(KWUIStackMediaTest, TheReviewListIsPushedAndDoneGivesTheFinalList) {
  Items items{KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::red(), {20, 10})),
              KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::blue(), {20, 10}))};
  std::vector<Items> values;
  auto run = ui->navigateToImagePreviewListWithImageOrAssets(items, 9).subscribe(
      [&](const Items& v) { values.push_back(v); });
  settle();
  // The review screen is pushed, not presented, so it is looked for on top of the navigation stack
  // and not as the front-most presented controller.
  auto* review = dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController());
  ASSERT_TRUE(review);
  // A fresh element belongs to no row of the list, so the delete must leave both pictures in
  // place; the final count of 2 confirms it.
  review->elementDidTapDeleteImage(*std::make_shared<KWForumEditImagesElement>());  // not a row: nothing
  ASSERT_TRUE(driver->tap(*review->navBar().rightBtn()));
  settle();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].size(), 2u);
  // Done must pop the screen as well as send the list.
  EXPECT_FALSE(dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController()));
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// The editor operation: the app's editor over the front-most screen; Save
// sends the edited picture and closes it, the back button is the cancel error.
TEST_F(KWUIStackMediaTest, TheEditorSendsTheSavedPictureOrTheCancel) {
  auto picture = platform::ui::Image::solid(platform::ui::Color::green(), {60, 40});
  std::vector<ImagePtr> edited;
  std::optional<platform::Error> error;
  auto run = ui->navigateToImageEditorWithImage(picture).subscribe(
      [&](const ImagePtr& i) { edited.push_back(i); }, [&](const platform::Error& e) { error = e; });
  settle();
  auto* editor =
      dynamic_cast<KWImageEditorViewController*>(ui->uiStack()->frontMostPresentedViewController());
  ASSERT_TRUE(editor);
  // Read before Save, because saving closes the editor and the pointer must not be used after
  // that. The result is compared with the editor's own full extent, not with the 60 by 40 passed
  // in, so the test does not assume that the two are equal.
  const auto fullSize = editor->editManager()->fullImage().extent().size;
  ASSERT_TRUE(driver->tapText("Save"));
  settle();
  ASSERT_EQ(edited.size(), 1u);
  ASSERT_TRUE(edited[0]);
  EXPECT_EQ(edited[0]->size(), fullSize);
  EXPECT_FALSE(dynamic_cast<KWImageEditorViewController*>(ui->uiStack()->frontMostPresentedViewController()));

  // A second, separate run on the same picture. The error has not been set so far, so one that
  // shows up below belongs to this run.
  auto cancel = ui->navigateToImageEditorWithImage(picture).subscribe(
      [&](const ImagePtr& i) { edited.push_back(i); }, [&](const platform::Error& e) { error = e; });
  settle();
  // Looked up anew, since the earlier pointer refers to the editor that Save closed.
  editor = dynamic_cast<KWImageEditorViewController*>(ui->uiStack()->frontMostPresentedViewController());
  ASSERT_TRUE(editor);
  ASSERT_TRUE(driver->tap(static_cast<platform::ui::View&>(*editor->navBar()->backBtn())));
  settle();
  ASSERT_TRUE(error);
  EXPECT_TRUE(
      error->is(KWErrorUtility::userCancelledError().domain(), KWErrorUtility::userCancelledError().code()));
  // Still the single picture from the Save run: going back sends no value before its error.
  EXPECT_EQ(edited.size(), 1u);
}

}  // namespace
}  // namespace tolvan
