// The QR code screen: the code centred on the screen's middle with the
// description centred above it, the loading HUD only while the picture is
// still being drawn, the more button's actions once it is there, the save
// and share answers, and the analytics names by share type.
#include <gtest/gtest.h>

#include "hub/testing/KWTestHub.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeManager.h"
#include "media/model/ports/KWQRCodeFacebookShare.h"
#include "media/screens/KWQRCodeScreenServices.h"
#include "media/screens/KWQRCodeScreenTestFixture.h"
#include "media/screens/KWQRCodeViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWActionSheetButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Opens the screen inside a navigation controller in the fixture's window, with pictures drawn by
// a real QR code manager; only the album and Facebook ports are faked.
class KWQRCodeScreenTest : public testing::KWQRCodeUITest {
 protected:
  // Moves the clock by half a second in five steps and empties the queue after each one, so that
  // work started by one step can finish in a later one.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  // The item, text and share type are set before the screen becomes part of the window, because
  // viewDidLoad reads the first two only once.
  std::shared_ptr<KWQRCodeViewController> open(int32_t shareType = 0, const std::string& text = "Scan me") {
    auto screen = KWViewController::make<KWQRCodeViewController>(KWScreenContext::of(hub_));
    screen->setQrcodeItem(manager_->qrcodeItemForUserID(10001));
    screen->setDescriptionLabelText(text);
    screen->setShareType(shareType);
    screen->setTitle("My QR Code");
    window->setRootViewController(KWNavigationViewController::create(screen));
    settle();
    return screen;
  }
  // Looks on the screen's own view, which is where the screen puts its HUDs.
  static bool hasHUD(KWQRCodeViewController& screen) {
    return platform::ui::ProgressHUD::HUDForView(*screen.view()) != nullptr;
  }
  // Sheets and alerts presented by the screen are found on its navigation controller. The cast
  // gives null both when nothing is presented and when it is something other than an action sheet.
  KWActionViewController* sheet(KWQRCodeViewController& screen) {
    return dynamic_cast<KWActionViewController*>(
        screen.navigationController()->presentedViewController().get());
  }
};

TEST_F(KWQRCodeScreenTest, TheCodeSitsOnTheScreensMiddleAndScansBackToTheUsersCode) {
  auto screen = open();
  ASSERT_TRUE(runUntil([&] { return screen->qrcodeImage() != nullptr; }));
  // The new picture only requests a layout; settling lets it run before the frames are read.
  settle();
  EXPECT_FALSE(hasHUD(*screen));  // the HUD that showed while drawing is gone
  const auto code = screen->qrcodeImageView().frame();
  EXPECT_EQ(code.size.width, 213);
  EXPECT_EQ(code.size.height, 213);
  // The window is 375 wide: x is (375 - 213) / 2 = 81, and 81 + 106.5 = 187.5.
  EXPECT_DOUBLE_EQ(code.midX(), 187.5);
  // Its centre on the screen's vertical middle, below whatever bars.
  const auto inWindow = screen->qrcodeImageView().convertRect(screen->qrcodeImageView().bounds(), nullptr);
  // Converting to a null view gives window coordinates, so bars above the view count here: half of
  // 667 is 333.5.
  EXPECT_DOUBLE_EQ(inWindow.midY(), 333.5);
  // The description is centred in the space above the code.
  const auto label = screen->msgLabel().frame();
  EXPECT_DOUBLE_EQ(label.midX(), 187.5);
  EXPECT_DOUBLE_EQ(label.minY(), (code.minY() - label.height()) / 2);
  // Reads the drawn picture back with the detector, so the test covers what the code says and not
  // only that some picture is there.
  auto text = KWQRCodeDetector::detectFromImage(*screen->qrcodeImage());
  EXPECT_EQ(text, KWQRCodeManager::qrcodeContentForItem(*manager_->qrcodeItemForUserID(10001)));

  // A long description keeps 30 points on each side and wraps.
  auto wordy = open(0, std::string(40, 'w') + " " + std::string(40, 'w'));
  settle();
  // Two words of 40 letters cannot share one line of 315 points, so the width limit and the
  // wrapping are both exercised; a height over 20 is more than one line of the 15 point font.
  EXPECT_LE(wordy->msgLabel().frame().width(), 375 - 60);
  EXPECT_GE(wordy->msgLabel().frame().minX(), 30);
  EXPECT_GT(wordy->msgLabel().frame().height(), 20);
}

TEST_F(KWQRCodeScreenTest, MoreDoesNothingBeforeThePictureAndASecondVisitShowsNoHUD) {
  // Drawing takes the queue: the HUD shows once the screen has appeared.
  auto screen = KWViewController::make<KWQRCodeViewController>(KWScreenContext::of(hub_));
  screen->setQrcodeItem(manager_->qrcodeItemForUserID(77));
  window->setRootViewController(KWNavigationViewController::create(screen));
  // Only lays out instead of settling, which would give the drawing time to finish before the HUD
  // can be seen.
  screen->view()->layoutIfNeeded();
  // Drawing runs off the main loop and may already be done; the checks for the waiting state apply
  // only while the picture is missing.
  if (!screen->qrcodeImage()) {
    EXPECT_TRUE(hasHUD(*screen));
    screen->didTapMoreButton();
    EXPECT_FALSE(sheet(*screen));
  }
  ASSERT_TRUE(runUntil([&] { return screen->qrcodeImage() != nullptr; }));
  // No settling is needed: the screen hides the HUD before it stores the picture, so once the
  // picture is seen the HUD has gone.
  EXPECT_FALSE(hasHUD(*screen));

  // The manager keeps the picture: the next screen has it before it appears.
  auto again = KWViewController::make<KWQRCodeViewController>(KWScreenContext::of(hub_));
  again->setQrcodeItem(manager_->qrcodeItemForUserID(77));
  // Runs viewDidLoad without an appearance. The kept picture is delivered during that call, which
  // is why it can be checked on the next line without running the loop.
  again->loadViewIfNeeded();
  EXPECT_TRUE(again->qrcodeImage());
  window->setRootViewController(KWNavigationViewController::create(again));
  settle();
  EXPECT_FALSE(hasHUD(*again));
}

