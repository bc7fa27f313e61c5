// The redeem screen without a server: its controls and their frames for
// each set of option bits, the PIN that turns out to be a card password,
// the empty-field alerts, the scanner's codes by their form, the error
// phrases; and the Vorn balance row.
#include <gtest/gtest.h>

#include "hub/testing/KWTestHub.h"
#include "payments/screens/KWPaymentRedeemViewController.h"
#include "payments/screens/KWPaymentTopUp.h"
#include "payments/screens/KWVornElement.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWPaymentRedeemScreenTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The switch is static and outlives the fixture, so TearDown puts it back for tests that run
    // later in the same process.
    platform::ui::Animation::setFinishImmediately(true);
    hub_ = KWTestHub::create();
  }
  void TearDown() override {
    window_.reset();
    screen_.reset();
    hub_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }
  // May be called more than once in a test: the window, screen and navigation controller are
  // replaced while the hub stays. The reference returned is to the object in screen_, so one from
  // an earlier call must not be used after the next.
  KWPaymentRedeemViewController& open(uint32_t options, std::optional<std::string> pin = std::nullopt) {
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    screen_ = KWViewController::make<KWPaymentRedeemViewController>(KWScreenContext::of(hub_), options,
                                                                    std::move(pin));
    nav_ = std::make_shared<platform::ui::NavigationController>(screen_);
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
    settle();
    return *screen_;
  }
  // Moves time on by 500 ms in five steps and runs the queued work after each, so that work
  // started by one step can finish in a later one. The layout pass comes last, so frames read
  // afterwards reflect what that work changed.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
    window_->layoutIfNeeded();
  }
  // Gives the phrase's key, not its words, so the tests hold in whichever language is set. Empty
  // means that no alert is presented; "another alert" means that one is, with neither of the two
  // phrases on show.
  std::string alertText() {
    auto* alert = dynamic_cast<KWAlertViewController*>(screen_->presentedViewController().get());
    if (!alert) return {};
    for (const char* key : {"ky_alert_prepaid_error_empty", "ky_alert_card_pin_empty"})
      if (platform::ui::InputDriver(window_).findByText(localizedPhraseForKey(key))) return key;
    return "another alert";
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWPaymentRedeemViewController> screen_;
  std::shared_ptr<platform::ui::NavigationController> nav_;
};

TEST_F(KWPaymentRedeemScreenTest, EachRoadShowsItsControlsInTheirPlacesAndHidesTheRestAtZeroSize) {
  // 25 of margin on either side leaves 325.
  const double w = 375 - 50;
  {
    auto& s = open(KWPaymentRedeemViewController::OptionCard);
    // Each row starts 25 below the one before: 25 + 48 + 25 = 98 for the password, 98 + 48 + 25 =
    // 171 for the button, whose bottom is then 171 + 44 = 215.
    EXPECT_EQ(s.cardNoField().frame(), (Rect{25, 25, w, 48}));
    EXPECT_EQ(s.passwordField().frame(), (Rect{25, 98, w, 48}));
    EXPECT_EQ(s.redeemButton().frame(), (Rect{25, 171, w, 44}));
    for (platform::ui::View* hidden :
         {static_cast<platform::ui::View*>(&s.pinField()), static_cast<platform::ui::View*>(&s.orLabel()),
          static_cast<platform::ui::View*>(&s.qrCodeTip()),
          static_cast<platform::ui::View*>(&s.qrCodeButton())}) {
      EXPECT_TRUE(hidden->isHidden());
      // Checked besides isHidden, because a view can be hidden and still keep its old frame.
      EXPECT_EQ(hidden->frame(), (Rect{0, 0, 0, 0}));
    }
    // The button's bottom keeps 25 to the content's end.
    EXPECT_EQ(s.scrollContainer().frame().height(), 215 + 25);
    EXPECT_EQ(s.title(), localizedPhraseForKey("ky_label_redeem"));
  }
  {
    auto& s = open(KWPaymentRedeemViewController::OptionPin | KWPaymentRedeemViewController::OptionQR,
                   "1234567890123456");
    EXPECT_EQ(s.pinField().text(), "1234567890123456");
    EXPECT_EQ(s.pinField().frame(), (Rect{25, 25, w, 48}));
    // With a single field above it the button moves up to the second row, 25 + 48 + 25 = 98.
    EXPECT_EQ(s.redeemButton().frame(), (Rect{25, 98, w, 44}));
    EXPECT_TRUE(s.cardNoField().isHidden() && s.passwordField().isHidden());
    EXPECT_EQ(s.cardNoField().frame(), (Rect{0, 0, 0, 0}));
    const auto orFrame = s.orLabel().frame();
    EXPECT_FALSE(s.orLabel().isHidden());
    // The button ends at 98 + 44 = 142, so the label starts at 167. The rows below it are checked
    // against the frames above them, as the heights of the two texts are not fixed here.
    EXPECT_EQ(orFrame.y(), 98 + 44 + 25);
    EXPECT_EQ(s.qrCodeTip().frame().y(), orFrame.maxY() + 25);
    EXPECT_EQ(s.qrCodeButton().frame(), (Rect{25, s.qrCodeTip().frame().maxY() + 25, w, 44}));
    EXPECT_EQ(s.scrollContainer().frame().height(), s.qrCodeButton().frame().maxY() + 25);
  }
}

