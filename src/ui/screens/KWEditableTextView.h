#pragma once
// The editing box of one text value: a rounded container holding a text
// view inset by 10 points. It keeps the text within a limit of UTF-8 bytes
// (never cutting a composed character), refuses line breaks in a single-line
// box (reporting return instead) and reports every change.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"

namespace tolvan {

class KWEditableTextView;

struct KWEditableTextViewOptions {
  uint64_t charLimit = 0;  // UTF-8 bytes
  bool multilineEnabled = true;
  bool shouldTrimWhitespace = false;
  bool allowEmptyInput = true;
};

class KWEditableTextViewDelegate {
 public:
  virtual ~KWEditableTextViewDelegate() = default;
  virtual void editableTextViewDidChange(KWEditableTextView&) {}
  virtual void editableTextViewDidTapReturn(KWEditableTextView&) {}
};

class KWEditableTextView : public platform::ui::View, public platform::ui::TextViewDelegate {
 public:
  static std::shared_ptr<KWEditableTextView> create(const platform::ui::Rect& frame, KWEditableTextViewOptions options);
  KWEditableTextView(const platform::ui::Rect& frame, KWEditableTextViewOptions options);
  std::string className() const override { return "KWEditableTextView"; }

  platform::ui::TextView& textView() const { return *textView_; }
  const KWEditableTextViewOptions& options() const { return options_; }
  std::string text() const { return textView_->text(); }
  void setText(const std::string& text) { textView_->setText(text); }
  // The text, without surrounding white space when trimming is on.
  std::string trimmedText() const;
  bool isEditable() const { return textView_->isEditable(); }
  // Editable text in the primary text colour, read-only in the placeholder colour.
  void setIsEditable(bool editable);
  void setDelegate(std::weak_ptr<KWEditableTextViewDelegate> d) { delegate_ = std::move(d); }

  bool canBecomeFirstResponder() const override { return true; }
  bool becomeFirstResponder() override { return textView_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return textView_->resignFirstResponder(); }
  bool isFirstResponder() const override { return textView_->isFirstResponder(); }
  void layoutSubviews() override;

  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;

 private:
  KWEditableTextViewOptions options_;
  std::shared_ptr<platform::ui::TextView> textView_;
  std::weak_ptr<KWEditableTextViewDelegate> delegate_;
};

}  // namespace tolvan