TEST_F(KWQRCodeScreenTest, SaveAndShareAnswers) {
  // Handed out in this order, one for each saveQRCode call below; a further save would need a
  // further entry.
  std::vector<KWPhotoSaveResult> answers{KWPhotoSaveResult::Saved, KWPhotoSaveResult::NoPermission,
                                         KWPhotoSaveResult::Failed};
  size_t saves = 0;
  auto& services = *services_;
  services.onSaveImageToPhotos = [&](std::shared_ptr<platform::ui::Image> image,
                                     std::function<void(KWPhotoSaveResult)> done) {
    EXPECT_TRUE(image);
    // Answers before saveImageToPhotos returns, so the screen's handler runs inside saveQRCode.
    done(answers[saves++]);
  };
  struct FacebookShare : KWQRCodeFacebookShare {
    std::vector<std::string> shared;
    bool fails = false;
    rx::Signal<rx::Unit> shareQRCodeToFacebook(const std::string& image, const std::string& content,
                                               int32_t type, platform::ui::ViewController&) override {
      // Keeps only the latest call's arguments, in the order the screen passes them: picture link,
      // callback link, share type.
      shared = {image, content, std::to_string(type)};
      return fails ? rx::Signal<rx::Unit>::error(platform::Error{}) : rx::Signal<rx::Unit>::just(rx::Unit{});
    }
  };
  auto facebook = std::make_shared<FacebookShare>();
  hub_->ports().provide<KWQRCodeFacebookShare>(facebook);
  const auto& shared = facebook->shared;
  auto screen = open();
  ASSERT_TRUE(runUntil([&] { return screen->qrcodeImage() != nullptr; }));
  platform::ui::InputDriver driver(window);
  ASSERT_TRUE(driver.tapAccessibilityId(KWQRCodeViewController::kMoreButtonID));
  settle();
  ASSERT_TRUE(sheet(*screen));
  std::vector<std::string> titles;
  for (const auto& item : sheet(*screen)->buttonItems()) titles.push_back(item->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Save to Photos", "Share on Facebook"}));
  // Closes the sheet without choosing anything, so that the next controller found on the
  // navigation controller is the alert and not this sheet.
  sheet(*screen)->dismissViewController(false);
  settle();

  // First answer, Saved: a success HUD and no alert.
  screen->saveQRCode();
  settle();
  EXPECT_TRUE(driver.findByText("QR code saved to Photos"));
  screen->saveQRCode();
  settle();
  // Second answer, NoPermission: this outcome presents an alert, so it is looked up as a presented
  // controller and not by a HUD's text.
  auto* alert =
      dynamic_cast<KWAlertViewController*>(screen->navigationController()->presentedViewController().get());
  ASSERT_TRUE(alert);
  // The alert has to go before the third save, whose Failed answer shows a HUD on the screen
  // itself.
  alert->dismissViewController(false);
  settle();
  screen->saveQRCode();
  settle();
  EXPECT_TRUE(driver.findByText("The QR code could not be saved."));

  screen->shareToFacebook();
  settle();
  // The last entry is the share type: open() used its default of 0.
  EXPECT_EQ(shared, (std::vector<std::string>{"http://qr-image.tolvan.test/image?data=080210914e&type=zub",
                                              "https://share.tolvan.test/zub?data=080210914e", "0"}));
  EXPECT_FALSE(driver.findByText("Sharing on Facebook failed."));

  // A failed share ends in the failure HUD.
  facebook->fails = true;
  // The same port object stays registered; only its flag changed, so the signal now ends in an
  // error and reaches the screen's fail handler.
  screen->shareToFacebook();
  settle();
  EXPECT_TRUE(driver.findByText("Sharing on Facebook failed."));
}

TEST_F(KWQRCodeScreenTest, AnalyticsNamesFollowTheShareType) {
  struct Case {
    int32_t type;
    std::optional<std::string> name;
  } cases[] = {{0, "me_QR_code"}, {1, "group_QR_code"}, {2, std::nullopt}};
  for (const auto& c : cases) {
    // Built directly and never shown: analyticsDescription depends on the share type alone and
    // needs no view.
    KWQRCodeViewController screen(KWScreenContext::of(hub_));
    screen.setShareType(c.type);
    EXPECT_EQ(screen.analyticsDescription(), c.name) << c.type;
  }
}

TEST_F(KWQRCodeScreenTest, Gallery) {
  testing::GalleryFonts fonts;
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // The theme is set before the screen is built, so the colours chosen while the view loads
    // belong to it.
    themes().setCurrentThemeType(theme);
    auto screen = open(0, "Scan this code to add me as a buddy");
    ASSERT_TRUE(runUntil([&] { return screen->qrcodeImage() != nullptr; }));
    settle();
    testing::writeGalleryPicture(*window, "qrcode_screen");
  }
}

}  // namespace
}  // namespace tolvan