TEST_F(KWPaymentRedeemScreenTest, APinOfTheCardPasswordsFormMovesToTheCardRoadAndKeepsTheQRPart) {
  // 6 is the PIN bit 2 with the QR bit 4, and 2 is the PIN alone. The move swaps bit 2 for the
  // card bit 1 and leaves bit 4 as it was, so 6 becomes 5 and 2 becomes 1.
  for (uint32_t options : {6u, 2u}) {
    SCOPED_TRACE(options);
    auto& s = open(options);
    // Twelve capitals and digits, unlike the sixteen digits that stand for a PIN in the test
    // above.
    s.pinField().setText("A1B2C3D4E5F6");
    s.didTapRedeem();
    settle();
    EXPECT_EQ(s.options(), options == 6 ? 5u : 1u);
    EXPECT_EQ(s.passwordField().text(), "A1B2C3D4E5F6");
    // The text is moved, not copied: the PIN field must end up empty.
    EXPECT_EQ(s.pinField().text(), "");
    EXPECT_FALSE(s.cardNoField().isHidden());
    EXPECT_TRUE(s.pinField().isHidden());
    EXPECT_EQ(s.qrCodeButton().isHidden(), options == 2);
    EXPECT_EQ(s.presentedViewController(), nullptr);  // nothing sent, nothing to say
    EXPECT_FALSE(s.isRedeeming());
  }
}

TEST_F(KWPaymentRedeemScreenTest, EmptyFieldsAreSaidSoAndNothingIsSent) {
  auto& card = open(KWPaymentRedeemViewController::OptionCard);
  card.didTapRedeem();
  settle();
  EXPECT_EQ(alertText(), "ky_alert_prepaid_error_empty");
  EXPECT_FALSE(card.isRedeeming());
  // Replaces the first screen, so from here on alertText looks at the new one and `card` may no
  // longer be used.
  auto& pin = open(KWPaymentRedeemViewController::OptionPin);
  pin.didTapRedeem();
  settle();
  EXPECT_EQ(alertText(), "ky_alert_card_pin_empty");
  EXPECT_FALSE(pin.isRedeeming());
}

