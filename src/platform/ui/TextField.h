/*
 * A text field is put together from a Control, which it extends, and a TextEditor, which it owns:
 * the editor holds the text, selection, composing range and typing attributes, and the field's
 * accessors for these pass straight through to it. The editor is built with the field as its owner
 * and reaches it through the private TextEditorOwner overrides. Appearance, side views, keyboard
 * traits and editing options are kept in the field itself. A TextFieldDelegate, held weakly, is
 * asked before and told after the steps of editing, so an edit can be refused before the text
 * changes.
 */
#pragma once
// A one-line text input: text in UTF-16 with selection and composing text,
// placeholder, secure entry, a clear button, left and right views, the
// keyboard's traits, and the delegate calls and editing events of the
// phone's text field. It becomes first responder when tapped.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextInputTraits.h"

namespace platform::ui {

// Forward declarations are enough for Button and Label because the field holds them by shared_ptr;
// TextField is named here so that the delegate below can take references to it.
class Button;
class Label;
class TextField;

// One set of modes serves the clear button, the left view and the right view, each of which has a
// mode of its own in the field.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// The questions answer true by default and the notices do nothing, so a delegate overrides just
// what it needs, and one that overrides nothing permits every edit.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  // `range` in UTF-16 units of the current text; false vetoes the edit.
  virtual bool shouldChangeCharacters(TextField&, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual void textFieldDidChangeSelection(TextField&) {}
  virtual bool textFieldShouldClear(TextField&) { return true; }
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

// TextEditorOwner is a private base: the field can hand itself to its editor as the owner, while
// outside code can neither treat a TextField as one nor call the editor callbacks.
class TextField : public Control, private TextEditorOwner {
 public:
  TextField();
  explicit TextField(const Rect& frame);
  ~TextField() override;
  std::string className() const override { return "TextField"; }

  std::string text() const { return editor_.text(); }
  void setText(std::string_view text);
  // Handed out by reference, not as a copy; take a copy to keep the text as it was before an edit.
  const AttributedString& attributedText() const { return editor_.storage(); }
  void setAttributedText(const AttributedString& text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string p);
  const Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const Color& c);

  const Font& font() const { return font_; }
  void setFont(const Font& f);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& c);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle s);

  TextFieldViewMode clearButtonMode() const { return clearMode_; }
  void setClearButtonMode(TextFieldViewMode m);
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> v);
  TextFieldViewMode leftViewMode() const { return leftMode_; }
  void setLeftViewMode(TextFieldViewMode m);
  const std::shared_ptr<View>& rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> v);
  TextFieldViewMode rightViewMode() const { return rightMode_; }
  void setRightViewMode(TextFieldViewMode m);
  bool clearsOnBeginEditing() const { return clearsOnBegin_; }
  void setClearsOnBeginEditing(bool v) { clearsOnBegin_ = v; }

  TextInputTraits& traits() { return traits_; }
  const TextInputTraits& traits() const { return traits_; }
  bool isSecureTextEntry() const { return traits_.secureTextEntry; }
  void setSecureTextEntry(bool v);
  KeyboardType keyboardType() const { return traits_.keyboardType; }
  // Just stores the value, as setReturnKeyType does; neither runs any other code of the field.
  void setKeyboardType(KeyboardType t) { traits_.keyboardType = t; }
  ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
  void setReturnKeyType(ReturnKeyType t) { traits_.returnKeyType = t; }
  const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }

  // The field does not keep its delegate alive, so whoever sets one must hold it for as long as it
  // should be asked.
  void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
  // Null when no delegate was set or it is already gone, so check before use. The returned pointer
  // keeps the delegate alive during the call made through it.
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  bool isEditing() const { return editing_; }

  // Selection, composing text and typing attributes (UTF-16 positions).
  TextEditor& editor() { return editor_; }
  TextRange selectedRange() const { return editor_.selectedRange(); }
  void setSelectedRange(TextRange r) { editor_.setSelectedRange(r); }
  std::optional<TextRange> markedTextRange() const { return editor_.markedRange(); }
  void setMarkedText(std::string_view text, TextRange selectedWithin) {
    editor_.setMarkedText(text, selectedWithin);
  }
  void unmarkText() { editor_.unmarkText(); }
  const TextAttributes& typingAttributes() const { return editor_.typingAttributes(); }
  void setTypingAttributes(const TextAttributes& a) { editor_.setTypingAttributes(a); }

  // What a tap on the clear button does.
  void clearButtonTapped();
  // The field keeps ownership; do not hold this pointer beyond the field's life.
  Button* clearButton() const { return clearButton_.get(); }
  // The text drawn: bullets for secure entry, else the text.
  std::string displayedText() const;

  // Cut, copy, paste and select all over the input (what a long press shows).
  void showEditMenu();
  // Whether the edit menu offers an action ("cut:", "copy:", "paste:",
  // "selectAll:"). A secure field never gives its text away.
  virtual bool canPerformEditAction(std::string_view action) const;

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool canResignFirstResponder() const override;
  bool insertText(const std::string& text) override;
  bool deleteBackward() override;
  bool returnKeyPressed() override;
  bool selectAllText() override;
  void endTracking(Point p) override;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void layoutSubviews() override;
  std::string textForLookup() const override;

 private:
  bool editorShouldChange(TextRange range, const std::string& replacement) override;
  void editorDidChange() override;
  void editorSelectionDidChange() override;
  void setup();
  void refresh();
  bool shows(TextFieldViewMode mode) const;

  // Declared first, so the editor is constructed before the field's other members and destroyed
  // after them. It gets the field while that is still under construction.
  TextEditor editor_{*this};
  std::string placeholder_;
  Color placeholderColor_ = Color::rgba(0.78, 0.78, 0.8);
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  // All three modes start at Never, so handing in a left or right view is not enough: its mode has
  // to be changed as well.
  TextFieldViewMode clearMode_ = TextFieldViewMode::Never;
  TextFieldViewMode leftMode_ = TextFieldViewMode::Never;
  TextFieldViewMode rightMode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> leftView_;
  std::shared_ptr<View> rightView_;
  std::shared_ptr<View> inputAccessoryView_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<Button> clearButton_;
  // Declared after clearButton_, so it is destroyed first, while the field still holds the button.
  Subscription clearAction_;
  bool clearsOnBegin_ = false;
  bool editing_ = false;
  TextInputTraits traits_;
  std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace platform::ui
