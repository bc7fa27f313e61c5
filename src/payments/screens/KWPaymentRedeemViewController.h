#pragma once
// The redeem screen: a signed-in user tops up Vorns with a prepaid card.
// The region's option bits choose the road: the card road (card number and
// card password, bit 1), the PIN road (a PIN alone, bit 2), either with the
// QR part (bit 4: "or", a hint and the scanner button). A PIN that has the
// form of a card password moves to the card road with the password filled
// in (options 1, or 5 with the QR part); nothing switches back.
//
// A redeem in flight ignores further taps and scans, so one card is never
// sent twice. Codes the scanner reads here are redeemed by their form: a
// card password comes back to the card road, a 16-digit PIN is topped up
// once the scanner has gone, anything else is an invalid code.
//
// Layout, in points on the screen's width W: every control 25 from both
// sides (W - 50 wide); fields 48 high, the buttons 44; 25 between rows and
// above the first; the content ends 25 below its last button.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWScreenContext.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "payments/screens/KWPaymentRoutes.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextField.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWBorderedTextField;
class KWClientStream;
class KWKeyboardResize;

class KWPaymentRedeemViewController : public KWViewController,
                                      public platform::ui::TextFieldDelegate,
                                      public KWQRCodeScannerDelegate {
 public:
  enum Option : uint32_t { OptionCard = 1, OptionPin = 2, OptionQR = 4 };
  static constexpr double kInset = 25;
  static constexpr double kFieldHeight = 48;
  static constexpr const char* kCardNoID = "redeem.cardNo";
  static constexpr const char* kPasswordID = "redeem.password";
  static constexpr const char* kPinID = "redeem.pin";
  static constexpr const char* kRedeemID = "redeem.button";
  static constexpr const char* kQRButtonID = "redeem.qr";

  KWPaymentRedeemViewController(KWScreenContext context, uint32_t options,
                                std::optional<std::string> pinNumber);
  ~KWPaymentRedeemViewController() override;
  std::string className() const override { return "KWPaymentRedeemViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  // Lays the controls out for the current options.
  void setUpConstraints();

  void didTapRedeem();
  void didTapQRCodeBtn();
  void clearTextFields();
  void didTapBlank();
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

  // A callback for a finished scanner top-up: no error clears the fields.
  std::function<void(const std::optional<platform::Error>&)> redeemCompleteBlock();
  // A callback that takes a card password: the card road with it filled in.
  std::function<void(const std::string&)> cardAndPasswordBlock();

  // KWQRCodeScannerDelegate: the scanned text, redeemed by its form.
  void didDetectValidQRCode(const std::string& text, KWQRCodeScannerViewController& scanner) override;

  uint32_t options() const { return options_; }
  bool isRedeeming() const { return redeeming_; }
  KWBorderedTextField& cardNoField() const { return *tfCardNo_; }
  KWBorderedTextField& passwordField() const { return *tfPassword_; }
  KWBorderedTextField& pinField() const { return *tfPin_; }
  platform::ui::Button& redeemButton() const { return *btnRedeem_; }
  platform::ui::Label& orLabel() const { return *lblOR_; }
  platform::ui::Button& qrCodeButton() const { return *qrCodeBtn_; }
  platform::ui::Label& qrCodeTip() const { return *qrCodeTip_; }
  platform::ui::View& scrollContainer() const { return *scrollContainer_; }
  const std::shared_ptr<KWQRCodeScannerViewController>& qrCodeScannerVC() const { return qrCodeScannerVC_; }

 private:
  // The top-up of one card; nothing while another is in flight.
  void redeem(const std::optional<std::string>& cardNo, const std::string& pin,
              std::function<void(const std::optional<platform::Error>&)> done);
  void switchToCardRoadWithPassword(const std::string& password);
  void redeemScannedCode(const std::string& text, KWQRCodeScannerViewController& scanner);

  KWScreenContext context_;
  uint32_t options_;
  std::optional<std::string> initialPin_;
  bool redeeming_ = false;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> scrollContainer_;
  std::shared_ptr<KWBorderedTextField> tfCardNo_;
  std::shared_ptr<KWBorderedTextField> tfPassword_;
  std::shared_ptr<KWBorderedTextField> tfPin_;
  std::shared_ptr<platform::ui::Button> btnRedeem_;
  std::shared_ptr<platform::ui::Label> lblOR_;
  std::shared_ptr<platform::ui::Button> qrCodeBtn_;
  std::shared_ptr<platform::ui::Label> qrCodeTip_;
  std::shared_ptr<KWQRCodeScannerViewController> qrCodeScannerVC_;
  std::shared_ptr<KWKeyboardResize> keyboardResize_;
  rx::Subscription request_;
};

}  // namespace tolvan
