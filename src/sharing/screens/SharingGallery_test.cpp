// Pictures of the share screens in the light and the dark theme, for eyes:
// the link share sheet, the stream share panel and its landscape overlay,
// the screenshot share screen with the app's QR code, the game share
// confirmation of a card, a link and a picture, and the invite-sent card.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/RZWebInfoExtractionItem.h"
#include "media/KWQRCodeManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "sharing/screens/KWGameInviteSentView.h"
#include "sharing/screens/KWGameShareConfirmView.h"
#include "sharing/screens/KWShareViewController.h"
#include "sharing/screens/KWSharingScreenTestFixture.h"
#include "sharing/screens/KWStreamShareViewController.h"
#include "sharing/screens/ScreenShotShareViewController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using platform::Color;

// Draws each scene once per theme. Every scene builds its views inside the callback given to
// eachTheme and clears them away again, so the second theme starts from the bare home screen.
class KWSharingGalleryTest : public testing::KWSharingScreenTest {
 protected:
  // Pictures are measured with the fonts they are drawn with.
  void eachTheme(const std::function<void(const std::string&)>& draw) {
    // The gallery fonts stay in force while this object lives, which is the whole loop. Views made
    // before eachTheme would be measured with the test font.
    testing::GalleryFonts fonts;
    for (auto type : {KWThemeTypeLight, KWThemeTypeDark}) {
      // Set before draw, because some views, such as the share buttons, keep the colours they were
      // created with.
      ui_->themes->setCurrentThemeType(type);
      draw(type == KWThemeTypeLight ? "light" : "dark");
    }
  }
  // Presents, captures and dismisses without leaving anything behind: the home screen can present
  // the next controller only after this one has gone.
  void picture(const std::shared_ptr<platform::ui::ViewController>& vc, const std::string& name) {
    present(vc);
    // The whole window is captured, not just the controller's view, so the screen behind a sheet
    // shows through its dimming.
    testing::writeGalleryPicture(*window_, name);
    home_->dismissViewController(false);
    settle();
  }
  // A striped picture of two colours (0xRRGGBB).
  static std::shared_ptr<platform::ui::Image> stripes(platform::ui::Size size, uint32_t a, uint32_t b) {
    auto image = std::make_shared<platform::ui::Image>(int(size.width), int(size.height));
    // Splits the colour by shifting, and the cast to uint8_t drops the higher bits: 0x2878c8
    // becomes 0x28, 0x78 and 0xc8, fully opaque.
    auto pixel = [](uint32_t rgb) {
      return platform::ui::Pixel{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    };
    // x + y is constant along a diagonal, so the stripes slant, and each is 24 pixels long along a
    // row. Pixel (0, 0) gives 0 and takes b, pixel (24, 0) gives 1 and takes a.
    for (int y = 0; y < image->pixelHeight(); ++y)
      for (int x = 0; x < image->pixelWidth(); ++x)
        image->setPixel(x, y, ((x + y) / 24) % 2 ? pixel(a) : pixel(b));
    return image;
  }
};

TEST_F(KWSharingGalleryTest, TheShareSheets) {
  eachTheme([&](const std::string&) {
    picture(KWShareViewController::create(context(), "https://forum.tolvan.test/t/9", 7),
            "sharing_share_sheet");
    // The second argument is the orientation the sheet starts in: 1 is upright and gives the
    // panel, while 3 in the next call is sideways and gives the overlay.
    picture(KWStreamShareViewController::create(context(), 1, 1001), "sharing_stream_share_panel");
    picture(KWStreamShareViewController::create(context(), 3, 1001), "sharing_stream_share_overlay");
  });
}

TEST_F(KWSharingGalleryTest, TheScreenshotShareScreenWithTheAppsQRCode) {
  eachTheme([&](const std::string&) {
    auto screen = ScreenShotShareViewController::create(
        context(), {stripes({640, 360}, 0x2878c8, 0x1e5aa0), stripes({360, 640}, 0xc85a28, 0xa0461e)}, 7);
    nav_->pushViewController(screen, false);
    settle();
    // The app's code as the media subsystem draws it.
    appQRCode_.sendNext(KWQRCodeManager::composeCode(
        "itms-apps://apps.tolvan.test/app/id1234567890",
        platform::ui::ImageAssets::shared().named(KWQRCodeManager::kDefaultIconName)));
    // At this offset the first screenshot, 375 × 360 / 640 or about 211 points high, has scrolled
    // out and the second is in view.
    screen->scrollView()->setContentOffset({0, 300});
    settle();
    testing::writeGalleryPicture(*window_, "sharing_screenshot_share");
    // Composes the picture before returning, so shareImg() can be checked at once.
    screen->share(KWShareItemPlatformSaveImage);
    ASSERT_TRUE(screen->shareImg());
    // The composed picture is taller than the window, so it gets a board of its own height, which
    // the image view then fills.
    auto board = testing::galleryBoard(screen->shareImg()->size().height);
    board->addSubview(std::make_shared<platform::ui::ImageView>(screen->shareImg()));
    board->subviews().front()->setFrame(board->bounds());
    testing::writeGalleryPicture(*board, "sharing_screenshot_composed");
    (void)nav_->popToRootViewController(false);
    // Lets the pop finish before the next theme pushes its own screen.
    settle();
  });
}

TEST_F(KWSharingGalleryTest, TheConfirmationOfACardALinkAndAPictureAndTheInviteSentCard) {
  eachTheme([&](const std::string&) {
    auto card = std::make_shared<KWGameShareItem>();
    card->type = KWGameShareItem::Formatted;
    // The three bytes are the UTF-8 form of an en dash. The space after them also ends the last
    // hex escape, which would otherwise take in any hex digit that followed.
    card->title = "Puzzle Night \xE2\x80\x93 level 12";
    card->detail = "I solved it in 38 moves. Can you beat me?";
    card->thumbnail = stripes({96, 96}, 0x5c3cc8, 0x785adc);
    auto link = std::make_shared<KWGameShareItem>();
    link->type = KWGameShareItem::URL;
    link->shareURL = "https://www.tolvan.test/news/season-4-begins";
    // Set in advance so that the link shows its preview at once; no preview handler is installed
    // in this scene.
    link->fetchedInfo = std::make_shared<RZWebInfoExtractionItem>(
        nlohmann::json{{"title", "Season 4 begins"}, {"desc", "New maps, a ranked ladder and weekly cups."}});
    auto shot = std::make_shared<KWGameShareItem>();
    shot->type = KWGameShareItem::Image;
    shot->image = stripes({800, 450}, 0x28a078, 0x1e8264);
    for (const auto& [item, name] :
         {std::pair{card, "sharing_confirm_card"}, std::pair{link, "sharing_confirm_link"},
          std::pair{shot, "sharing_confirm_picture"}}) {
      // The alert's own content width, so the preview is measured at the width the alert gives it.
      const double width = KWAlertViewController::contentWidth();
      auto confirm = KWGameShareConfirmView::create({{0, 0}, {width, 0}});
      confirm->setDesiredWidth(width);
      confirm->setShareItem(item);
      auto alert = KWAlertViewController::alertWithCustomView(confirm);
      // The buttons are here for the picture alone, so their handlers stay empty.
      alert->addCancelButtonOnTap({});
      alert->addOkButtonOnTap({});
      picture(alert, name);
    }
    auto invite = KWGameInviteSentView::create(KWGameInviteSentViewOpts::make());
    invite->sizeToFit();
    // The card appears in a window of its own, which is why alertWindow() is captured below
    // instead of the fixture's window, and only after show().
    invite->show();
    settle();
    testing::writeGalleryPicture(*invite->alertWindow(), "sharing_invite_sent");
    invite->dismiss();
    settle();
  });
}

}  // namespace
}  // namespace tolvan
