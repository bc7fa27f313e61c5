/*
 * Shows the code field with its confirm and resend buttons and holds the resend button back with a
 * countdown. Taps go to the presenter, which answers through the interface methods here. When the
 * server wants a captcha, the same request is sent again with the captcha's key and text. The
 * views are made in viewDidLoad and used without null checks, so the interface methods must not be
 * called before it.
 */
#include "account/screens/signup/KWSignUpMobileOTPModuleViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWSignUpMobileOTPModulePresenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"
#include "util/KWDispatch.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using namespace platform::ui;

// The presenter holds the wireframe strongly. Letting go here keeps the wireframe from outliving
// the screen through the presenter, and breaks the loop if the wireframe holds the presenter in
// turn.
KWSignUpMobileOTPModuleViewController::~KWSignUpMobileOTPModuleViewController() {
  if (presenter_) presenter_->releaseWireframe();
}

void KWSignUpMobileOTPModuleViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_verification_code");
  auto common = kwAppThemeOf(this)->common();
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWSignUpMobileOTPModuleViewController> weak = self;

  textLabel_ = std::make_shared<Label>();
  textLabel_->setFont(KWTheme::fontOfSize(14));
  textLabel_->setTextColor(common->primaryTextColor());
  textLabel_->setNumberOfLines(0);
  view()->addSubview(textLabel_);

  textField_ = KWSignupTextField::create();
  textField_->setPlaceholder(kwPhraseOf(this, "ky_label_enter_verify_code"));
  textField_->setKeyboardType(KeyboardType::NumberPad);
  textField_->setDelegate(self);
  textField_->field()->setAccessibilityIdentifier(kFieldID);
  view()->addSubview(textField_);

  nextButton_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*nextButton_);
  nextButton_->setTitle(kwPhraseOf(this, "ky_bt_confirm"));
  nextButton_->setAccessibilityIdentifier(kConfirmID);
  nextButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapNext();
  });
  view()->addSubview(nextButton_);

  retryLabel_ = std::make_shared<Label>();
  retryLabel_->setText(kwPhraseOf(this, "ky_label_sms_retry"));
  retryLabel_->setFont(KWTheme::fontOfSize(12));
  retryLabel_->setTextColor(common->primaryLighterTextColor());
  retryLabel_->setNumberOfLines(0);
  view()->addSubview(retryLabel_);

  retryButton_ = Button::make();
  retryButton_->layer()->setBorderWidth(KWTheme::pixel());
  retryButton_->layer()->setCornerRadius(3);
  retryButton_->setClipsToBounds(true);
  retryButton_->setTitle(kwPhraseOf(this, "kw_action_title_resend"));
  retryButton_->setTitleColor(common->primaryTextColor());
  retryButton_->setTitleColor(common->primaryLighterTextColor(), ControlStateDisabled);
  retryButton_->setAccessibilityIdentifier(kResendID);
  retryButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapRetry();
  });
  view()->addSubview(retryButton_);

  // Comes after the views are built, because the presenter sets the label's text and turns the
  // confirm button off straight away. The countdown likewise needs the resend button.
  if (presenter_) presenter_->viewDidLoad();
  setUpResendTimer();
  view()->setNeedsLayout();
}

void KWSignUpMobileOTPModuleViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  captcha_.forget();
}

// Stacks the views between margins of 25. At a width of 375, w is 325 and the right edge 350; a
// resend button 100 wide then starts at 250 and leaves its label 250 - 20 - 25 = 205. The button
// is measured with an almost unlimited width so that its title stays on one line, and the label's
// width is kept from going below zero beside a very wide button.
void KWSignUpMobileOTPModuleViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const double w = view()->bounds().width() - 50;
  const double top = view()->safeAreaInsets().top;
  const Size text = textLabel_->sizeThatFits({w, 1000});
  textLabel_->setFrame({25, top + 20, w, text.height});
  textField_->setFrame({25, textLabel_->frame().maxY() + 20, w, textField_->sizeThatFits({w, 1000}).height});
  nextButton_->setFrame(
      {25, textField_->frame().maxY() + 20, w, KWThemeRoundActionButton::actionButtonHeight()});
  const double buttonWidth = retryButton_->sizeThatFits({1e6, 45}).width + 20;
  const double right = 25 + w;
  retryButton_->setFrame({right - buttonWidth, nextButton_->frame().maxY() + 10, buttonWidth, 45});
  const double labelWidth = std::max(0.0, retryButton_->frame().minX() - 20 - 25);
  const Size label = retryLabel_->sizeThatFits({labelWidth, 1000});
  retryLabel_->setFrame({25, retryButton_->frame().midY() - label.height / 2, labelWidth, label.height});
}

void KWSignUpMobileOTPModuleViewController::setMobileNumberOTPInputText(const std::string& text) {
  textLabel_->setText(text);
  view()->setNeedsLayout();
}

void KWSignUpMobileOTPModuleViewController::enableConfirmButton(bool enable) {
  nextButton_->setEnabled(enable);
}

