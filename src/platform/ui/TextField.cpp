/*
 * Shows an editor's text through a label and turns responder changes, keys and touches into edits
 * and events. Setters store a value and call refresh, which fills the label, hides or shows the
 * side views and asks for layout. Typed text goes to the editor, which calls back to ask the
 * delegate and then to report the change. The editing_ flag follows the responder state and drives
 * the view modes, so each change of it is followed by a refresh.
 */
#include "platform/ui/TextField.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TextEditMenu.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
constexpr double kClearButtonSize = 19;
constexpr double kInset = 7;
}  // namespace

TextField::TextField() {
  setup();
}
TextField::TextField(const Rect& frame) : Control(frame) {
  setup();
}
TextField::~TextField() = default;

// Both constructors end up here. refresh comes last because it uses the label and the clear button
// without checking them.
void TextField::setup() {
  label_ = std::make_shared<Label>();
  label_->setUserInteractionEnabled(false);
  addSubview(label_);
  clearButton_ = Button::make(ButtonType::Custom);
  clearButton_->setTitle("⊗");
  clearButton_->setTitleColor(Color::rgba(0.56, 0.56, 0.58));
  clearButton_->setAccessibilityIdentifier("TextFieldClearButton");
  clearAction_ =
      clearButton_->addAction(ControlEventTouchUpInside, [this](Control&) { clearButtonTapped(); });
  addSubview(clearButton_);
  auto press = std::make_shared<LongPressGestureRecognizer>();
  press->addAction([this](GestureRecognizer& g) {
    // Later states of the same press are ignored, so one press opens the menu once.
    if (g.state() == GestureRecognizer::State::Began) showEditMenu();
  });
  addGestureRecognizer(press);
  setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
  refresh();
}

void TextField::setText(std::string_view text) {
  // The editor reports no text change for a programmatic set, so the field must refresh itself.
  editor_.setText(text);
  refresh();
}

void TextField::setAttributedText(const AttributedString& text) {
  editor_.setAttributedText(text);
  refresh();
}

void TextField::setPlaceholder(std::string p) {
  placeholder_ = std::move(p);
  refresh();
}

void TextField::setPlaceholderColor(const Color& c) {
  placeholderColor_ = c;
  refresh();
}

void TextField::setFont(const Font& f) {
  font_ = f;
  refresh();
}

void TextField::setTextColor(const Color& c) {
  textColor_ = c;
  refresh();
}

void TextField::setTextAlignment(TextAlignment a) {
  alignment_ = a;
  refresh();
}

void TextField::setBorderStyle(TextBorderStyle s) {
  borderStyle_ = s;
  bool line = s != TextBorderStyle::None;
  layer()->setBorderWidth(line ? 0.5 : 0);
  layer()->setBorderColor(Color::rgba(0.8, 0.8, 0.8));
  layer()->setCornerRadius(s == TextBorderStyle::RoundedRect ? 5 : 0);
  // The border style decides the side inset, so the subviews must be placed again.
  setNeedsLayout();
}

void TextField::setClearButtonMode(TextFieldViewMode m) {
  clearMode_ = m;
  refresh();
}

void TextField::setLeftView(std::shared_ptr<View> v) {
  // Detach the old view first, or it would stay in the field as a subview that nothing here
  // tracks.
  if (leftView_) leftView_->removeFromSuperview();
  leftView_ = std::move(v);
  if (leftView_) addSubview(leftView_);
  refresh();
}

void TextField::setRightView(std::shared_ptr<View> v) {
  if (rightView_) rightView_->removeFromSuperview();
  rightView_ = std::move(v);
  if (rightView_) addSubview(rightView_);
  refresh();
}

void TextField::setLeftViewMode(TextFieldViewMode m) {
  leftMode_ = m;
  refresh();
}

void TextField::setRightViewMode(TextFieldViewMode m) {
  rightMode_ = m;
  refresh();
}

void TextField::setSecureTextEntry(bool v) {
  traits_.secureTextEntry = v;
  refresh();
}

bool TextField::shows(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::Always:
      return true;
    case TextFieldViewMode::WhileEditing:
      return editing_;
    case TextFieldViewMode::UnlessEditing:
      return !editing_;
  }
  return false;
}

