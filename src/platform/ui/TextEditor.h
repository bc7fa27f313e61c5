#pragma once
// The editing core shared by text fields and text views: the text in UTF-16
// code units, the selection, marked (composing) text from an input method,
// the typing attributes, and every user edit asked of the owner first
// ("should change") and reported after ("did change").

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextRange.h"

namespace platform::ui {

class TextEditorOwner {
 public:
  virtual ~TextEditorOwner() = default;
  // A user edit replaces `range` with `replacement` (UTF-8); false vetoes it.
  virtual bool editorShouldChange(TextRange range, const std::string& replacement) = 0;
  virtual void editorDidChange() = 0;
  virtual void editorSelectionDidChange() {}
};

class TextEditor {
 public:
  explicit TextEditor(TextEditorOwner& owner) : owner_(owner) {}

  const AttributedString& storage() const { return storage_; }
  std::string text() const { return storage_.string(); }
  uint32_t length() const { return storage_.length(); }
  // Programmatic changes: no should/did-change calls; the caret goes to the end.
  void setText(std::string_view utf8);
  void setAttributedText(const AttributedString& text);

  TextRange selectedRange() const { return selection_; }
  // Clamped to the text.
  void setSelectedRange(TextRange range);
  // Composing text, or nullopt.
  std::optional<TextRange> markedRange() const { return marked_; }

  const TextAttributes& typingAttributes() const { return typing_; }
  void setTypingAttributes(const TextAttributes& a) { typing_ = a; }

  // User edits. Each returns true when the text changed.
  // Typed text replaces the marked text, else the selection.
  bool insertText(std::string_view utf8);
  // Deletes the selection, else the character (grapheme cluster) before the caret.
  bool deleteBackward();
  // Replaces `range` as if typed (paste, autocorrection).
  bool replace(TextRange range, std::string_view utf8);
  // Input-method composition: `selectedWithin` is relative to the marked text.
  bool setMarkedText(std::string_view utf8, TextRange selectedWithin);
  // Keeps the composed text and ends the composition.
  void unmarkText();
  void selectAll() { setSelectedRange({0, length()}); }

 private:
  bool apply(TextRange range, std::string_view utf8, bool ask);

  TextEditorOwner& owner_;
  AttributedString storage_;
  TextRange selection_;
  std::optional<TextRange> marked_;
  TextAttributes typing_;
};

}  // namespace platform::ui
