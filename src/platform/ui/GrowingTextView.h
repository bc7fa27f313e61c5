#pragma once
// The chat input's growing text view: a view that edits through an internal
// text view and grows with its text between a minimum and a maximum height
// (scrolling the internal view once the maximum is reached). The internal
// text view may be given at creation, so an owner can use a text view of
// its own kind.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextView.h"

namespace platform::ui {

class GrowingTextView : public View, public TextViewDelegate {
 public:
  // Null `internal`: a plain text view. Use create(): the internal view's
  // delegate is this view.
  static std::shared_ptr<GrowingTextView> create(std::shared_ptr<TextView> internal = nullptr);
  explicit GrowingTextView(std::shared_ptr<TextView> internal);
  std::string className() const override { return "GrowingTextView"; }

  TextView& internalTextView() const { return *internal_; }
  const std::shared_ptr<TextView>& internalTextViewPtr() const { return internal_; }

  double minHeight() const { return minHeight_; }
  double maxHeight() const { return maxHeight_; }
  void setMinHeight(double h);
  void setMaxHeight(double h);
  // Told the new height before the view takes it.
  void setHeightChangeHandler(std::function<void(double)> handler) { onHeight_ = std::move(handler); }

  std::string text() const { return internal_->text(); }
  void setText(std::string_view text);
  // Grows or shrinks to the text's height within the bounds set.
  void refreshHeight();

  bool becomeFirstResponder() override { return internal_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return internal_->resignFirstResponder(); }
  bool isFirstResponder() const override { return internal_->isFirstResponder(); }
  void layoutSubviews() override;
  void textViewDidChange(TextView&) override { refreshHeight(); }

 private:
  std::shared_ptr<TextView> internal_;
  double minHeight_ = 0;
  double maxHeight_ = 0;  // 0: no maximum
  std::function<void(double)> onHeight_;
};

}  // namespace platform::ui
