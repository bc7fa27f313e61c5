/*
 * Funnels user edits through apply, which asks the owner, changes the storage and puts the caret
 * after the new text. The callers then settle the marked range and report the text change before
 * the selection change. The programmatic setters bypass apply and report only the selection.
 */
#include "platform/ui/TextEditor.h"

#include <algorithm>

#include "platform/ui/Utf16.h"

namespace platform::ui {

void TextEditor::setText(std::string_view utf8) {
  setAttributedText(AttributedString(utf8, typing_));
}

void TextEditor::setAttributedText(const AttributedString& text) {
  storage_ = text;
  marked_.reset();
  // length() reads the new storage, so this must follow the assignment.
  selection_ = {length(), 0};
  owner_.editorSelectionDidChange();
}

void TextEditor::setSelectedRange(TextRange range) {
  auto r = range.clampedTo(length());
  if (r == selection_) return;
  selection_ = r;
  owner_.editorSelectionDidChange();
}

bool TextEditor::apply(TextRange range, std::string_view utf8, bool ask) {
  // Clamped before asking, so the owner is shown the range that will really be replaced.
  range = range.clampedTo(length());
  std::string replacement(utf8);
  // A veto returns before any state has changed.
  if (ask && !owner_.editorShouldChange(range, replacement)) return false;
  AttributedString insert(replacement, typing_);
  storage_.replace(range, insert);
  // Replacing {2, 3} with "ab" leaves the caret at 4.
  selection_ = {range.location + insert.length(), 0};
  return true;
}

bool TextEditor::insertText(std::string_view utf8) {
  TextRange range = marked_.value_or(selection_);
  if (!apply(range, utf8, true)) return false;
  marked_.reset();
  owner_.editorDidChange();
  owner_.editorSelectionDidChange();
  return true;
}

bool TextEditor::deleteBackward() {
  TextRange range = marked_.value_or(selection_);
  if (range.length == 0) {
    if (range.location == 0) return false;
    // The whole user-perceived character before the caret (an emoji, a
    // letter with its accents), never half a surrogate pair.
    auto bounds = graphemeBoundaries(storage_.utf16());
    // Finds the last boundary before the caret: with boundaries 0, 1, 3 and the caret at 3, start
    // is 1 and the range {1, 2}.
    auto it = std::lower_bound(bounds.begin(), bounds.end(), range.location);
    uint32_t start = it == bounds.begin() ? 0 : *(it - 1);
    range = {start, range.location - start};
  }
  if (!apply(range, "", true)) return false;
  marked_.reset();
  owner_.editorDidChange();
  owner_.editorSelectionDidChange();
  return true;
}

bool TextEditor::replace(TextRange range, std::string_view utf8) {
  if (!apply(range, utf8, true)) return false;
  marked_.reset();
  owner_.editorDidChange();
  owner_.editorSelectionDidChange();
  return true;
}

bool TextEditor::setMarkedText(std::string_view utf8, TextRange selectedWithin) {
  TextRange range = marked_.value_or(selection_).clampedTo(length());
  if (!apply(range, utf8, true)) return false;
  auto inserted = static_cast<uint32_t>(utf8ToUtf16(utf8).size());
  if (inserted == 0) {
    marked_.reset();
  } else {
    // Overrides the caret set by apply: 3 units marked at 5 with {1, 2} selected within them
    // select {6, 2}.
    marked_ = TextRange{range.location, inserted};
    auto within = selectedWithin.clampedTo(inserted);
    selection_ = {range.location + within.location, within.length};
  }
  owner_.editorDidChange();
  owner_.editorSelectionDidChange();
  return true;
}

void TextEditor::unmarkText() {
  if (!marked_) return;
  // Read the end of the marked range before the reset drops it.
  selection_ = {marked_->end(), 0};
  marked_.reset();
  owner_.editorSelectionDidChange();
}

}  // namespace platform::ui