void KWSignUpMobileOTPModuleViewController::enableRetryButton(bool enable) {
  // While the countdown runs the resend button is the countdown's.
  if (resendDisabledTime_ > 0) return;
  auto common = kwAppThemeOf(this)->common();
  retryButton_->setEnabled(enable);
  retryButton_->layer()->setBorderColor(enable ? common->primaryTextColor()
                                               : common->primaryLighterTextColor());
}

void KWSignUpMobileOTPModuleViewController::setUpResendTimer() {
  resendDisabledTime_ = kResendSeconds;
  updateResendButton();
}

// One step of the countdown, run at once by setUpResendTimer and then by each tick. The time is
// lowered before it is shown: starting from 3, the title reads (2), (1) and (0) a second apart,
// and the fourth run, three seconds after the first, turns the button on.
void KWSignUpMobileOTPModuleViewController::updateResendButton() {
  auto common = kwAppThemeOf(this)->common();
  if (resendDisabledTime_ <= 0) {
    retryButton_->setEnabled(true);
    retryButton_->layer()->setBorderColor(common->primaryTextColor());
    return;
  }
  retryButton_->setEnabled(false);
  retryButton_->layer()->setBorderColor(common->primaryLighterTextColor());
  resendDisabledTime_ -= 1;
  // Only the disabled title carries the seconds, so the plain one is back as soon as the button is
  // enabled. Its width changes with the number, hence the new layout.
  retryButton_->setTitle(formatPhrase("%@ (%d)", {kwPhraseOf(this, "kw_action_title_resend"),
                                                  static_cast<int>(resendDisabledTime_)}),
                         ControlStateDisabled);
  view()->setNeedsLayout();
  // One tick at a time: a restart only resets the time left.
  if (tickScheduled_) return;
  tickScheduled_ = true;
  auto weak = platform::weakSelf(this);
  KWDispatchMain::dispatchDelay(
      [weak] {
        auto me = weak.lock();
        if (!me) return;
        // Cleared before the update, which otherwise would take this tick as still pending and
        // schedule no further one.
        me->tickScheduled_ = false;
        me->updateResendButton();
      },
      1.0);
}

void KWSignUpMobileOTPModuleViewController::viewHudShowLoadingInView() {
  hudShowLoadingInView(*view());
}

// The request may have been sent from the captcha screen, so the hud there is hidden as well.
void KWSignUpMobileOTPModuleViewController::viewHudHideInView() {
  hudHideInView(*view());
  captcha_.hideHud();
}

void KWSignUpMobileOTPModuleViewController::hideCaptchaIfNeeded() {
  captcha_.pop(*this);
}

void KWSignUpMobileOTPModuleViewController::showAlertViewWithErrorMessage(const std::string& text) {
  captcha_.showErrorOn(*this, text);
}

void KWSignUpMobileOTPModuleViewController::handleManualCaptchaForOTP() {
  openCaptcha(true);
}
void KWSignUpMobileOTPModuleViewController::handleManualCaptchaForRetry() {
  openCaptcha(false);
}

// forConfirm remembers which request asked for the captcha, so that the same one is repeated. The
// code is read from the field only when the captcha is handed in, not when it opens. The callback
// goes to captcha_, a member of this screen, so it holds the screen weakly to avoid keeping it
// alive.
void KWSignUpMobileOTPModuleViewController::openCaptcha(bool forConfirm) {
  auto weak = platform::weakSelf(this);
  captcha_.demand(*this, [weak, forConfirm](KWCaptchaViewController& screen) {
    auto me = weak.lock();
    if (!me || !me->presenter_) return;
    if (forConfirm) {
      me->presenter_->didTapNextButtonWithCode(me->textField_->text(), screen.captchaKey(),
                                               screen.captchaText());
    } else {
      me->presenter_->didTapRetryButtonCaptchaKey(screen.captchaKey(), screen.captchaText());
    }
  });
}

void KWSignUpMobileOTPModuleViewController::textFieldDidChangeText(KWSignupTextField&,
                                                                   const std::string& text) {
  // The presenter sends whatever code it is given, so this button state is what keeps an empty one
  // from being confirmed.
  enableConfirmButton(!text.empty());
  enableRetryButton(!text.empty());
}

void KWSignUpMobileOTPModuleViewController::didTapNext() {
  textField_->resignFirstResponder();
  if (presenter_) presenter_->didTapNextButtonWithCode(textField_->text());
}

// A resend starts over with an empty field. The countdown begins with the tap, without waiting for
// the answer, so a failed resend has to wait as well; a successful one sets the time back to the
// full length. Repeats from the captcha screen go straight to the presenter and do not pass
// through here.
void KWSignUpMobileOTPModuleViewController::didTapRetry() {
  textField_->setText("");
  enableConfirmButton(false);
  textField_->resignFirstResponder();
  if (presenter_) presenter_->didTapRetryButtonCaptchaKey(std::nullopt, std::nullopt);
  setUpResendTimer();
}

}  // namespace tolvan
