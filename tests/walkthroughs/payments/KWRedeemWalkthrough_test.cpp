// Prepaid cards as a person redeems them: the app launches against the
// devserver's demo world signed in as the demo account. The portal home's
// "Top up Vorns" opens the redeem screen through the page bridge, and so
// does the Me tab's Vorn row, which shows the balance; in Singapore the
// screen asks for the card number and password. The demo card is credited
// (the success alert with its Vorns, the row's new balance), the same card
// again is a used card. With the region set to Thailand the screen offers
// the PIN road and the QR button, and the camera's picture of the demo PIN
// redeems it. Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include <filesystem>

#include "devserver/DemoPayWeb.h"
#include "devserver/DevServer.h"
#include "devserver/Faults.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "hub/KWClientStream.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "payments/screens/KWPaymentRedeemViewController.h"
#include "payments/screens/KWVornElement.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "store/KWUserVM.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"

namespace tolvan {
namespace {

using devserver::DemoPayWeb;

bool showsTextContaining(const platform::ui::View& view, const std::string& part) {
  if (!view.isHidden() && view.textForLookup().find(part) != std::string::npos) return true;
  for (const auto& child : view.subviews())
    if (showsTextContaining(*child, part)) return true;
  return false;
}

class KWRedeemWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    DemoPayWeb::install(server(), directory_);
    launchSignedIn();
  }
  void TearDown() override {
    platform::media::CaptureDevice::shared().setFrameSource(nullptr);
    KWSignedInWalkthroughTest::TearDown();
  }
  template <class F>
  bool waitFor(F&& done) {
    return runWithTimeUntil([&] {
      settle();
      return done();
    });
  }
  void openMeTab() {
    ASSERT_TRUE(testing::walkBackToRoot(
        *driver_, [&] { return portal()->navController().get(); },
        [&](auto condition) { return runUntil(condition); }));
    settle();
    ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
    settle();
  }
  KWPaymentRedeemViewController* openRedeemFromTheVornRow() {
    openMeTab();
    if (!driver_->tapAccessibilityId(KWVornElementCell::kTopupID)) return nullptr;
    return waitForTop<KWPaymentRedeemViewController>();
  }
  void typeInto(const char* fieldID, const std::string& text) {
    ASSERT_TRUE(driver_->tapAccessibilityId(fieldID));
    settle();
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  KWAlertViewController* alert() {
    return dynamic_cast<KWAlertViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  bool alertSays(const std::string& part) {
    return waitFor([&] { return alert() && showsTextContaining(*alert()->view(), part); });
  }
  void closeAlert() {
    tap("OK");
    ASSERT_TRUE(waitFor([&] { return !alert(); }));
  }
  int32_t vorns() {
    auto user = hub_->currentUserVM();
    return user ? user->vorns : -1;
  }
};

TEST_F(KWRedeemWalkthroughTest, TheDemoCardIsCreditedOnceFromTheVornRowAndThenUsed) {
  ASSERT_EQ(hub_->region(), "SG");
  openMeTab();
  ASSERT_TRUE(driver_->findByAccessibilityId(KWVornElementCell::kBalanceID));
  ASSERT_TRUE(waitFor([&] { return vorns() == 120; }));  // the demo account's balance
  EXPECT_TRUE(driver_->findByText("120"));
  picture("walkthrough_redeem_vorn_row");

  auto* redeem = openRedeemFromTheVornRow();
  ASSERT_TRUE(redeem);
  EXPECT_EQ(redeem->options(), 1u);
  EXPECT_TRUE(driver_->findByAccessibilityId(KWPaymentRedeemViewController::kCardNoID));
  EXPECT_FALSE(driver_->findByAccessibilityId(KWPaymentRedeemViewController::kPinID));
  EXPECT_FALSE(driver_->findByAccessibilityId(KWPaymentRedeemViewController::kQRButtonID));
  picture("walkthrough_redeem_card_road");

  // A wrong number typed first is selected whole with Ctrl+A and typed over.
  typeInto(KWPaymentRedeemViewController::kCardNoID, "99999");
  ASSERT_TRUE(driver_->pressKey(platform::ui::Key::A, true));
  ASSERT_TRUE(driver_->typeText(DemoPayWeb::kCardNumber));
  EXPECT_EQ(redeem->cardNoField().text(), DemoPayWeb::kCardNumber);
  // The card password shows as bullets, never in clear.
  typeInto(KWPaymentRedeemViewController::kPasswordID, DemoPayWeb::kCardPassword);
  EXPECT_EQ(redeem->passwordField().text(), DemoPayWeb::kCardPassword);
  EXPECT_FALSE(driver_->findByText(DemoPayWeb::kCardPassword));
  EXPECT_EQ(redeem->passwordField().displayedText().find(DemoPayWeb::kCardPassword), std::string::npos);
  picture("walkthrough_redeem_card_typed");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWPaymentRedeemViewController::kRedeemID));
  ASSERT_TRUE(alertSays("100 Vorns"));
  picture("walkthrough_redeem_success");
  closeAlert();
  EXPECT_EQ(redeem->cardNoField().text(), "");
  EXPECT_EQ(redeem->passwordField().text(), "");
  ASSERT_TRUE(waitFor([&] { return vorns() == 220; }));

  // The same card once more: the server says it is used; the fields keep it.
  typeInto(KWPaymentRedeemViewController::kCardNoID, DemoPayWeb::kCardNumber);
  typeInto(KWPaymentRedeemViewController::kPasswordID, DemoPayWeb::kCardPassword);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWPaymentRedeemViewController::kRedeemID));
  ASSERT_TRUE(alertSays(localizedPhraseForKey("ky_hud_err_redeem_used_card")));
  picture("walkthrough_redeem_used_card");
  closeAlert();
  EXPECT_EQ(redeem->cardNoField().text(), DemoPayWeb::kCardNumber);

  // Back on the Me tab the row shows the new balance.
  openMeTab();
  EXPECT_TRUE(driver_->findByText("220"));
}

