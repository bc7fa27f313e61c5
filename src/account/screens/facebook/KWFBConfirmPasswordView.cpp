/*
 * Stacks two password fields of fixed height, stretches them to the view's width and treats them
 * as one control for focus and enabling. It does not compare the two texts.
 */
#include "account/screens/facebook/KWFBConfirmPasswordView.h"

#include "account/screens/facebook/KWFBPasswordTextField.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {

KWFBConfirmPasswordView::KWFBConfirmPasswordView() {
  // The width of 100 is provisional; layout replaces it with the view's own.
  passwordField_ = KWFBPasswordTextField::create({0, 0, 100, kFieldHeight});
  passwordField_->setPlaceholder(kwPhraseOf(this, "ky_hint_password"));
  addSubview(passwordField_);
  confirmPasswordField_ = KWFBPasswordTextField::create({0, 0, 100, kFieldHeight});
  confirmPasswordField_->setPlaceholder(kwPhraseOf(this, "ky_hint_confirm_password"));
  addSubview(confirmPasswordField_);
}

void KWFBConfirmPasswordView::dismissKeyboard() {
  // Either field may hold the focus, so both are asked to give it up.
  passwordField_->resignFirstResponder();
  confirmPasswordField_->resignFirstResponder();
}

bool KWFBConfirmPasswordView::editable() const {
  // One field can answer for both as long as they are switched through setEditable.
  return passwordField_->isEnabled();
}

void KWFBConfirmPasswordView::setEditable(bool editable) {
  passwordField_->setEnabled(editable);
  confirmPasswordField_->setEnabled(editable);
}

platform::ui::Size KWFBConfirmPasswordView::sizeThatFits(platform::ui::Size size) const {
  return {size.width, 2 * kFieldHeight + kGap};
}

void KWFBConfirmPasswordView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  passwordField_->setFrame({0, 0, w, kFieldHeight});
  // Starts at 42 + 10 = 52 and so ends at 94, the height reported by sizeThatFits.
  confirmPasswordField_->setFrame({0, kFieldHeight + kGap, w, kFieldHeight});
}

}  // namespace tolvan
