// The picker and the image review list (the forum's screens, behind the
// media routes its module registers) with media's own camera and crop
// routes beside them, as the app puts them together: the picker closes on
// its first value and sends it, a single pick with a crop size goes through
// the crop-to-size screen (the camera's photo too), a cancelled picker
// completes empty, and the review screen's Done, Back and in-step lists.
#include <gtest/gtest.h>

#include <chrono>

#include "forum/module/KWForumPickerFlows.h"
#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerController.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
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

// Drives the screens with taps through the routes and reads the results from the subscriptions.
// The picker is a presented navigation stack, while the review list is pushed on the navigation
// controller in front, so the two are looked up in different ways.
class KWImagePickerFlowsTest : public testing::KWMediaFlowsFixture {
 protected:
  void addRoutes() override { kwAddForumPickerRoutes(ui->routes(), hub); }
  // Looks the picker up anew on each call. It gives null when nothing is presented, when the
  // presented controller is not a navigation stack or when its first screen is another one, so a
  // null result after a flow serves as the check that the picker has closed.
  KWForumImagePickerController* picker() {
    auto* nav =
        dynamic_cast<platform::ui::NavigationController*>(ui->uiStack()->frontMostPresentedViewController());
    return nav && !nav->viewControllers().empty()
               ? dynamic_cast<KWForumImagePickerController*>(nav->viewControllers().front().get())
               : nullptr;
  }
  // The grid fills asynchronously, so the wait goes on until it reports four items: the camera at
  // item 0 and the pictures after it. Tapping earlier could find no cell.
  void waitForGrid() {
    ASSERT_TRUE(runUntil([&] {
      settle();
      auto* p = picker();
      return p && p->collectionView() && p->collectionView()->dataSource() &&
             p->collectionView()->numberOfItems(0) == 4;
    }));
  }

  // Needs waitForGrid first, since it uses the picker and its collection view without checking
  // them. It settles afterwards so that the selection has taken effect before the next tap.
  void tapCell(int64_t item) {
    auto* cell = picker()->collectionView()->cellForItem(platform::ui::IndexPath::forItem(item, 0));
    ASSERT_TRUE(cell && driver->tap(*cell));
    settle();
  }
};

TEST_F(KWImagePickerFlowsTest, ThePickerClosesOnItsFirstValueAndSendsItThenCompletes) {
  KWCameraImageSelectOpts opts;
  opts.limit = 9;
  std::vector<Items> values;
  bool completed = false;
  auto run = ui->navigate(kKWImagePickerRoute, {.opts = opts})
                 .subscribe([&](const Items& v) { values.push_back(v); }, {}, [&] { completed = true; });
  waitForGrid();
  // Item 2 is the picture p1.png, as the identifier compared below shows. The cell only selects
  // it; the value is sent by the Done button.
  auto* cell = picker()->collectionView()->cellForItem(platform::ui::IndexPath::forItem(2, 0));
  ASSERT_TRUE(cell && driver->tap(*cell));
  settle();
  ASSERT_TRUE(driver->tap(picker()->navBar().done()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return completed;
  }));
  ASSERT_EQ(values.size(), 1u);
  ASSERT_EQ(values[0].size(), 1u);
  EXPECT_EQ(values[0][0].assetIdentifier(),
            platform::photos::PhotoLibrary::shared().identifierForFile("p1.png"));
  EXPECT_FALSE(picker());
}

TEST_F(KWImagePickerFlowsTest, ACancelledPickerCompletesWithNoValue) {
  std::vector<Items> values;
  bool completed = false;
  auto run = ui->navigate(kKWImagePickerRoute, {.opts = {}})
                 .subscribe([&](const Items& v) { values.push_back(v); }, {}, [&] { completed = true; });
  waitForGrid();
  ASSERT_TRUE(driver->tap(picker()->navBar().cancel()));
  settle();
  // Cancelling the picker is an ordinary end: completion without a value and without an error. The
  // review route further down reports Back as a cancel error instead.
  EXPECT_TRUE(completed);
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(picker());
}

