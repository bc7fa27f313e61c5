#pragma once
// The account-name row of the login screen: icon, divider, field, a clear
// button while there is text and the arrow that opens the remembered-account
// list. It reports what the user does to its delegate and decides nothing.

#include <memory>
#include <string>

#include "account/screens/login/KWLoginInputRow.h"
#include "platform/ui/TextField.h"

namespace tolvan {

class KWLoginUsernameView;

class KWLoginUsernameViewDelegate {
 public:
  virtual ~KWLoginUsernameViewDelegate() = default;
  virtual bool usernameViewShouldReturn(KWLoginUsernameView&) { return true; }
  virtual void usernameViewDidTapArrow(KWLoginUsernameView&) {}
  virtual void usernameViewDidChangeText(KWLoginUsernameView&, const std::string& /*text*/) {}
  virtual void usernameViewDidEndEditingText(KWLoginUsernameView&, const std::string& /*text*/) {}
};

class KWLoginUsernameView : public KWLoginInputRow, public platform::ui::TextFieldDelegate {
 public:
  static constexpr const char* kArrowID = "login.username.arrow";
  static constexpr const char* kClearID = "login.username.clear";
  static constexpr const char* kFieldID = "login.username";

  static std::shared_ptr<KWLoginUsernameView> create();
  std::string className() const override { return "KWLoginUsernameView"; }

  void setDelegate(std::weak_ptr<KWLoginUsernameViewDelegate> d) { delegate_ = std::move(d); }
  // Setting the text tells the delegate nothing.
  std::string text() const { return textField()->text(); }
  void setText(const std::string& text) { textField()->setText(text); }
  // 0 no arrow, 1 closed (down), 2 open (up); other values are only kept.
  int arrowState() const { return arrowState_; }
  void setArrowState(int state);
  bool becomeFirstResponder() override { return textField()->becomeFirstResponder(); }
  bool resignFirstResponder() override { return textField()->resignFirstResponder(); }

  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return delete_; }
  const std::shared_ptr<platform::ui::Button>& arrow() const { return arrow_; }

  void layoutSubviews() override;

  // --- TextFieldDelegate ---
  void textFieldDidBeginEditing(platform::ui::TextField&) override;
  void textFieldDidEndEditing(platform::ui::TextField&) override;
  bool textFieldShouldReturn(platform::ui::TextField&) override;

 private:
  KWLoginUsernameView();
  void setUp();
  void textDidChange();
  void refreshDeleteButton();

  std::shared_ptr<platform::ui::Button> delete_;
  std::shared_ptr<platform::ui::Button> arrow_;
  std::weak_ptr<KWLoginUsernameViewDelegate> delegate_;
  int arrowState_ = 0;
};

}  // namespace tolvan
