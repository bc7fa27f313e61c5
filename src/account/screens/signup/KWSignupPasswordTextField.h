#pragma once
// The sign-up field for a password: a show/hide button that takes the state
// icon's place while no icon shows and moves left of it when one does.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignupTextField.h"

namespace platform::ui {
class Button;
}

namespace tolvan {

class KWSignupPasswordTextField : public KWSignupTextField {
 public:
  static constexpr const char* kShowPasswordID = "signup.showPassword";
  static constexpr double kButtonWidth = 20;
  static constexpr double kRightSpacer = 40;
  std::string className() const override { return "KWSignupPasswordTextField"; }

  const std::shared_ptr<platform::ui::Button>& showPassword() const { return showPassword_; }
  void layoutSubviews() override;

 protected:
  friend class KWSignupTextField;
  KWSignupPasswordTextField() = default;
  void setup() override;

 private:
  void toggleShowPassword();
  std::shared_ptr<platform::ui::Button> showPassword_;
};

}  // namespace tolvan
