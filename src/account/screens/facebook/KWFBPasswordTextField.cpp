#include "account/screens/facebook/KWFBPasswordTextField.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePassword.h"

namespace tolvan {

using namespace platform::ui;

std::shared_ptr<KWFBPasswordTextField> KWFBPasswordTextField::create(const Rect& frame) {
  auto field = std::make_shared<KWFBPasswordTextField>(frame);
  field->setUpSignals();
  field->configureTheme();
  kwRegisterThemeable(field.get(), field);
  return field;
}

KWFBPasswordTextField::KWFBPasswordTextField(const Rect& frame) : KWBorderedTextField(frame) {
  hide_ = Button::make();
  hide_->setFrame({0, 0, kHideButtonWidth, frame.height()});
  if (auto image = ImageAssets::shared().named("ele_nac_ic_password_n"))
    hide_->setImage(image->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
  setRightView(hide_);
  setRightViewMode(TextFieldViewMode::Always);
  setSecureTextEntry(true);
}

void KWFBPasswordTextField::setUpSignals() {
  auto weak = platform::weakSelf(this);
  hide_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto self = weak.lock()) self->toggleSecureEntry();
  });
}

void KWFBPasswordTextField::toggleSecureEntry() {
  setSecureTextEntry(!isSecureTextEntry());
  tintHide();
  resignFirstResponder();
}

void KWFBPasswordTextField::tintHide() {
  auto themes = kwThemesOf(this);
  if (!themes || !hide_) return;
  const auto& password = *themes->app()->password();
  hide_->setTintColor(isSecureTextEntry() ? password.colorShowInactive() : password.colorShowActive());
}

void KWFBPasswordTextField::configureTheme() {
  KWBorderedTextField::configureTheme();
  tintHide();
}

void KWFBPasswordTextField::layoutSubviews() {
  KWBorderedTextField::layoutSubviews();
  const Rect b = bounds();
  hide_->setFrame({b.width() - kHideButtonWidth, 0, kHideButtonWidth, b.height()});
}

}  // namespace tolvan
