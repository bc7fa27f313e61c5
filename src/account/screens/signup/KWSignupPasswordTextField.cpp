/*
 * Layers a show/hide button over the base sign-up field and flips the inner field's secure entry
 * with it. Both setup and layout call the base first, since the button is placed from the state
 * icon's frame.
 */
#include "account/screens/signup/KWSignupPasswordTextField.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePassword.h"

namespace tolvan {

using namespace platform::ui;

void KWSignupPasswordTextField::setup() {
  KWSignupTextField::setup();
  showPassword_ = std::make_shared<Button>();
  showPassword_->setAccessibilityIdentifier(kShowPasswordID);
  if (auto image = ImageAssets::shared().named("ele_nac_ic_password_n")) {
    showPassword_->setImage(image->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  }
  showPassword_->setTintColor(kwAppThemeOf(this)->password()->colorShowInactive());
  auto weakSelf = platform::weakSelf(this);
  showPassword_->addTarget(weakSelf, ControlEventTouchUpInside, [weakSelf](Control&) {
    if (auto self = weakSelf.lock()) self->toggleShowPassword();
  });
  addSubview(showPassword_);
  // Keeps typed text clear of the button. In a 325-point row the input is 292 wide, so text ends
  // at 252, just before the button's leftmost x of 292 - 39 = 253.
  field()->setRightView(std::make_shared<View>(Rect{0, 0, kRightSpacer, 1}));
  field()->setRightViewMode(TextFieldViewMode::Always);
}

void KWSignupPasswordTextField::toggleShowPassword() {
  // Reads the inner field's own flag, so a tap also follows a change made by setFieldType.
  const bool hidden = !field()->isSecureTextEntry();
  field()->setSecureTextEntry(hidden);
  field()->resignFirstResponder();
  auto theme = kwAppThemeOf(this)->password();
  showPassword_->setTintColor(hidden ? theme->colorShowInactive() : theme->colorShowActive());
}

void KWSignupPasswordTextField::layoutSubviews() {
  KWSignupTextField::layoutSubviews();
  const Rect icon = stateIcon()->frame();
  // The base setFieldState asks for layout, which is what moves the button when an icon appears or
  // goes.
  const double x = fieldState() == FieldStateNone ? icon.maxX() - kButtonWidth : icon.minX() - 39;
  showPassword_->setFrame({x, 0, kButtonWidth, kFieldHeight});
}

}  // namespace tolvan