TEST_F(KWImagePickerFlowsTest, TheReviewListIsPushedAndDoneGivesTheFinalList) {
  Items items{KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::red(), {20, 10})),
              KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::blue(), {20, 10}))};
  std::vector<Items> values;
  auto run =
      ui->navigate(kKWImageReviewRoute, {.imageOrAssets = items, .limit = 9}).subscribe([&](const Items& v) {
        values.push_back(v);
      });
  settle();
  auto* review = dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController());
  ASSERT_TRUE(review);
  // An element that belongs to no row is handed in directly. The list must stay as it is, which
  // the two pictures delivered by Done confirm.
  review->elementDidTapDeleteImage(*std::make_shared<KWForumEditImagesElement>());  // not a row: nothing
  ASSERT_TRUE(driver->tap(*review->navBar().rightBtn()));
  settle();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].size(), 2u);
  EXPECT_FALSE(dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController()));

  // The second run adds to the same values vector, so a size that is still 1 at the end means Back
  // delivered no list.
  std::optional<platform::Error> error;
  auto back = ui->navigate(kKWImageReviewRoute, {.imageOrAssets = items, .limit = 9})
                  .subscribe([&](const Items& v) { values.push_back(v); },
                             [&](const platform::Error& e) { error = e; });
  settle();
  review = dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController());
  ASSERT_TRUE(review);
  ASSERT_TRUE(driver->tap(static_cast<platform::ui::View&>(*review->navBar().backBtn())));
  settle();
  EXPECT_TRUE(isCancel(error));
  EXPECT_EQ(values.size(), 1u);
  EXPECT_FALSE(dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController()));
}

TEST_F(KWImagePickerFlowsTest, TheReviewInStepSendsEveryListAndEndsWhenLeftWithBack) {
  Items items{KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::red(), {20, 10})),
              KWImageOrAsset::withImage(platform::ui::Image::solid(platform::ui::Color::blue(), {20, 10}))};
  std::vector<Items> values;
  bool completed = false;
  std::optional<platform::Error> error;
  auto run = ui->navigate(kKWImageReviewUpdatesRoute, {.imageOrAssets = items, .limit = 9})
                 .subscribe([&](const Items& v) { values.push_back(v); },
                            [&](const platform::Error& e) { error = e; }, [&] { completed = true; });
  settle();
  auto* review = dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController());
  ASSERT_TRUE(review);
  EXPECT_FALSE(review->navBar().hasRightBtn()) << "no Done: every change counts";
  // The first picture removed with its row's button.
  platform::ui::View* remove = nullptr;
  // The row's button exists only once the list has laid out its cells, so the search is repeated
  // until it turns up. The assignment inside the condition keeps the view that was found for the
  // tap below.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return (remove = driver->findByAccessibilityId("KWForumEditImagesElementCell.remove")) != nullptr;
  }));
  ASSERT_TRUE(driver->tap(*remove));
  settle();
  ASSERT_EQ(values.size(), 1u);
  ASSERT_EQ(values[0].size(), 1u);
  // The pointer of the second picture is compared, so it was the first row that went, and the
  // remaining item still holds its original image object.
  EXPECT_EQ(values[0][0].image(), items[1].image());
  // Back: the list stands as it was left, and the flow ends without an error.
  ASSERT_TRUE(driver->tap(static_cast<platform::ui::View&>(*review->navBar().backBtn())));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return completed;
  }));
  // Leaving with Back completes this flow, where the plain review route ends in a cancel error.
  // The value count stays at 1 because Back does not send the list again.
  EXPECT_FALSE(error);
  EXPECT_EQ(values.size(), 1u);
  EXPECT_FALSE(dynamic_cast<KWForumEditImagesViewController*>(
      ui->frontMostNavigationController()->topViewController()));
}