TEST_F(KWRedeemWalkthroughTest, ARedeemInFlightTakesNoSecondTapAndZeroVornsStillSucceed) {
  auto* redeem = openRedeemFromTheVornRow();
  ASSERT_TRUE(redeem);
  auto payWeb = DemoPayWeb::of(server());
  payWeb->setNextTopupReply({{"status", 0}, {"vorn_amount", 0}});
  // The answer waits on the clock: the second tap comes while it is out.
  server().faults().set("POST", DemoPayWeb::kPrepaidPath, devserver::Fault::delayed(std::chrono::seconds(2)));
  typeInto(KWPaymentRedeemViewController::kCardNoID, DemoPayWeb::kCardNumber);
  typeInto(KWPaymentRedeemViewController::kPasswordID, DemoPayWeb::kCardPassword);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWPaymentRedeemViewController::kRedeemID));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  EXPECT_TRUE(redeem->isRedeeming());
  // Whether the loading HUD takes the second tap or the button does, nothing more is sent.
  (void)driver_->tapAccessibilityId(KWPaymentRedeemViewController::kRedeemID);
  settle();
  EXPECT_EQ(payWeb->topupRequestCount(), 1u);
  ASSERT_TRUE(alertSays("0 Vorns"));
  EXPECT_EQ(payWeb->topupRequestCount(), 1u);
  EXPECT_FALSE(redeem->isRedeeming());
}

TEST_F(KWRedeemWalkthroughTest, ThePortalsTopUpVornsOpensTheRedeemScreenAndTheDemoCardRedeems) {
  ASSERT_TRUE(testing::walkBackToRoot(
      *driver_, [&] { return portal()->navController().get(); },
      [&](auto condition) { return runUntil(condition); }));
  settle();
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kHomeTabID));
  // The item follows the home page's content: the person scrolls down to it.
  ASSERT_TRUE(waitFor([&] { return driver_->findByAccessibilityId("portal.page.home") != nullptr; }));
  bool found = false;
  for (int i = 0; i < 12 && !found; ++i) {
    for (int j = 0; j < 5; ++j) {
      advance(std::chrono::milliseconds(100));
      settle();
    }
    found = driver_->findByAccessibilityId("portal.home.topupVorns") != nullptr;
    if (!found) driver_->drag({187, 520}, {187, 220}, 0.3, 10);
  }
  ASSERT_TRUE(found);
  picture("walkthrough_redeem_portal_item");
  ASSERT_TRUE(driver_->tapAccessibilityId("portal.home.topupVorns"));
  auto* redeem = waitForTop<KWPaymentRedeemViewController>();
  ASSERT_TRUE(redeem);
  EXPECT_EQ(redeem->options(), 1u);
  typeInto(KWPaymentRedeemViewController::kCardNoID, DemoPayWeb::kCardNumber);
  typeInto(KWPaymentRedeemViewController::kPasswordID, DemoPayWeb::kCardPassword);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWPaymentRedeemViewController::kRedeemID));
  ASSERT_TRUE(alertSays("100 Vorns"));
  closeAlert();
}

TEST_F(KWRedeemWalkthroughTest, InThailandTheScannedPinRedeems) {
  hub_->manuallySetRegion("TH");
  auto* redeem = openRedeemFromTheVornRow();
  ASSERT_TRUE(redeem);
  EXPECT_EQ(redeem->options(), 6u);
  EXPECT_TRUE(driver_->findByAccessibilityId(KWPaymentRedeemViewController::kPinID));
  EXPECT_FALSE(driver_->findByAccessibilityId(KWPaymentRedeemViewController::kCardNoID));
  ASSERT_TRUE(driver_->findByAccessibilityId(KWPaymentRedeemViewController::kQRButtonID));
  picture("walkthrough_redeem_pin_road");

  // A PIN of no card's form goes out as it is, alone; the server refuses it.
  typeInto(KWPaymentRedeemViewController::kPinID, "12345");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWPaymentRedeemViewController::kRedeemID));
  ASSERT_TRUE(alertSays(localizedPhraseForKey("ky_hud_err_redeem_wrong_param")));
  closeAlert();
  auto form = DemoPayWeb::of(server())->lastTopupForm();
  EXPECT_EQ(form["cardpin"], "12345");
  EXPECT_EQ(form.count("cardno"), 0u);
  EXPECT_EQ(redeem->pinField().text(), "12345");

  // The camera sees the demo PIN's code.
  const auto png = std::filesystem::path(tempDir()) / "pin.png";
  ASSERT_TRUE(devserver::writeDemoPinQRCodePNG(png));
  auto pinPicture = platform::ui::readImageFile(png);
  ASSERT_TRUE(pinPicture);
  platform::media::CaptureDevice::shared().setFrameSource([pinPicture] { return pinPicture; });
  ASSERT_TRUE(driver_->tapAccessibilityId(KWPaymentRedeemViewController::kQRButtonID));
  // A fresh desktop asks for the camera first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  ASSERT_TRUE(alertSays("50 Vorns"));
  EXPECT_EQ(top(), redeem);  // the scanner has gone
  picture("walkthrough_redeem_scanned_pin");
  closeAlert();
  ASSERT_TRUE(waitFor([&] { return vorns() == 170; }));
}

}  // namespace
}  // namespace tolvan
