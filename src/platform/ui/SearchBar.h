/*
 * Declares a view that wraps a text field and a button, and the delegate interface through which
 * it reports to its owner. Text, placeholder and focus are not stored in the bar but read from and
 * written to the inner field, so the two cannot disagree. The bar itself keeps only the button's
 * visibility, the tint and a weak link to the delegate.
 */
#pragma once
// A search field with an optional cancel button, as the phone's search bar:
// its delegate hears begin and end of editing, each text change, the search
// key and the cancel button.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class SearchBar;

// Every method has a default that permits or does nothing, so an implementation overrides only
// what it needs.
class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar&) {}
  virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
  virtual void searchBarTextDidEndEditing(SearchBar&) {}
  virtual bool shouldChangeTextInRange(SearchBar&, TextRange, const std::string&) { return true; }
  virtual void textDidChange(SearchBar&, const std::string& /*text*/) {}
  virtual void searchButtonClicked(SearchBar&) {}
  virtual void cancelButtonClicked(SearchBar&) {}
};

class SearchBar : public View {
 public:
  static constexpr double kHeight = 56;

  SearchBar();
  explicit SearchBar(const Rect& frame);
  ~SearchBar() override;
  std::string className() const override { return "SearchBar"; }

  std::string text() const { return field_->text(); }
  void setText(std::string_view t);
  std::string placeholder() const { return field_->placeholder(); }
  void setPlaceholder(std::string p) { field_->setPlaceholder(std::move(p)); }
  bool showsCancelButton() const { return showsCancel_; }
  void setShowsCancelButton(bool show, bool animated = false);
  std::optional<Color> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c);

  // Held weakly: the caller has to keep the delegate alive, and delegate() returns null once it is
  // gone.
  void setDelegate(std::weak_ptr<SearchBarDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
  TextField& searchTextField() const { return *field_; }
  Button& cancelButton() const { return *cancel_; }

  bool canBecomeFirstResponder() const override { return true; }
  // Focus belongs to the inner field; asking the bar to take, give up or report it acts on the
  // field.
  bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return field_->resignFirstResponder(); }
  bool isFirstResponder() const override { return field_->isFirstResponder(); }

  // Takes the offered width as it is and ignores the offered height.
  Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
  void layoutSubviews() override;

 private:
  class FieldDelegate;
  void setup();

  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancel_;
  // These keep the two control actions registered; their callbacks point back to this bar.
  Subscription fieldAction_;
  Subscription cancelAction_;
  std::shared_ptr<FieldDelegate> fieldDelegate_;
  bool showsCancel_ = false;
  std::optional<Color> barTint_;
  std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace platform::ui
