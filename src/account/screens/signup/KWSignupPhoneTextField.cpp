/*
 * Puts a calling-code button in front of the base input and joins its code to the typed digits.
 * The chosen country lives only in the button, so the code, the country and the full number are
 * read through it.
 */
#include "account/screens/signup/KWSignupPhoneTextField.h"

#include "account/screens/signup/KWSignupCountryCodeView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Layer.h"

namespace tolvan {

using namespace platform::ui;

void KWSignupPhoneTextField::setup() {
  KWSignupTextField::setup();
  phoneCountry_ = std::make_shared<KWSignupCountryCodeView>();
  phoneCountry_->setAccessibilityIdentifier(kCallingCodeID);
  auto weakSelf = platform::weakSelf(this);
  phoneCountry_->addTarget(weakSelf, ControlEventTouchUpInside, [weakSelf](Control&) {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto d = self->callingCodeDelegate_.lock()) d->textFieldDidTapCallingCode(*self);
  });
  addSubview(phoneCountry_);
  setKeyboardType(KeyboardType::PhonePad);
}

const KWCountryPhoneCodeItem& KWSignupPhoneTextField::item() const {
  return phoneCountry_->item();
}
void KWSignupPhoneTextField::setItem(const KWCountryPhoneCodeItem& item) {
  phoneCountry_->setItem(item);
}
std::string KWSignupPhoneTextField::mobileCountryCode() const {
  return item().callingCode();
}
std::string KWSignupPhoneTextField::mobileCountry() const {
  return item().countryCode();
}
std::string KWSignupPhoneTextField::text() const {
  // With SG chosen and nothing typed this is "65", so test for missing input with isEmpty, which
  // looks at the typed digits alone.
  return mobileCountryCode() + typedText();
}

void KWSignupPhoneTextField::layoutSubviews() {
  KWSignupTextField::layoutSubviews();
  const double w = bounds().width();
  const Size buttonSize = phoneCountry_->sizeThatFits({w, bounds().height()});
  phoneCountry_->setFrame({0, 0, buttonSize.width, buttonSize.height});
  // The base layout has just placed the input at x 0, possibly inside the error animation; that
  // movement is dropped before the real frame is set.
  field()->layer()->removeAllAnimations();
  // With a 100-point button in a 325-point row the width is 325 - 15 - 18 - 100 = 192, so the
  // right end stays at 292 as in the base.
  field()->setFrame(
      {phoneCountry_->frame().maxX(), 0, w - kIconWidth - kIconRightInset - buttonSize.width, kFieldHeight});
}

}  // namespace tolvan
