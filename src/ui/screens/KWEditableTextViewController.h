#pragma once
// A whole screen that shows one text value and lets the user change it:
// read mode (dimmed text, an edit button) and edit mode (the editing box
// with the keyboard, a save button). Saving trims when asked, refuses an
// empty value when empty values are not allowed, runs the caller's check
// and reports a changed value. The limit counts UTF-8 bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/screens/KWViewController.h"
#include "ui/views/KWEditableTextView.h"

namespace tolvan {

class KWEditableTextViewController : public KWViewController, public KWEditableTextViewDelegate {
 public:
  using VerifyBlock = std::function<bool(const std::string& text)>;
  using EditedCallback = std::function<void(const std::string& text)>;

  static std::shared_ptr<KWEditableTextViewController> create() {
    return make<KWEditableTextViewController>();
  }
  std::string className() const override { return "KWEditableTextViewController"; }

  // 104 points on screens higher than 480, else 60.
  static double textViewHeight();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void setIsEditable(bool editable);
  void setToEditable() { setIsEditable(true); }
  void invalidateCurrentInputOnce() { invalidateCurrentInput_ = true; }
  void didTapTextView();
  void didTapEditButton() { setIsEditable(true); }
  void didTapSaveButton();
  void enableSaveButton();

  void editableTextViewDidChange(KWEditableTextView&) override { enableSaveButton(); }
  void editableTextViewDidTapReturn(KWEditableTextView&) override { didTapSaveButton(); }

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  uint64_t charLimit() const { return charLimit_; }
  void setCharLimit(uint64_t l) { charLimit_ = l; }
  bool allowEdit() const { return allowEdit_; }
  void setAllowEdit(bool v) { allowEdit_ = v; }
  void setStartInEditMode(bool v) { startInEditMode_ = v; }
  void setMultilineEnabled(bool v) { multilineEnabled_ = v; }
  void setShouldTrimWhitespace(bool v) { shouldTrimWhitespace_ = v; }
  void setAllowEmptyInput(bool v) { allowEmptyInput_ = v; }
  void setEditModeActionTitle(std::optional<std::string> t) { editModeActionTitle_ = std::move(t); }
  void setFailVerificationAlertText(std::optional<std::string> t) {
    failVerificationAlertText_ = std::move(t);
  }
  void setVerifyEditedTextBlock(VerifyBlock f) { verifyEditedTextBlock_ = std::move(f); }
  void setEditedCallback(EditedCallback f) { editedCallback_ = std::move(f); }
  bool isEditable() const { return isEditable_; }
  const std::shared_ptr<KWEditableTextView>& editableTextView() const { return editableTextView_; }

 private:
  void showError(const std::string& message);

  std::string text_;
  uint64_t charLimit_ = 0;
  bool allowEdit_ = true;
  bool startInEditMode_ = false;
  bool multilineEnabled_ = true;
  bool shouldTrimWhitespace_ = false;
  bool allowEmptyInput_ = true;
  std::optional<std::string> editModeActionTitle_;
  std::optional<std::string> failVerificationAlertText_;
  VerifyBlock verifyEditedTextBlock_;
  EditedCallback editedCallback_;
  bool invalidateCurrentInput_ = false;
  bool isEditable_ = false;
  std::shared_ptr<KWEditableTextView> editableTextView_;
};

}  // namespace tolvan
