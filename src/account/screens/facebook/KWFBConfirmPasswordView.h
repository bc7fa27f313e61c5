#pragma once
// A password and its confirmation: two password fields (42 high, 10 apart)
// across the view's width; 94 high at any width.

#include <memory>

#include "platform/ui/View.h"

namespace tolvan {

class KWFBPasswordTextField;

class KWFBConfirmPasswordView : public platform::ui::View {
 public:
  static constexpr double kFieldHeight = 42;
  static constexpr double kGap = 10;

  KWFBConfirmPasswordView();
  std::string className() const override { return "KWFBConfirmPasswordView"; }

  KWFBPasswordTextField* passwordField() const { return passwordField_.get(); }
  KWFBPasswordTextField* confirmPasswordField() const { return confirmPasswordField_.get(); }

  void dismissKeyboard();
  // Enables or disables both fields; reads the first one's state.
  bool editable() const;
  void setEditable(bool editable);

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWFBPasswordTextField> passwordField_;
  std::shared_ptr<KWFBPasswordTextField> confirmPasswordField_;
};

}  // namespace tolvan