TEST_F(KWPaymentRedeemScreenTest, TheScannersCodesAreReadByTheirForm) {
  auto& s = open(6);
  s.didTapQRCodeBtn();
  settle();
  auto scanner = s.qrCodeScannerVC();
  // Fatal on failure, since the scanner is dereferenced below.
  ASSERT_TRUE(scanner);
  EXPECT_EQ(nav_->topViewController(), scanner.get());
  // An empty read and a code of no card's form: the scanner says so and stays.
  for (const char* text : {"", "http://qr.tolvan.test/0802"}) {
    // The callback is called directly with the text, so the test needs no camera and no picture of
    // a code.
    s.didDetectValidQRCode(text, *scanner);
    settle();
    EXPECT_EQ(nav_->topViewController(), scanner.get()) << text;
    EXPECT_TRUE(platform::ui::InputDriver(window_).findByText(localizedPhraseForKey("ky_qr_code_invalid")))
        << text;
    // The first alert has to go before the next round, or its phrase would still be in the window
    // and the second code would pass without raising an alert of its own.
    if (auto* alert = scanner->presentedViewController().get()) alert->dismissViewController(false);
    settle();
  }
  // A card password: back on the card road with it filled in.
  s.didDetectValidQRCode("ZZ99YY88XX77", *scanner);
  settle();
  // The scanner has been popped, and the options go from 6 to 5 just as they do for a password
  // typed into the PIN field.
  EXPECT_EQ(nav_->topViewController(), screen_.get());
  EXPECT_EQ(s.options(), 5u);
  EXPECT_EQ(s.passwordField().text(), "ZZ99YY88XX77");
}

TEST(KWPaymentTopUpTest, TheCodeAlonePicksTheErrorPhrase) {
  // 1, 5 and 99 have no case of their own and stand for the fallback: below the known codes,
  // between them and beyond them.
  const std::pair<int64_t, const char*> cases[] = {{2, "ky_hud_err_redeem_wrong_param"},
                                                   {6, "ky_hud_err_redeem_used_card"},
                                                   {7, "ky_error_payment_limit"},
                                                   {16, "ky_error_unauthorized"},
                                                   {1, "ky_hud_redeem_fail"},
                                                   {5, "ky_hud_redeem_fail"},
                                                   {99, "ky_hud_redeem_fail"}};
  for (const auto& [code, key] : cases) EXPECT_STREQ(errorPhraseKeyForErrorCode(code), key) << code;
}

class KWVornElementTest : public testing::UITest {};

TEST_F(KWVornElementTest, TheRowShowsTheBalanceAsItIsWhenItsCellIsHandedOut) {
  int32_t balance = 0;
  int taps = 0;
  // Both closures capture by reference, so changing `balance` is enough for the element to see the
  // new value.
  auto element = std::make_shared<KWVornElement>([&] { return balance; }, [&] { ++taps; });
  for (double width : {320.0, 375.0, 1024.0}) EXPECT_EQ(element->requiredHeightForWidth(width), 53);
  platform::ui::TableView table(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  for (int32_t value : {0, -42, 1234567}) {
    balance = value;
    auto cell = std::dynamic_pointer_cast<KWVornElementCell>(element->cellForTableView(table));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblVornCount().text(), std::to_string(value));
    EXPECT_EQ(cell->lblVorn().text(), localizedPhraseForKey("ky_label_vorn") + ":");
    cell->setFrame({0, 0, 375, 53});
    cell->layoutIfNeeded();
    // Centred in the 53 high row: 26.5 - 16 = 10.5.
    EXPECT_EQ(cell->imgVorn().frame(), (Rect{15, 10.5, 32, 32}));
    EXPECT_EQ(cell->lblVorn().frame().x(), 15 + 32 + 12);
    EXPECT_EQ(cell->lblVornCount().frame().x(), cell->lblVorn().frame().maxX() + 3);
    EXPECT_EQ(cell->topup().frame().maxX(), 375 - 15);
    EXPECT_EQ(cell->topup().frame().height(), 25);
    // Called directly in place of a touch. One call in each of the three rounds gives the count of
    // 3 below, which also shows that every cell handed out carries the handler.
    cell->tappedVorn();
  }
  EXPECT_EQ(taps, 3);
}

}  // namespace
}  // namespace tolvan
