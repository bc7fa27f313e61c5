/*
 * Runs the name row of the login page: a text field with a clear button and an arrow at its right
 * end. Edits, the end of editing, the return key and arrow taps go to a delegate that is held
 * weakly and may be absent. Showing or hiding a button after set-up asks for a new layout, because
 * layoutSubviews gives a hidden button no width and leaves the rest to the field.
 */
#include "account/screens/login/KWLoginUsernameView.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using namespace platform::ui;

std::shared_ptr<KWLoginUsernameView> KWLoginUsernameView::create() {
  std::shared_ptr<KWLoginUsernameView> view(new KWLoginUsernameView());
  // Set-up needs shared and weak pointers to the view, which do not exist until a shared_ptr owns
  // it, so the constructor cannot do this.
  view->setUp();
  return view;
}

KWLoginUsernameView::KWLoginUsernameView()
    : KWLoginInputRow("icon_login_user", "ky_hint_username", std::make_shared<TextField>()) {}

void KWLoginUsernameView::setUp() {
  auto field = textField();
  field->traits().autocorrectionType = TextAutocorrectionType::No;
  field->traits().autocapitalizationType = TextAutocapitalizationType::None;
  field->setReturnKeyType(ReturnKeyType::Next);
  field->setAccessibilityIdentifier(kFieldID);
  auto blank = std::make_shared<View>(Rect{0, 0, kFieldMargin, 1});
  field->setLeftView(blank);
  field->setLeftViewMode(TextFieldViewMode::Always);
  field->setDelegate(platform::sharedSelf(this));
  // The row keeps its controls and they keep these handlers; a strong pointer in them would hold
  // the row alive for good.
  auto weak = platform::weakSelf(this);
  field->addTarget(weak, ControlEventEditingChanged, [weak](Control&) {
    if (auto self = weak.lock()) self->textDidChange();
  });

  delete_ = Button::make();
  delete_->setImage(kwAppThemeOf(this)->common()->imgDelete());
  delete_->setAccessibilityIdentifier(kClearID);
  delete_->setHidden(true);
  delete_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    auto self = weak.lock();
    if (!self) return;
    self->textField()->setText("");
    self->textDidChange();
  });
  addSubview(delete_);

  arrow_ = Button::make();
  arrow_->setImage(ImageAssets::shared().named("ele_nav_ic_arrow_right"));
  arrow_->setAccessibilityIdentifier(kArrowID);
  arrow_->setHidden(true);
  arrow_->addTarget(weak, ControlEventTouchUpInside, [weak](Control&) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate_.lock()) d->usernameViewDidTapArrow(*self);
  });
  addSubview(arrow_);
}

// Any state other than 0, 1 or 2 is stored but leaves the arrow as it was.
void KWLoginUsernameView::setArrowState(int state) {
  arrowState_ = state;
  if (state == 0) {
    arrow_->setHidden(true);
  } else if (state == 1 || state == 2) {
    arrow_->setHidden(false);
    turnArrow(*arrow_, state);
  }
  setNeedsLayout();
}

void KWLoginUsernameView::refreshDeleteButton() {
  delete_->setHidden(textField()->text().empty());
  setNeedsLayout();
}

void KWLoginUsernameView::textDidChange() {
  refreshDeleteButton();
  // The delegate may let go of the row during the call, so the row holds itself until the call
  // returns.
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->usernameViewDidChangeText(*this, textField()->text());
}

void KWLoginUsernameView::textFieldDidBeginEditing(TextField&) {
  refreshDeleteButton();
}

void KWLoginUsernameView::textFieldDidEndEditing(TextField&) {
  // The clear button belongs to editing and goes when the focus does, even with text left.
  delete_->setHidden(true);
  setNeedsLayout();
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->usernameViewDidEndEditingText(*this, textField()->text());
}

bool KWLoginUsernameView::textFieldShouldReturn(TextField&) {
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) return d->usernameViewShouldReturn(*this);
  return true;
}

void KWLoginUsernameView::layoutSubviews() {
  KWLoginInputRow::layoutSubviews();
  const Rect b = bounds();
  const double fieldX = layoutIconAndDivider();
  const double arrowWidth = arrow_->isHidden() ? 0 : kButtonWidth;
  const double deleteWidth = delete_->isHidden() ? 0 : kButtonWidth;
  // Places are worked out from the right: inset, arrow, clear button. Without an arrow the clear
  // button moves into its place.
  const double arrowX = b.width() - kTrailingInset - arrowWidth;
  arrow_->setFrame({arrowX, 0, arrowWidth, b.height()});
  const double deleteX = arrowX - deleteWidth;
  delete_->setFrame({deleteX, 0, deleteWidth, b.height()});
  // In a very narrow row the width stops at zero instead of turning negative.
  textField()->setFrame({fieldX, 0, std::max(0.0, deleteX - fieldX), b.height()});
}

}  // namespace tolvan
