/*
 * Takes a prepaid card from typed fields or from the QR scanner and sends it through a single
 * top-up method. The option bits decide which controls are laid out and which fields a tap on the
 * redeem button reads; both change together when a card password turns up where a PIN was
 * expected. Typed and scanned codes are sorted by prepaidCardTypeFromPin, and both ways meet in
 * redeem, which holds the in-flight flag. Views are created once in viewDidLoad, and
 * setUpConstraints can then be run again whenever the options or bounds change.
 */
#include "payments/screens/KWPaymentRedeemViewController.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "payments/KWPaymentManager.h"
#include "payments/screens/KWPaymentTopUp.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/KWKeyboardShift.h"
#include "util/KWAnalyticsService.h"

namespace tolvan {

namespace {

using platform::ui::Rect;

// Autocorrection and automatic capitals are off because they would alter a typed code. The caller
// still has to set the delegate, which handles the Done key, and add the field to a view.
std::shared_ptr<KWBorderedTextField> makeField(const KWScreenContext& context, const char* placeholderKey,
                                               const char* id) {
  auto field = KWBorderedTextField::create({});
  field->setPlaceholder(kwPhraseOf(context, placeholderKey));
  field->traits().autocorrectionType = platform::ui::TextAutocorrectionType::No;
  field->traits().autocapitalizationType = platform::ui::TextAutocapitalizationType::None;
  field->setReturnKeyType(platform::ui::ReturnKeyType::Done);
  field->setAccessibilityIdentifier(id);
  return field;
}

// Takes a control out of the layout without removing it from its parent, so a later change of
// options can bring it back. The place helper in setUpConstraints undoes both steps.
void zeroSizeView(platform::ui::View& view) {
  view.setHidden(true);
  view.setFrame(Rect{0, 0, 0, 0});
}

// A tap, recorded by the analytics of the screen's hub.
void logTap(const std::weak_ptr<KWClientStream>& hub, const std::string& description) {
  if (auto h = hub.lock()) h->analytics()->logTapWithDesc(description);
}

}  // namespace

// Just stores its arguments: the fields do not exist until viewDidLoad, which copies the PIN into
// its field.
KWPaymentRedeemViewController::KWPaymentRedeemViewController(KWScreenContext context, uint32_t options,
                                                             std::optional<std::string> pinNumber)
    : context_(std::move(context)), options_(options), initialPin_(std::move(pinNumber)) {
  setTitlePhrase("ky_label_redeem");
}

KWPaymentRedeemViewController::~KWPaymentRedeemViewController() {
  // Null when the view never loaded, as viewDidLoad creates it.
  if (keyboardResize_) keyboardResize_->unregister();
}

void KWPaymentRedeemViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto weak = platform::weakSelf(this);
  // All fields, buttons and labels go into one container inside the scroll view; setUpConstraints
  // gives the container and the scrolling content the same size.
  scrollView_ = std::make_shared<platform::ui::ScrollView>();
  view()->addSubview(scrollView_);
  scrollContainer_ = std::make_shared<platform::ui::View>();
  scrollView_->addSubview(scrollContainer_);

  std::weak_ptr<platform::ui::TextFieldDelegate> delegate = weak;
  tfCardNo_ = makeField(context_, "ky_label_card_no", kCardNoID);
  tfPassword_ = makeField(context_, "ky_label_password", kPasswordID);
  // A card password is a secret: drawn as bullets and never copied out.
  tfPassword_->setSecureTextEntry(true);
  tfPin_ = makeField(context_, "ky_label_card_pin", kPinID);
  tfPin_->setKeyboardType(platform::ui::KeyboardType::NumberPad);
  // The PIN is filled in but not sent; it is sorted by its form when the user taps redeem.
  if (initialPin_) tfPin_->setText(*initialPin_);
  for (const auto& field : {tfCardNo_, tfPassword_, tfPin_}) {
    field->setDelegate(delegate);
    scrollContainer_->addSubview(field);
  }

