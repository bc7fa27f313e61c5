// The full-screen picture viewer on the fixed phone: its close button, the
// presenter's style given back on close, and saving offered only for a
// downloaded picture.
#include "media/viewer/KWSingleImagePresentViewController.h"

#include <gtest/gtest.h>

#include "hub/testing/KWTestHub.h"
#include "media/KWImageManager.h"
#include "media/screens/KWImageURLZoomScrollView.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWActionViewController.h"

namespace tolvan {
namespace {

using platform::ui::ModalPresentationStyle;
using platform::ui::Rect;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

class SingleImageViewerTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    hub = KWTestHub::create();
    KWTestHub::install<KWImageManager>(*hub, KWManager::make<KWImageManager>(*hub));
    window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    host = std::make_shared<platform::ui::ViewController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    platform::photos::PhotoAlbum::savedPhotos().setAccessGranted(true);
    if (host->presentedViewController()) host->dismissViewController(false);
    runUntilIdle();
    driver.reset();
    window.reset();
    host.reset();
    hub.reset();
    UITest::TearDown();
  }
  // A viewer whose picture is `picture` (null: the download fails).
  std::shared_ptr<KWSingleImagePresentViewController> open(ImagePtr picture) {
    host->setModalPresentationStyle(ModalPresentationStyle::Custom);
    auto viewer = KWViewController::make<KWSingleImagePresentViewController>(
        hub->screenContext(), "https://pictures.test/a.jpg", ModalPresentationStyle::FullScreen,
        [picture](const std::string&, std::function<void(ImagePtr)> done) { done(picture); });
    host->presentViewController(viewer, false);
    runUntilIdle();
    window->layoutIfNeeded();
    return viewer;
  }
  // Lets animated presentations and dismissals run to their end.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  bool sheetShown() {
    return std::dynamic_pointer_cast<KWActionViewController>(
               host->presentedViewController() ? host->presentedViewController()->presentedViewController()
                                               : nullptr) != nullptr;
  }
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> host;
  std::unique_ptr<platform::ui::InputDriver> driver;
};

TEST_F(SingleImageViewerTest, CloseButtonAndTapsGiveThePresenterItsStyleBack) {
  auto viewer = open(std::make_shared<platform::ui::Image>(40, 30));
  EXPECT_EQ(viewer->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
  EXPECT_EQ(viewer->deleteButton()->frame(), (Rect{330, 30, 30, 30}));
  EXPECT_EQ(viewer->imageView()->frame(), (Rect{0, 0, 375, 667}));
  // The style goes back at the close, not before.
  EXPECT_EQ(host->modalPresentationStyle(), ModalPresentationStyle::Custom);
  ASSERT_TRUE(driver->tapAccessibilityId(KWSingleImagePresentViewController::kCloseButtonID));
  settle();
  EXPECT_FALSE(host->presentedViewController());
  EXPECT_EQ(host->modalPresentationStyle(), ModalPresentationStyle::FullScreen);

  // A tap anywhere, the picture included, closes it too.
  viewer = open(std::make_shared<platform::ui::Image>(40, 30));
  driver->tap({187, 333});
  settle();
  EXPECT_FALSE(host->presentedViewController());
  EXPECT_EQ(host->modalPresentationStyle(), ModalPresentationStyle::FullScreen);
}

TEST_F(SingleImageViewerTest, ALongPressSavesADownloadedPictureOnly) {
  auto& album = platform::photos::PhotoAlbum::savedPhotos();
  auto viewer = open(std::make_shared<platform::ui::Image>(40, 30));
  EXPECT_TRUE(viewer->showsDownloadedImage());
  driver->longPress({187, 333});
  settle();
  ASSERT_TRUE(sheetShown());
  const size_t before = album.pictures().size();
  ASSERT_TRUE(driver->tapText(localizedPhraseForKey("ky_action_photos_save_phone")));
  // The save starts once the sheet's dismissal has run (its loading HUD
  // shows); the clock stops there, so the answer's HUD is not timed out
  // before it is looked at, however late the album answers.
  for (int step = 0; step < 20 && !platform::ui::ProgressHUD::HUDForView(*viewer->view()); ++step) {
    advance(std::chrono::milliseconds(100));
    runUntilIdle();
  }
  ASSERT_FALSE(sheetShown());
  ASSERT_TRUE(runUntil([&] { return album.pictures().size() == before + 1; }));
  // The album answers from its own thread: the HUD follows on the main loop.
  auto hudText = [&] {
    auto* hud = platform::ui::ProgressHUD::HUDForView(*viewer->view());
    return hud ? hud->label().text() + hud->detailsLabel().text() : std::string();
  };
  EXPECT_TRUE(runUntil([&] { return hudText() == localizedPhraseForKey("hud_saved_to_phone"); }))
      << hudText();

  // A refused album: the error HUD, nothing written.
  album.setAccessGranted(false);
  viewer->saveImage();
  EXPECT_TRUE(runUntil([&] { return hudText() == localizedPhraseForKey("hud_failed_to_save_image"); }))
      << hudText();
  EXPECT_EQ(album.pictures().size(), before + 1);
}

TEST_F(SingleImageViewerTest, TheBrokenPicturePlaceholderIsNeverOfferedForSaving) {
  auto viewer = open(nullptr);
  EXPECT_EQ(viewer->imageView()->image(), platform::ui::ImageAssets::shared().named("icon_broken_picture"));
  EXPECT_FALSE(viewer->showsDownloadedImage());
  driver->longPress({187, 333});
  settle();
  EXPECT_FALSE(sheetShown());
  const size_t before = platform::photos::PhotoAlbum::savedPhotos().pictures().size();
  viewer->saveImage();
  runUntilIdle();
  EXPECT_EQ(platform::photos::PhotoAlbum::savedPhotos().pictures().size(), before);
}

// A gradient picture, and the broken-picture placeholder, in both themes.
TEST_F(SingleImageViewerTest, GalleryInBothThemes) {
  testing::GalleryFonts fonts;
  auto picture = std::make_shared<platform::ui::Image>(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      picture->setPixel(x, y,
                        {static_cast<uint8_t>(x * 255 / 299), static_cast<uint8_t>(y * 255 / 199), 160, 255});
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes().setCurrentThemeType(theme);
    for (auto [shown, name] :
         {std::pair{picture, "single_image_viewer"}, {nullptr, "single_image_viewer_broken"}}) {
      auto viewer = open(shown);
      window->layoutIfNeeded();
      testing::writeGalleryPicture(*window, name);
      host->dismissViewController(false);
      runUntilIdle();
    }
  }
}

}  // namespace
}  // namespace tolvan
