#pragma once
// The editing box of one text value: a rounded container holding a text
// view inset by 10 points. It keeps the text within a limit of UTF-8 bytes
// (never cutting a composed character, and cutting before the caret so the
// text after it stays), refuses line breaks in a single-line box (return is
// reported instead, pasted lines are joined), drops leading white space when
// an empty value is not allowed, and reports every change. Read-only, in the
// placeholder colour, until made editable.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWEditableTextView;

struct KWEditableTextViewOptions {
  uint64_t charLimit = 0;  // UTF-8 bytes
  bool multilineEnabled = false;
  bool shouldTrimWhitespace = false;  // spaces and tabs at both ends of trimmedText
  bool allowEmptyInput = false;
  // The options of a box made without any: 200 bytes, multi-line, trimmed, may be empty.
  static KWEditableTextViewOptions defaults() { return {200, true, true, true}; }
};

class KWEditableTextViewDelegate {
 public:
  virtual ~KWEditableTextViewDelegate() = default;
  virtual void editableTextViewDidChange(KWEditableTextView&) {}
  virtual void editableTextViewDidTapReturn(KWEditableTextView&) {}
  virtual void editableTextViewDidBeginEditing(KWEditableTextView&) {}
};

class KWEditableTextView : public platform::ui::View,
                           public platform::ui::TextViewDelegate,
                           public KWThemeable {
 public:
  // Built, wired to its text view, themed and registered with the theme manager.
  static std::shared_ptr<KWEditableTextView> create(const platform::ui::Rect& frame,
                                                    KWEditableTextViewOptions options);
  static std::shared_ptr<KWEditableTextView> create(const platform::ui::Rect& frame);
  KWEditableTextView(const platform::ui::Rect& frame, KWEditableTextViewOptions options);
  std::string className() const override { return "KWEditableTextView"; }

  platform::ui::TextView& textView() const { return *textView_; }
  platform::ui::View& textViewContainer() const { return *textViewContainer_; }
  const KWEditableTextViewOptions& options() const { return options_; }
  std::string text() const { return textView_->text(); }
  void setText(const std::string& text) { textView_->setText(text); }
  // The text, without surrounding white space when trimming is on.
  std::string trimmedText() const;
  // UTF-8 bytes of the text, less those of a range an input method is composing.
  size_t lengthOfBytes() const;
  bool isEditable() const { return isEditable_; }
  // Editable text in the primary text colour, read-only in the placeholder colour.
  void setIsEditable(bool editable);
  void setDelegate(std::weak_ptr<KWEditableTextViewDelegate> d) { delegate_ = std::move(d); }

  bool canBecomeFirstResponder() const override { return true; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override { return textView_->isFirstResponder(); }
  void layoutSubviews() override;
  void configureTheme() override;

  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;
  void textViewDidBeginEditing(platform::ui::TextView&) override;

 private:
  KWEditableTextViewOptions options_;
  std::shared_ptr<platform::ui::View> textViewContainer_;
  std::shared_ptr<platform::ui::TextView> textView_;
  bool isEditable_ = false;
  bool joiningLines_ = false;
  std::weak_ptr<KWEditableTextViewDelegate> delegate_;
};

}  // namespace tolvan
