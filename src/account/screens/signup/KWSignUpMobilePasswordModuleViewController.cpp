#include "account/screens/signup/KWSignUpMobilePasswordModuleViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "account/screens/signup/KWCaptchaViewController.h"
#include "account/screens/signup/KWSignUpMobilePasswordModulePresenter.h"
#include "account/screens/signup/KWSignupPasswordTextField.h"
#include "account/signup/KWSignupManager.h"
#include "hub/KWClientStream.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

using namespace platform::ui;

KWSignUpMobilePasswordModuleViewController::~KWSignUpMobilePasswordModuleViewController() {
  if (presenter_) presenter_->releaseWireframe();
}

AttributedString KWSignUpMobilePasswordModuleViewController::footerText(const std::string& phrase) const {
  auto common = kwAppThemeOf(context_)->common();
  TextAttributes regular;
  regular.font = KWTheme::fontOfSize(12);
  regular.foregroundColor = common->primaryLighterTextColor();
  TextAttributes bold;
  bold.font = KWTheme::boldFontOfSize(12);
  bold.foregroundColor = common->primaryTextColor();
  AttributedString out("");
  size_t start = 0;
  bool isBold = false;
  while (true) {
    const size_t hash = phrase.find('#', start);
    const std::string piece =
        phrase.substr(start, hash == std::string::npos ? std::string::npos : hash - start);
    out.append(AttributedString(piece, isBold ? bold : regular));
    if (hash == std::string::npos) break;
    start = hash + 1;
    isBold = !isBold;
  }
  return out;
}

void KWSignUpMobilePasswordModuleViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_label_password");
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWSignUpMobilePasswordModuleViewController> weak = self;

  passwordField_ = KWSignupTextField::create<KWSignupPasswordTextField>();
  passwordField_->setPlaceholder(kwPhraseOf(context_, "ky_label_password"));
  passwordField_->setFieldType(KWSignupFieldPassword);
  passwordField_->setDelegate(self);
  passwordField_->field()->setAccessibilityIdentifier(kFieldID);
  view()->addSubview(passwordField_);

  confirmButton_ = Button::make();
  KWThemeRoundActionButton::themeActionButton(*confirmButton_);
  confirmButton_->setTitle(kwPhraseOf(context_, "ky_bt_confirm"));
  confirmButton_->setAccessibilityIdentifier(kConfirmID);
  confirmButton_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->didTapConfirm();
  });
  confirmButton_->setEnabled(false);
  view()->addSubview(confirmButton_);

  termsLabel_ = std::make_shared<Label>();
  termsLabel_->setNumberOfLines(0);
  termsLabel_->setAttributedText(footerText(kwPhraseOf(context_, "ky_label_password_footer")));
  view()->addSubview(termsLabel_);
  view()->setNeedsLayout();
}

void KWSignUpMobilePasswordModuleViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  captcha_.forget();
}

void KWSignUpMobilePasswordModuleViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  const double w = std::max(0.0, view()->bounds().width() - 50);
  const double top = view()->safeAreaInsets().top;
  passwordField_->setFrame({25, top + 25, w, passwordField_->sizeThatFits({w, 1000}).height});
  confirmButton_->setFrame(
      {25, passwordField_->frame().maxY() + 20, w, KWThemeRoundActionButton::actionButtonHeight()});
  const Size label = termsLabel_->sizeThatFits({w, 1000});
  termsLabel_->setFrame({25, confirmButton_->frame().maxY() + 10, w, label.height});
}

void KWSignUpMobilePasswordModuleViewController::refreshLayoutDuringAnimation() {
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void KWSignUpMobilePasswordModuleViewController::textFieldDidChangeText(KWSignupTextField&,
                                                                        const std::string&) {
  confirmButton_->setEnabled(false);
}

void KWSignUpMobilePasswordModuleViewController::checkField() {
  const std::string text = passwordField_->text();
  if (text.empty()) {
    // A message already shown stays; only the icon goes.
    passwordField_->setFieldState(KWSignupTextField::FieldStateNone);
    confirmButton_->setEnabled(false);
    return;
  }
  passwordField_->setFieldState(KWSignupTextField::FieldStateLoading);
  auto weak = platform::weakSelf(this);
  auto apply = [weak](bool valid) {
    auto me = weak.lock();
    if (!me) return;
    if (valid) {
      me->passwordField_->setFieldState(KWSignupTextField::FieldStateValid);
      me->passwordField_->setErrorText(std::nullopt);
    } else {
      me->passwordField_->setFieldState(KWSignupTextField::FieldStateInvalid);
      me->passwordField_->setErrorText(kwPhraseOf(me->context_, "ky_signup_enter_valid_password"));
    }
    me->confirmButton_->setEnabled(me->passwordField_->fieldState() == KWSignupTextField::FieldStateValid);
    me->view()->setNeedsLayout();
  };
  auto hub = context_.lockHub();
  auto signup = hub ? hub->manager<KWSignupManager>() : nullptr;
  if (!signup) {
    // Without the service (the screen made alone) the same rules apply on the device.
    apply(!KWSignupManager::errorFromPassword(text, std::nullopt));
    return;
  }
  check_ = signup->checkText(text, KWSignupFieldPassword)
               .take(1)
               .subscribe([apply](const KWSignupCheckItem& item) { apply(!item.error); },
                          [apply](const platform::Error&) { apply(false); });
}

void KWSignUpMobilePasswordModuleViewController::didTapConfirm() {
  passwordField_->resignFirstResponder();
  if (presenter_) presenter_->didTapNextButtonWithPassword(passwordField_->text());
}

void KWSignUpMobilePasswordModuleViewController::viewHudShowLoadingInView() {
  hudShowLoadingInView(*view());
}

void KWSignUpMobilePasswordModuleViewController::viewHudHideInView() {
  hudHideInView(*view());
  captcha_.hideHud();
}

void KWSignUpMobilePasswordModuleViewController::showAlertViewWithErrorMessage(const std::string& text) {
  captcha_.showErrorOn(*this, text);
}

void KWSignUpMobilePasswordModuleViewController::handleManualCaptcha() {
  auto weak = platform::weakSelf(this);
  captcha_.demand(*this, [weak](KWCaptchaViewController& screen) {
    auto me = weak.lock();
    if (!me || !me->presenter_) return;
    hudShowLoadingInView(*screen.view());
    me->presenter_->didTapNextButtonWithPassword(me->passwordField_->text(), screen.captchaText(),
                                                 screen.captchaKey());
  });
}

}  // namespace tolvan
