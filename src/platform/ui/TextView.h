#pragma once
// A scrolling, multi-line text input (or read-only text when not editable):
// text in UTF-16 with selection, composing text and typing attributes, the
// should-change / did-change delegate calls, container insets, and a size
// that grows with the text when scrolling is off.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextInputTraits.h"

namespace platform::ui {

class Label;
class LayoutManager;
class TextView;

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView&) { return true; }
  virtual void textViewDidBeginEditing(TextView&) {}
  virtual bool textViewShouldEndEditing(TextView&) { return true; }
  virtual void textViewDidEndEditing(TextView&) {}
  // `range` in UTF-16 units; false vetoes the edit.
  virtual bool shouldChangeTextInRange(TextView&, TextRange /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual void textViewDidChange(TextView&) {}
  virtual void textViewDidChangeSelection(TextView&) {}
};

class TextView : public ScrollView, private TextEditorOwner {
 public:
  TextView();
  explicit TextView(const Rect& frame);
  ~TextView() override;
  std::string className() const override { return "TextView"; }

  std::string text() const { return editor_.text(); }
  void setText(std::string_view text);
  const AttributedString& attributedText() const { return editor_.storage(); }
  void setAttributedText(const AttributedString& text);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& c);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a);
  bool isEditable() const { return editable_; }
  void setEditable(bool e);
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool s) { selectable_ = s; }
  EdgeInsets textContainerInset() const { return containerInset_; }
  void setTextContainerInset(const EdgeInsets& i);
  // Left and right padding of each line inside the container.
  double lineFragmentPadding() const { return 5; }

  TextInputTraits& traits() { return traits_; }
  KeyboardType keyboardType() const { return traits_.keyboardType; }
  void setKeyboardType(KeyboardType t) { traits_.keyboardType = t; }
  ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
  void setReturnKeyType(ReturnKeyType t) { traits_.returnKeyType = t; }
  const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> v) { inputAccessoryView_ = std::move(v); }

  void setDelegate(std::weak_ptr<TextViewDelegate> d);
  std::shared_ptr<TextViewDelegate> textViewDelegate() const { return delegate_.lock(); }
  bool isEditing() const { return editing_; }

  // Told where the text lies after each layout pass; none by default.
  const std::shared_ptr<LayoutManager>& layoutManager() const { return layoutManager_; }
  void setLayoutManager(std::shared_ptr<LayoutManager> manager);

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
  // Replaces a range as the user would (asks the delegate).
  bool replace(TextRange range, std::string_view text) { return editor_.replace(range, text); }
  void scrollRangeToVisible(TextRange range);
  // The caret's rectangle before UTF-16 offset `position`, in the view's
  // content coordinates (the line it stands on, one line high, 2 wide).
  Rect caretRectForPosition(size_t position);

  // Cut, copy, paste and select all over the input (what a long press shows),
  // those that canPerformAction allows, carried out by performEditAction.
  void showEditMenu();
  // Whether the edit menu may offer an action ("cut:", "copy:", "paste:",
  // "selectAll:"); subclasses refuse some or all.
  virtual bool canPerformAction(std::string_view action) const { return true; }
  // Whether the pasteboard holds something this view pastes (text, by
  // default); the menu offers paste only then.
  virtual bool canPasteFromPasteboard() const;
  // The edit actions; subclasses replace some (rich copy and paste).
  virtual void copy();
  virtual void cut();
  virtual void paste();
  void selectAll() { editor_.selectAll(); }
  void performEditAction(std::string_view action);

  // The view shown in place of the keyboard while this view is first
  // responder (null: the keyboard); reloadInputViews shows a change at once.
  const std::shared_ptr<View>& inputView() const { return inputView_; }
  void setInputView(std::shared_ptr<View> v) { inputView_ = std::move(v); }
  void reloadInputViews();

  bool canBecomeFirstResponder() const override { return editable_ || selectable_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool canResignFirstResponder() const override;
  bool insertText(const std::string& text) override;
  bool deleteBackward() override;
  bool returnKeyPressed() override;
  bool selectAllText() override;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void layoutSubviews() override;
  std::string textForLookup() const override { return editor_.text(); }

 private:
  bool editorShouldChange(TextRange range, const std::string& replacement) override;
  void editorDidChange() override;
  void editorSelectionDidChange() override;
  void setup();
  void refresh();
  void showInputView();
  void hideInputView();
  double textHeightForWidth(double width) const;

  TextEditor editor_{*this};
  Font font_ = Font::systemFont(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  bool editable_ = true;
  bool selectable_ = true;
  EdgeInsets containerInset_{8, 0, 8, 0};
  TextInputTraits traits_;
  std::shared_ptr<View> inputAccessoryView_;
  std::shared_ptr<View> inputView_;
  std::weak_ptr<View> shownInputView_;
  std::shared_ptr<Label> label_;
  bool editing_ = false;
  std::weak_ptr<TextViewDelegate> delegate_;
  std::shared_ptr<LayoutManager> layoutManager_;
};

}  // namespace platform::ui
