// The screenshot share screen on a 375 × 667 screen: screenshots at the full
// width by their own ratios above the QR strip, the app's QR code arriving
// late, and the one composed picture every target gets, also while the
// content is scrolled.
#include <gtest/gtest.h>

#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "sharing/screens/KWSharingScreenTestFixture.h"
#include "sharing/screens/ScreenShotShareViewController.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::Color;

// Pushes the real screen onto the fixture's navigation controller. The tests read frames and the
// composed picture from it, so each one settles the layout after the push before checking any
// numbers.
class KWScreenShotShareTest : public testing::KWSharingScreenTest {
 protected:
  // One wide and one tall picture, so the height-to-width ratios differ: 200 / 400 = 0.5 and 400 /
  // 200 = 2. The solid colours let a test tell from a single pixel which screenshot it hit.
  std::shared_ptr<ScreenShotShareViewController> open() {
    auto screen =
        ScreenShotShareViewController::create(context(),
                                              {platform::ui::Image::solid(Color::red(), {400, 200}),
                                               platform::ui::Image::solid(Color::blue(), {200, 400})},
                                              7);
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Gives an empty string when no HUD is up, which lets a test poll it with runUntil until a
  // message appears.
  std::string hudText(ScreenShotShareViewController& screen) {
    auto* hud = platform::ui::ProgressHUD::HUDForView(*screen.view());
    return hud ? hud->label().text() : std::string();
  }
};

// The expected heights follow from width times ratio: 375 × 0.5 = 187.5 and 375 × 2 = 750. The
// strip therefore starts at 187.5 + 750 = 937.5, and with its 130 points the content ends at
// 1067.5.
TEST_F(KWScreenShotShareTest, ScreenshotsStandAtTheFullWidthByTheirRatiosAboveTheStrip) {
  auto screen = open();
  ASSERT_EQ(screen->screenshotArr().size(), 2u);
  EXPECT_EQ(screen->HWRatioArr(), (std::vector<double>{0.5, 2}));
  EXPECT_EQ(screen->screenshotArr()[0]->frame(), (platform::ui::Rect{0, 0, 375, 187.5}));
  EXPECT_EQ(screen->screenshotArr()[1]->frame(), (platform::ui::Rect{0, 187.5, 375, 750}));
  EXPECT_EQ(screen->qrCodeView()->frame(), (platform::ui::Rect{0, 937.5, 375, 130}));
  EXPECT_EQ(screen->scrollView()->contentSize(), (platform::ui::Size{375, 1067.5}));
  EXPECT_EQ(screen->qrCode()->frame().size, (platform::ui::Size{90, 90}));
  EXPECT_EQ(screen->qrCode()->frame().x(), 15);
  EXPECT_EQ(screen->shareContainer()->frame().height(), 200);
  // The scroll view ends exactly where the row of targets begins, and that row ends at the view's
  // bottom, so the targets never cover the content.
  EXPECT_EQ(screen->scrollView()->frame().maxY(), screen->shareContainer()->frame().y());
  EXPECT_EQ(screen->shareContainer()->frame().maxY(), screen->view()->bounds().height());
  EXPECT_EQ(screen->shareBtns()[2]->platformLabel()->text(),
            localizedPhraseForKey("ky_action_photos_save_phone"));
  EXPECT_EQ(screen->title(), localizedPhraseForKey("ky_share_screenshot"));
  // The QR code comes later; until then the square is white.
  EXPECT_FALSE(screen->qrCode()->image());
  // Sent after the layout has settled, so this covers the update of a screen already showing. The
  // comparison is by pointer: the image view must hold this very image.
  auto qr = platform::ui::Image::solid(Color::black(), {480, 480});
  appQRCode_.sendNext(qr);
  EXPECT_EQ(screen->qrCode()->image(), qr);
}

TEST_F(KWScreenShotShareTest, EveryTargetGetsTheWholeContentComposedOnceAlsoWhenScrolled) {
  auto screen = open();
  // Offset 400 lies inside the blue screenshot (187.5 to 937.5). A capture of just the visible
  // part would have blue at its top, so the red pixel checked below proves that the composition
  // starts at the content's own top.
  screen->scrollView()->setContentOffset({0, 400});
  settle();
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(driver.tap(*screen->shareBtns()[2]));
  ASSERT_TRUE(runUntil([&] { return !hudText(*screen).empty(); }));
  EXPECT_EQ(hudText(*screen), localizedPhraseForKey("hud_saved_to_phone"));
  const auto composed = screen->shareImg();
  ASSERT_TRUE(composed);
  EXPECT_EQ(composed->size(), (platform::ui::Size{375, 1067.5}));
  EXPECT_EQ(composed->colorAt(10, 10), Color::red());
  // 0.6 of the height is 1067.5 × 0.6 = 640.5 points, well inside the blue screenshot. Using a
  // fraction of pixelHeight keeps the check independent of the picture's scale.
  EXPECT_EQ(composed->colorAt(10, int(composed->pixelHeight() * 0.6)), Color::blue());
  // Composing must leave the user's scroll position as it was.
  EXPECT_EQ(screen->scrollView()->contentOffset().y, 400);
  EXPECT_EQ(platform::photos::PhotoAlbum::savedPhotos().pictures().size(), 1u);

  // The old message has to go first, or the next runUntil would see its text and return before the
  // second save has reported.
  platform::ui::ProgressHUD::hideAllHUDsForView(*screen->view(), false);
  ASSERT_TRUE(driver.tap(*screen->shareBtns()[2]));
  ASSERT_TRUE(runUntil([&] { return !hudText(*screen).empty(); }));
  EXPECT_EQ(platform::photos::PhotoAlbum::savedPhotos().pictures().size(), 2u);
  platform::ui::ProgressHUD::hideAllHUDsForView(*screen->view(), false);
  ASSERT_TRUE(driver.tap(*screen->shareBtns()[1]));
  ASSERT_TRUE(runUntil([&] { return !facebookShares.empty(); }));
  const auto& photos = std::get<platform::facebook::FBSharePhotoContent>(facebookShares[0]).photos;
  ASSERT_EQ(photos.size(), 1u);
  // Pointer equality, not equal pixels: the Facebook share must carry the object composed for the
  // first save.
  EXPECT_EQ(photos[0].image, composed);
  EXPECT_EQ(screen->shareImg(), composed);
  // Only a save says anything; the screen stays.
  EXPECT_EQ(nav_->topViewController(), screen.get());
}

// Each shot has the ratio 8 and so stands 375 × 8 = 3000 points high. Twelve of them and the strip
// make 36130 points, which is meant to exceed the pixel limit at full scale.
TEST_F(KWScreenShotShareTest, AVeryLongContentIsComposedSmallerRatherThanCutOff) {
  std::vector<std::shared_ptr<platform::ui::Image>> shots(
      12, platform::ui::Image::solid(Color::green(), {100, 800}));
  auto screen = ScreenShotShareViewController::create(context(), shots, 7);
  nav_->pushViewController(screen, false);
  settle();
  // Called directly instead of through a tap, and shareImg() is read on the next line without
  // waiting, so share() has to compose before it returns.
  screen->share(KWShareItemPlatformSaveImage);
  const auto composed = screen->shareImg();
  ASSERT_TRUE(composed);
  // The product is widened to 64 bits before multiplying, so a large picture cannot overflow an
  // int and pass by accident.
  EXPECT_LE(int64_t(composed->pixelWidth()) * composed->pixelHeight(),
            ScreenShotShareViewController::kMaxShareImagePixels);
  // The strip at the end is still there.
  EXPECT_NEAR(composed->size().height, 130 + 12 * 375 * 8, 1);
  // Two pixel rows above the bottom edge, in the middle of the width. Had the content been cut at
  // the limit, this pixel would be the green of a screenshot instead of the strip's background.
  const auto strip = composed->colorAt(composed->pixelWidth() / 2, composed->pixelHeight() - 2);
  const auto gap = currentAppTheme()->common()->tableGapColor();
  EXPECT_NEAR(strip.r, gap.r, 0.01);
  EXPECT_NEAR(strip.g, gap.g, 0.01);
  EXPECT_NEAR(strip.b, gap.b, 0.01);
  ASSERT_TRUE(runUntil([&] { return platform::photos::PhotoAlbum::savedPhotos().pictures().size() == 1; }));
}

}  // namespace
}  // namespace tolvan
