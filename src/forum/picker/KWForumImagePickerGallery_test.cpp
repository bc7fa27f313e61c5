// Pictures of the picker's and the review's screens in light and dark, each
// checked as a person would look at it: the numbered grid with a choice, the
// chat grid with its bar, the album popover, the no-access state, the preview
// and the review screen.
#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "forum/picker/KWForumEditImagesViewController.h"
#include "forum/picker/KWForumImagePickerNavigationBar.h"
#include "forum/picker/KWForumImagePickerTestSupport.h"
#include "media/model/KWAsset.h"
#include "platform/ui/NavigationController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/views/KWPopoverController.h"

namespace tolvan {
namespace {

class KWForumImagePickerGalleryTest : public testing::KWPickerScreenTest {
 protected:
  // Fills the library with four pictures in its root folder, two under Nature and a clip. The
  // write times fix the order: the clip is newest and pic0 to pic5 are one to six minutes older,
  // so the grid comes out the same on each run.
  void library() {
    auto& lib = platform::photos::PhotoLibrary::shared();
    // `last_write_time` takes file clock values, so the test clock's time is converted first.
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    for (size_t i = 0; i < 6; ++i) {
      const auto path =
          lib.folder() / ((i < 4 ? "" : "Nature/") + std::string("pic") + std::to_string(i) + ".png");
      std::filesystem::create_directories(path.parent_path());
      (void)platform::ui::writeImageFile(*testing::galleryPhoto(120, 80 + 20.0 * double(i), int(i)), path,
                                         platform::ui::ImageFormat::PNG);
      std::filesystem::last_write_time(path, now - std::chrono::minutes(i + 1));
    }
    ASSERT_TRUE(devserver::writeDemoVideoMP4(lib.folder() / "clip.mp4", 10, 160, 90));
    std::filesystem::last_write_time(lib.folder() / "clip.mp4", now);
    // Told last, when the files and their times are in place.
    lib.libraryDidChange();
  }
  void waitForThumbnails() {
    // Thumbnails come from the library's queue.
    for (int i = 0; i < 20; ++i) {
      runUntil([] { return false; }, std::chrono::milliseconds(20));
      settle();
    }
  }
  void snap(const std::string& name) {
    // Layout is forced so that the picture shows changes still waiting for a pass.
    window->setNeedsLayout();
    window->layoutIfNeeded();
    testing::writeGalleryPicture(*window, name);
  }
};

TEST_F(KWForumImagePickerGalleryTest, PickerAndReviewScreens) {
  testing::GalleryFonts fonts;
  library();
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Set before the picker opens, as the bar takes its first colours when it is created.
    themes().setCurrentThemeType(theme);
    KWCameraImageSelectOpts plain;
    plain.limit = 9;
    open(plain);
    // Item 2 before item 1, so the picture shows numbers that differ from the grid's order.
    tapItem(2);
    tapItem(1);
    waitForThumbnails();
    snap("picker_grid");
    driver->tap(picker->navBar().titleControl());
    waitForThumbnails();
    snap("picker_albums");
    picker->albumPopover()->dismissViewController(false);
    settle();
    picker->didTapCancel();
    settle();
    // The next `open` needs a root that presents nothing; a picker left open would spoil the
    // pictures that follow.
    ASSERT_FALSE(root->presentedViewController());

    KWCameraImageSelectOpts chat;
    chat.type = 1;
    chat.limit = 9;
    open(chat);
    tapItem(3);
    tapItem(4);
    waitForThumbnails();
    snap("picker_chat");
    picker->didTapPreview();
    waitForThumbnails();
    snap("picker_preview");
    // Cancel goes to the picker itself while the preview is still on top of it.
    picker->didTapCancel();
    settle();

    platform::photos::PhotoLibrary::shared().setAuthorizationStatus(
        platform::photos::PhotoAuthorizationStatus::Denied);
    open(plain);
    snap("picker_no_access");
    picker->didTapCancel();
    settle();
    // Access is given back because the review below lists the library's images and the next theme
    // opens the picker again.
    platform::photos::PhotoLibrary::shared().setAuthorizationStatus(
        platform::photos::PhotoAuthorizationStatus::Authorized);

    auto home = KWNavigationViewController::create(KWViewController::make<KWViewController>());
    window->setRootViewController(home);
    settle();
    // The review takes the first two images of the library, wrapped as the picker's results are.
    std::vector<KWImageOrAsset> items;
    for (const auto& a :
         platform::photos::PhotoLibrary::shared().assets("all", platform::photos::kMediaMaskImages))
      if (items.size() < 2) items.push_back(KWImageOrAsset::withKWAsset(std::make_shared<KWAsset>(a)));
    auto review = KWViewController::make<KWForumEditImagesViewController>(items, 9, services);
    home->pushViewController(review, false);
    waitForThumbnails();
    snap("picker_review");
    // The shared root returns to the window, since the next theme's pickers are opened from it.
    window->setRootViewController(root);
    settle();
  }
}

}  // namespace
}  // namespace tolvan
