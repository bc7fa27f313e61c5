#pragma once
// The password row of the login screen: icon, divider, secure field, a clear
// button while there is text and the button that shows or hides the text.

#include <memory>
#include <string>

#include "account/screens/login/KWLoginInputRow.h"
#include "platform/ui/TextField.h"

namespace tolvan {

class KWLoginPasswordView;

class KWLoginPasswordViewDelegate {
 public:
  virtual ~KWLoginPasswordViewDelegate() = default;
  virtual bool passwordViewShouldReturn(KWLoginPasswordView&) { return true; }
};

class KWLoginPasswordView : public KWLoginInputRow, public platform::ui::TextFieldDelegate {
 public:
  static constexpr const char* kFieldID = "login.password";
  static constexpr const char* kClearID = "login.password.clear";
  static constexpr const char* kShowPasswordID = "login.password.show";

  static std::shared_ptr<KWLoginPasswordView> create();
  std::string className() const override { return "KWLoginPasswordView"; }

  void setDelegate(std::weak_ptr<KWLoginPasswordViewDelegate> d) { delegate_ = std::move(d); }
  std::string text() const { return textField()->text(); }
  void setText(const std::string& text) { textField()->setText(text); }
  bool becomeFirstResponder() override { return textField()->becomeFirstResponder(); }
  bool resignFirstResponder() override { return textField()->resignFirstResponder(); }

  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return delete_; }
  const std::shared_ptr<platform::ui::Button>& showPassword() const { return showPassword_; }

  void layoutSubviews() override;

  // --- TextFieldDelegate ---
  void textFieldDidBeginEditing(platform::ui::TextField&) override;
  void textFieldDidEndEditing(platform::ui::TextField&) override;
  bool textFieldShouldReturn(platform::ui::TextField&) override;

 private:
  KWLoginPasswordView();
  void setUp();
  void refreshDeleteButton();
  void toggleSecureEntry();

  std::shared_ptr<platform::ui::Button> delete_;
  std::shared_ptr<platform::ui::Button> showPassword_;
  std::weak_ptr<KWLoginPasswordViewDelegate> delegate_;
};

}  // namespace tolvan