std::string TextField::displayedText() const {
  if (!traits_.secureTextEntry) return editor_.text();
  // One bullet per user-perceived character.
  auto count = graphemeBoundaries(editor_.storage().utf16()).size();
  std::string out;
  // The boundaries include both ends of the text, so counting starts at 1: boundaries 0, 1, 3 give
  // two bullets. An empty list gives none.
  for (size_t i = 1; i < count; ++i) out += "•";
  return out;
}

// Brings the subviews in line with the stored state; call it after changing the text, the style, a
// view mode or editing_. Empty text shows the placeholder and hides the clear button in every
// mode. Secure text reaches the label only as bullets, which also drops its attributes.
void TextField::refresh() {
  bool empty = editor_.length() == 0;
  if (empty) {
    label_->setText(placeholder_);
    label_->setTextColor(placeholderColor_);
  } else if (traits_.secureTextEntry) {
    label_->setText(displayedText());
    label_->setTextColor(textColor_);
  } else {
    label_->setAttributedText(editor_.storage());
    label_->setTextColor(textColor_);
  }
  label_->setFont(font_);
  label_->setTextAlignment(alignment_);
  clearButton_->setHidden(empty || !shows(clearMode_));
  if (leftView_) leftView_->setHidden(!shows(leftMode_));
  if (rightView_) rightView_->setHidden(!shows(rightMode_));
  setNeedsLayout();
}

// Narrows the space between left and right as each visible view takes its part, and the label gets
// the rest. In a bordered field 200 wide with only the clear button showing, left is 7 and right
// 193; the button goes to x 170 and the label gets 163.
void TextField::layoutSubviews() {
  Control::layoutSubviews();
  Rect b = bounds();
  double left = borderStyle_ == TextBorderStyle::None ? 0 : kInset;
  double right = b.width() - left;
  if (leftView_ && !leftView_->isHidden()) {
    Size s = leftView_->bounds().size;
    leftView_->setFrame({0, (b.height() - s.height) / 2, s.width, s.height});
    // A side view takes the place of the border inset rather than adding to it.
    left = s.width;
  }
  if (rightView_ && !rightView_->isHidden()) {
    Size s = rightView_->bounds().size;
    rightView_->setFrame({b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height});
    right = b.width() - s.width;
  }
  if (!clearButton_->isHidden()) {
    clearButton_->setFrame({right - kClearButtonSize - 4, (b.height() - kClearButtonSize) / 2,
                            kClearButtonSize, kClearButtonSize});
    right = clearButton_->frame().minX();
  }
  // In a narrow field right can fall below left; the width then stays at zero.
  label_->setFrame({left, 0, std::max(0.0, right - left), b.height()});
}

// Ignores the offered size. The height has a floor taken from the font, so an empty label doesn't
// collapse the field: size 17 gives ceil(20.4) = 21, plus 4 makes at least 25. A border adds 14 to
// the width.
Size TextField::sizeThatFits(Size) const {
  Size s = label_->sizeThatFits({0, 0});
  double line = std::ceil(font_.size() * 1.2);
  return {s.width + (borderStyle_ == TextBorderStyle::None ? 0 : 2 * kInset), std::max(s.height, line) + 4};
}

Size TextField::intrinsicContentSize() const {
  return sizeThatFits({0, 0});
}

// Gives what the user sees: the placeholder when empty, and bullets instead of the text of a
// secure field.
std::string TextField::textForLookup() const {
  if (editor_.length() == 0) return placeholder_;
  return displayedText();
}

// --- Editing ---------------------------------------------------------------------

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  // Held to the end, since the delegate and the action handlers may drop other references to the
  // field.
  auto keep = shared();
  auto d = delegate();
  if (d && !d->textFieldShouldBeginEditing(*this)) return false;
  // editing_ is set only once the window has accepted, so a refusal by the delegate or the window
  // leaves the field as it was.
  if (!window()->setFirstResponder(this)) return false;
  editing_ = true;
  // Clears without asking shouldChangeCharacters and without sending EditingChanged.
  if (clearsOnBegin_) editor_.setText("");
  refresh();
  // A field types on the keyboard itself, never on the input view of the
  // text view it took over from.
  Keyboard::shared().setInputViewHeight(std::nullopt);
  Keyboard::shared().inputBecameFirstResponder();
  // The delegate and the actions come last, when the label, the view modes and the keyboard
  // already reflect editing.
  if (d) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
  return true;
}