  btnRedeem_ = platform::ui::Button::make();
  KWThemeRoundActionButton::themeActionButton(*btnRedeem_);
  btnRedeem_->setTitle(kwPhraseOf(context_, "ky_label_redeem"));
  btnRedeem_->titleLabel()->setFont(KWTheme::fontOfSize(18));
  btnRedeem_->setAccessibilityIdentifier(kRedeemID);
  // The button belongs to this screen and keeps the closure, so a strong capture would make a
  // cycle.
  btnRedeem_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto me = weak.lock()) me->didTapRedeem();
  });
  scrollContainer_->addSubview(btnRedeem_);

  lblOR_ = std::make_shared<platform::ui::Label>();
  lblOR_->setText(kwPhraseOf(context_, "ky_lbl_or"));
  lblOR_->setFont(KWTheme::fontOfSize(18));
  lblOR_->setTextAlignment(platform::ui::TextAlignment::Center);
  scrollContainer_->addSubview(lblOR_);

  qrCodeBtn_ = platform::ui::Button::make();
  KWThemeRoundActionButton::themeActionButton(*qrCodeBtn_);
  qrCodeBtn_->setTitle(kwPhraseOf(context_, "ky_qr_btn_title"));
  qrCodeBtn_->titleLabel()->setFont(KWTheme::fontOfSize(18));
  qrCodeBtn_->setAccessibilityIdentifier(kQRButtonID);
  qrCodeBtn_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto me = weak.lock()) me->didTapQRCodeBtn();
  });
  scrollContainer_->addSubview(qrCodeBtn_);

  // In the scrolling content with the rest, so it moves with the button it explains.
  qrCodeTip_ = std::make_shared<platform::ui::Label>();
  qrCodeTip_->setText(kwPhraseOf(context_, "ky_qr_code_tip"));
  qrCodeTip_->setFont(KWTheme::fontOfSize(14));
  qrCodeTip_->setTextAlignment(platform::ui::TextAlignment::Center);
  qrCodeTip_->setNumberOfLines(0);
  scrollContainer_->addSubview(qrCodeTip_);

  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto me = weak.lock()) me->didTapBlank();
  });
  view()->addGestureRecognizer(tap);
  keyboardResize_ = KWKeyboardResize::make(scrollView_);
  // Runs after every control has been made, because the layout dereferences them all, including
  // those it hides. Theming follows for the same reason.
  setUpConstraints();
  configureTheme();
}

void KWPaymentRedeemViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  setUpConstraints();
}

void KWPaymentRedeemViewController::configureTheme() {
  KWViewController::configureTheme();
  // A null label means the view has not loaded. One check covers the tip label too, since
  // viewDidLoad creates both before it calls this method.
  if (!lblOR_) return;
  const auto& common = *kwAppThemeOf(context_)->common();
  lblOR_->setTextColor(common.primaryLighterTextColor());
  qrCodeTip_->setTextColor(common.primaryTextColor());
}

// Stacks the visible controls from top to bottom with a running y and hides the rest. Card road
// alone, with a 44-point button: card number at 25, password at 98, button at 171, content height
// 171 + 44 + 25 = 240. It may be called at any time and does nothing before the view has loaded.
void KWPaymentRedeemViewController::setUpConstraints() {
  if (!scrollView_) return;
  const Rect bounds = view()->bounds();
  const double w = bounds.width();
  // Clamped so that a view narrower than the two insets, such as one not yet sized, gives no
  // negative width.
  const double width = std::max(0.0, w - 2 * kInset);
  const double buttonHeight = KWThemeRoundActionButton::actionButtonHeight();
  scrollView_->setFrame(bounds);
  double y = kInset;
  // Uses y for the frame before moving it on by the height and one inset, so the order of the
  // calls is the order on screen. It also unhides the control, which an earlier pass may have
  // hidden.
  auto place = [&](platform::ui::View& v, double height) {
    v.setHidden(false);
    v.setFrame(Rect{kInset, y, width, height});
    y += height + kInset;
  };
  if (options_ & OptionCard) {
    place(*tfCardNo_, kFieldHeight);
    place(*tfPassword_, kFieldHeight);
  } else {
    zeroSizeView(*tfCardNo_);
    zeroSizeView(*tfPassword_);
  }
  // With both bits the PIN field comes last, right above the button.
  if (options_ & OptionPin) {
    if (!(options_ & OptionCard)) y = kInset;
    // With both bits set the PIN field starts at 25 + 2 * 73 = 171 and the button moves to 244.
    place(*tfPin_, kFieldHeight);
  } else {
    zeroSizeView(*tfPin_);
  }
  place(*btnRedeem_, buttonHeight);
  if (options_ & OptionQR) {
    // The very large height leaves the text unbounded, so the label reports the height it needs at
    // this width. The tip allows any number of lines and grows as its text wraps.
    place(*lblOR_, lblOR_->sizeThatFits({width, 1e6}).height);
    place(*qrCodeTip_, qrCodeTip_->sizeThatFits({width, 1e6}).height);
    place(*qrCodeBtn_, buttonHeight);
  } else {
    zeroSizeView(*lblOR_);
    zeroSizeView(*qrCodeTip_);
    zeroSizeView(*qrCodeBtn_);
  }
  // `y` already holds the 25 below the last button.
  scrollContainer_->setFrame(Rect{0, 0, w, y});
  // The content scrolls when y is greater than the height of the view.
  scrollView_->setContentSize({w, y});
}

