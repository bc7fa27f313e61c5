#include "account/screens/login/KWLoginPasswordView.h"

#include "platform/foundation/WeakSelf.h"

#include "account/screens/login/KWLoginPasswordField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePassword.h"

namespace tolvan {

using namespace platform::ui;

std::shared_ptr<KWLoginPasswordView> KWLoginPasswordView::create() {
  std::shared_ptr<KWLoginPasswordView> view(new KWLoginPasswordView());
  view->setUp();
  return view;
}

KWLoginPasswordView::KWLoginPasswordView()
    : KWLoginInputRow("icon_login_password", "ky_hint_password", std::make_shared<KWLoginPasswordField>()) {}

void KWLoginPasswordView::setUp() {
  auto field = textField();
  field->setSecureTextEntry(true);
  field->setReturnKeyType(ReturnKeyType::Done);
  field->setAccessibilityIdentifier(kFieldID);
  auto blank = std::make_shared<View>(Rect{0, 0, kFieldMargin, 1});
  field->setLeftView(blank);
  field->setLeftViewMode(TextFieldViewMode::Always);
  auto self = platform::sharedSelf(this);
  field->setDelegate(self);
  std::weak_ptr<KWLoginPasswordView> weak = self;
  field->addTarget(weak, ControlEventEditingChanged, [weak](Control&) {
    if (auto me = weak.lock()) me->refreshDeleteButton();
  });

  delete_ = Button::make();
  delete_->setImage(kwAppThemeOf(this)->common()->imgDelete());
  delete_->setAccessibilityIdentifier(kClearID);
  delete_->setHidden(true);
  delete_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    auto me = weak.lock();
    if (!me) return;
    me->textField()->setText("");
    me->refreshDeleteButton();
  });
  addSubview(delete_);

  showPassword_ = Button::make();
  auto eye = ImageAssets::shared().named("ele_nac_ic_password_n");
  showPassword_->setImage(eye ? eye->withRenderingMode(ImageRenderingMode::AlwaysTemplate) : nullptr);
  showPassword_->setTintColor(kwAppThemeOf(this)->password()->colorShowInactive());
  showPassword_->setAccessibilityIdentifier(kShowPasswordID);
  showPassword_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    if (auto me = weak.lock()) me->toggleSecureEntry();
  });
  addSubview(showPassword_);
}

void KWLoginPasswordView::toggleSecureEntry() {
  auto field = textField();
  field->resignFirstResponder();
  field->setSecureTextEntry(!field->isSecureTextEntry());
  auto theme = kwAppThemeOf(this)->password();
  showPassword_->setTintColor(field->isSecureTextEntry() ? theme->colorShowInactive()
                                                         : theme->colorShowActive());
}

void KWLoginPasswordView::refreshDeleteButton() {
  delete_->setHidden(textField()->text().empty());
  setNeedsLayout();
}

void KWLoginPasswordView::textFieldDidBeginEditing(TextField&) {
  refreshDeleteButton();
}

void KWLoginPasswordView::textFieldDidEndEditing(TextField&) {
  delete_->setHidden(true);
  setNeedsLayout();
}

bool KWLoginPasswordView::textFieldShouldReturn(TextField&) {
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) return d->passwordViewShouldReturn(*this);
  return true;
}

void KWLoginPasswordView::layoutSubviews() {
  KWLoginInputRow::layoutSubviews();
  const Rect b = bounds();
  const double fieldX = layoutIconAndDivider();
  const double showX = b.width() - kTrailingInset - kButtonWidth;
  showPassword_->setFrame({showX, (b.height() - kButtonWidth) / 2, kButtonWidth, kButtonWidth});
  const double deleteWidth = delete_->isHidden() ? 0 : kButtonWidth;
  const double deleteX = showX - deleteWidth;
  delete_->setFrame({deleteX, (b.height() - kButtonWidth) / 2, deleteWidth, kButtonWidth});
  textField()->setFrame({fieldX, 0, std::max(0.0, deleteX - fieldX), b.height()});
}

}  // namespace tolvan