bool TextField::canResignFirstResponder() const {
  auto d = delegate();
  // The delegate takes a non-const field, while this query is const.
  return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

bool TextField::resignFirstResponder() {
  // Tests editing_ rather than the responder state, so that a field the window has already left
  // still runs its cleanup, and a second call sends no second round of events.
  if (!editing_) return true;
  // The window may already have moved on to another responder.
  if (isFirstResponder() && !canResignFirstResponder()) return false;
  auto keep = shared();
  // Ends a composition but keeps its text.
  editor_.unmarkText();
  if (window()) window()->clearFirstResponder(this);
  editing_ = false;
  refresh();
  Keyboard::shared().inputResignedFirstResponder();
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
  return true;
}

bool TextField::editorShouldChange(TextRange range, const std::string& replacement) {
  auto d = delegate();
  return !d || d->shouldChangeCharacters(*this, range, replacement);
}

// Refreshes before telling anyone, so handlers find the label up to date. clearButtonTapped calls
// this too, as its edit goes through setText.
void TextField::editorDidChange() {
  refresh();
  auto keep = shared();
  sendActionsForControlEvents(ControlEventEditingChanged);
  postUiNotification(kTextFieldTextDidChangeNotification, nlohmann::json::object());
}

void TextField::editorSelectionDidChange() {
  if (auto d = delegate()) d->textFieldDidChangeSelection(*this);
}

bool TextField::insertText(const std::string& text) {
  if (!isFirstResponder()) return false;
  // A line feed in a one-line field is the return key.
  if (text == "\n") return returnKeyPressed();
  editor_.insertText(text);
  // True means that the key was handled, even if the delegate vetoed the edit.
  return true;
}

bool TextField::deleteBackward() {
  if (!isFirstResponder()) return false;
  editor_.deleteBackward();
  return true;
}

bool TextField::returnKeyPressed() {
  auto keep = shared();
  auto d = delegate();
  // A refusal holds back the events, but the key still counts as handled. Nothing here ends
  // editing; that is left to the delegate or the action handlers.
  if (d && !d->textFieldShouldReturn(*this)) return true;
  sendActionsForControlEvents(ControlEventEditingDidEndOnExit | ControlEventPrimaryActionTriggered);
  return true;
}

void TextField::endTracking(Point p) {
  Control::endTracking(p);
  // In a field that is already first responder this changes nothing, as becomeFirstResponder
  // returns at once.
  if (isTouchInside() || bounds().contains(p)) becomeFirstResponder();
}

// Asks textFieldShouldClear in place of shouldChangeCharacters. setText reports no text change, so
// editorDidChange is called by hand for the refresh, the event and the notification.
void TextField::clearButtonTapped() {
  auto d = delegate();
  if (d && !d->textFieldShouldClear(*this)) return;
  if (editor_.length() == 0) return;
  editor_.setText("");
  editorDidChange();
}

bool TextField::selectAllText() {
  if (!isFirstResponder() || !canPerformEditAction("selectAll:")) return false;
  editor_.selectAll();
  return true;
}

// Keeps secure text from being cut or copied to the pasteboard; other actions are allowed. Both
// the edit menu and selectAllText ask here.
bool TextField::canPerformEditAction(std::string_view action) const {
  return !(traits_.secureTextEntry && (action == "cut:" || action == "copy:"));
}

void TextField::showEditMenu() {
  // A disabled field counts as not editable, so it is offered no cut or paste. With no `perform`
  // given, the menu edits editor_ directly, and its changes still pass through editorShouldChange
  // and editorDidChange.
  showTextEditMenu(*this, editor_, isEnabled(),
                   [this](std::string_view action) { return canPerformEditAction(action); });
}

}  // namespace platform::ui