// Closes the keyboard, then reads the fields of the current road. The card bit is tested first, so
// while it is set the PIN field is not read.
void KWPaymentRedeemViewController::didTapRedeem() {
  (void)view()->endEditing(true);
  // Checked before the fields are looked at, so a tap during a running request raises no alert and
  // cannot switch roads.
  if (redeeming_) return;
  auto weak = platform::weakSelf(this);
  // Clears on success only; after an error the entries stay so the user can correct them and try
  // again.
  auto clearOnSuccess = [weak](const std::optional<platform::Error>& error) {
    if (auto me = weak.lock(); me && !error) me->clearTextFields();
  };
  if (options_ & OptionCard) {
    const std::string cardNo = tfCardNo_->text();
    const std::string password = tfPassword_->text();
    // The sum is zero only if both fields are empty. With one of them filled, the pair goes on to
    // redeem as it stands.
    if (cardNo.size() + password.size() == 0) {
      presentViewController(
          KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_alert_prepaid_error_empty")),
          true);
      return;
    }
    redeem(cardNo, password, clearOnSuccess);
    return;
  }
  const std::string pin = tfPin_->text();
  if (pin.empty()) {
    presentViewController(
        KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_alert_card_pin_empty")), true);
    return;
  }
  // Nothing is sent on this path: the text moves to the password field, and the user has to tap
  // again on the card road.
  if (KWPaymentManager::prepaidCardTypeFromPin(pin) == KWPrepaidCardTypePassword) {
    switchToCardRoadWithPassword(pin);
    return;
  }
  // Only the card password form is singled out above. Any other typed text is sent as a PIN, even
  // one whose type is unknown, whereas the scanner rejects that type.
  redeem(std::nullopt, pin, clearOnSuccess);
}

// Both the button and the scanner send through here; a missing card number means that the PIN
// stands alone. If a request is already running it returns without calling done, so a caller that
// must react to that has to check redeeming_ itself.
void KWPaymentRedeemViewController::redeem(const std::optional<std::string>& cardNo, const std::string& pin,
                                           std::function<void(const std::optional<platform::Error>&)> done) {
  if (redeeming_) return;
  auto hub = context_.lockHub();
  auto weak = platform::weakSelf(this);
  // Set before subscribing: if the signal answered at once, setting it afterwards would leave it
  // true and block every later redeem.
  redeeming_ = true;
  request_ = topUpWithCardNo(*this, hub ? hub->manager<KWPaymentManager>() : nullptr, cardNo, pin)
                 .take(1)
                 .subscribe(
                     [weak, done](const rx::Unit&) {
                       // Reset before done runs, so that done may start another redeem. The done
                       // call sits outside the weak check and therefore has to guard its own
                       // references to the screen.
                       if (auto me = weak.lock()) me->redeeming_ = false;
                       if (done) done(std::nullopt);
                     },
                     [weak, done](const platform::Error& error) {
                       if (auto me = weak.lock()) me->redeeming_ = false;
                       if (done) done(error);
                     });
}

// Emptying the PIN field leaves no copy of the password in a control that is about to be hidden.
void KWPaymentRedeemViewController::switchToCardRoadWithPassword(const std::string& password) {
  tfPassword_->setText(password);
  tfPin_->setText("");
  // Drops the PIN bit and keeps the QR bit: 2 becomes 1, and 6 becomes 4 + 1 = 5. From then on the
  // redeem button reads the card fields.
  options_ = (options_ & OptionQR) ? (OptionCard | OptionQR) : OptionCard;
  setUpConstraints();
}

void KWPaymentRedeemViewController::didTapQRCodeBtn() {
  auto hub = context_.lockHub();
  logTap(context_.hub(), "payment_prepaid_scan_qr_code_" + (hub ? hub->region() : std::string()));
  qrCodeScannerVC_ = KWViewController::make<KWQRCodeScannerViewController>(context_);
  // The scanner gets a weak delegate because this screen holds the scanner strongly in a member.
  qrCodeScannerVC_->setDelegate(std::weak_ptr<KWQRCodeScannerDelegate>(platform::weakSelf(this)));
  qrCodeScannerVC_->setQrcodeHintMessage(kwPhraseOf(context_, "ky_label_qr_code_hint"));
  // Without a navigation controller the scanner is created but not shown.
  if (auto* nav = navigationController()) nav->pushViewController(qrCodeScannerVC_, true);
}

// The null check lets this be called before the view has loaded.
void KWPaymentRedeemViewController::clearTextFields() {
  for (const auto& field : {tfCardNo_, tfPassword_, tfPin_})
    if (field) field->setText("");
}

void KWPaymentRedeemViewController::didTapBlank() {
  (void)view()->endEditing(true);
}

// Done closes the keyboard and does not start a redeem.
bool KWPaymentRedeemViewController::textFieldShouldReturn(platform::ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}

std::function<void(const std::optional<platform::Error>&)>
KWPaymentRedeemViewController::redeemCompleteBlock() {
  auto weak = platform::weakSelf(this);
  return [weak](const std::optional<platform::Error>& error) {
    if (auto me = weak.lock(); me && !error) me->clearTextFields();
  };
}

std::function<void(const std::string&)> KWPaymentRedeemViewController::cardAndPasswordBlock() {
  auto weak = platform::weakSelf(this);
  return [weak](const std::string& text) {
    if (auto me = weak.lock()) me->switchToCardRoadWithPassword(text);
  };
}

void KWPaymentRedeemViewController::didDetectValidQRCode(const std::string& text,
                                                         KWQRCodeScannerViewController& scanner) {
  // The scanner stays open with a message, so the user can go on to another code.
  if (text.empty()) {
    scanner.promptMessage(kwPhraseOf(context_, "ky_qr_code_invalid"));
    return;
  }
  redeemScannedCode(text, scanner);
}

// The form of the code decides whether the scanner closes. A card password or a PIN returns to
// this screen, while an unknown form leaves the scanner up with a message.
void KWPaymentRedeemViewController::redeemScannedCode(const std::string& text,
                                                      KWQRCodeScannerViewController& scanner) {
  auto* nav = scanner.navigationController();
  switch (KWPaymentManager::prepaidCardTypeFromPin(text)) {
    case KWPrepaidCardTypePassword:
      // Popped without animation, so this screen is back before its fields change.
      if (nav) nav->popToViewController(this, false);
      cardAndPasswordBlock()(text);
      return;
    case KWPrepaidCardTypePin: {
      // A redeem already running keeps the scanner where it is.
      if (redeeming_) return;
      // The pop comes after the in-flight check above: redeem would return silently when busy, and
      // the scanner would have closed with nothing sent.
      if (nav) nav->popToViewController(this, true);
      auto hub = context_.lockHub();
      // Read now and captured by value, so the success event names the region of the scan even if
      // the hub is gone by the time the answer comes.
      const std::string region = hub ? hub->region() : std::string();
      auto complete = redeemCompleteBlock();
      redeem(std::nullopt, text,
             [complete, region, weakHub = context_.hub()](const std::optional<platform::Error>& error) {
               // Only a success is logged, but complete runs for both outcomes because it tests
               // the error itself before clearing the fields.
               if (!error) logTap(weakHub, "payment_prepaid_scan_qr_code_success_" + region);
               complete(error);
             });
      return;
    }
    case KWPrepaidCardTypeUnknown:
      scanner.promptMessage(kwPhraseOf(context_, "ky_qr_code_invalid"));
      return;
  }
}

}  // namespace tolvan