TEST_F(KWImagePickerFlowsTest, APickCropsOnlyASinglePickWithACropSize) {
  // One picture at most together with a crop size is the combination that leads to the crop
  // screen. The later run with a limit of 2 keeps the crop size and changes nothing else.
  KWCameraImageSelectOpts single;
  single.limit = 1;
  single.cropSize = platform::ui::Size{175, 175};
  // One record for each run, so that results do not mix. The callbacks hold a reference to it, so
  // it has to be declared before the subscription it serves and is then destroyed after it.
  struct Outcome {
    std::vector<Items> values;
    std::optional<platform::Error> error;
    bool completed = false;
  };
  auto pick = [&](const KWCameraImageSelectOpts& opts, Outcome& out) {
    return ui->navigate(kKWImagePickerRoute, {.opts = opts})
        .subscribe([&out](const Items& v) { out.values.push_back(v); },
                   [&out](const platform::Error& e) { out.error = e; }, [&out] { out.completed = true; });
  };

  Outcome cancelled;
  auto a = pick(single, cancelled);
  waitForGrid();
  ASSERT_TRUE(driver->tap(picker()->navBar().cancel()));
  settle();
  EXPECT_TRUE(cancelled.completed);
  EXPECT_TRUE(cancelled.values.empty());
  // An empty picker result ends the whole flow, so the crop step is not reached.
  EXPECT_FALSE(cropScreen());

  Outcome done;
  auto b = pick(single, done);
  waitForGrid();
  tapCell(1);
  ASSERT_TRUE(driver->tap(picker()->navBar().done()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return cropScreen() != nullptr;
  }));
  // The picture behind item 1 is 30 by 20 and reaches the crop screen at its own size, not at the
  // requested crop size.
  EXPECT_EQ(cropScreen()->image()->size(), (platform::ui::Size{30, 20}));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return done.completed;
  }));
  ASSERT_EQ(done.values.size(), 1u);
  ASSERT_EQ(done.values[0].size(), 1u);
  // The crop yields a new image, so the item holds that image and no longer refers to the library
  // asset that was picked.
  EXPECT_TRUE(done.values[0][0].image());
  EXPECT_FALSE(done.values[0][0].assetIdentifier());

  Outcome cropCancelled;
  auto c = pick(single, cropCancelled);
  waitForGrid();
  tapCell(1);
  ASSERT_TRUE(driver->tap(picker()->navBar().done()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return cropScreen() != nullptr;
  }));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kCancelButtonID));
  settle();
  // Cancelling at the crop step is a cancel error, unlike cancelling the picker itself, and the
  // picked picture is not delivered uncropped.
  EXPECT_TRUE(isCancel(cropCancelled.error));
  EXPECT_TRUE(cropCancelled.values.empty());

  KWCameraImageSelectOpts two = single;
  two.limit = 2;
  Outcome uncropped;
  auto d = pick(two, uncropped);
  waitForGrid();
  tapCell(1);
  tapCell(2);
  ASSERT_TRUE(driver->tap(picker()->navBar().done()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return uncropped.completed;
  }));
  EXPECT_FALSE(cropScreen());
  ASSERT_EQ(uncropped.values.size(), 1u);
  ASSERT_EQ(uncropped.values[0].size(), 2u);
  // Without the crop step the picks are still library assets, not images.
  EXPECT_TRUE(uncropped.values[0][0].assetIdentifier());

  // Set before the camera opens so that the shutter has a frame to take. The frame is 60 by 20 and
  // marked as turned left, which swaps the sides when it is shown upright: the crop screen has to
  // get a 20 by 60 image with orientation Up.
  platform::media::CaptureDevice::shared().setFrameSource([] {
    return platform::ui::Image::solid(platform::ui::Color::green(), {60, 20})
        ->withOrientation(platform::ui::ImageOrientation::Left);
  });
  Outcome camera;
  auto e = pick(single, camera);
  waitForGrid();
  tapCell(0);
  // No Done is tapped in this run: the photo goes straight from the shutter to the crop screen.
  ASSERT_TRUE(driver->tapAccessibilityId(platform::media::CameraCaptureViewController::kShutterButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return cropScreen() != nullptr;
  }));
  EXPECT_EQ(cropScreen()->image()->orientation(), platform::ui::ImageOrientation::Up);
  EXPECT_EQ(cropScreen()->image()->size(), (platform::ui::Size{20, 60}));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditFooterView::kConfirmButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return camera.completed;
  }));
  ASSERT_EQ(camera.values.size(), 1u);
  // Checked after all five runs, so neither the cancelled flows nor the completed ones may leave a
  // proxy delegate behind.
  EXPECT_EQ(ui->proxyDelegateCount(), 0u);
}

}  // namespace
}  // namespace tolvan
