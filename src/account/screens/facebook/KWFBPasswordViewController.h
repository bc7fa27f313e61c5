#pragma once
// Sets a password for an account that still has password settings left,
// with the account's user name in a row above that leads to the set-user-
// name screen while user-name changes are left. The two fields must match
// and pass the sign-up password rule as typed; on success a short success
// HUD shows and the screen closes.

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class Label;
class ScrollView;
}  // namespace platform::ui

namespace tolvan {

class KWClientStream;
class KWFBConfirmPasswordView;

class KWFBPasswordViewController : public KWViewController {
 public:
  static constexpr const char* kPasswordID = "fbpassword.password";
  static constexpr const char* kConfirmPasswordID = "fbpassword.confirm";
  static constexpr const char* kConfirmID = "fbpassword.button";
  static constexpr const char* kUsernameRowID = "fbpassword.username";

  explicit KWFBPasswordViewController(std::weak_ptr<KWClientStream> stream);
  std::string className() const override { return "KWFBPasswordViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  // nil, or account error 1 (empty or against the rule) or 0 (they differ).
  std::optional<platform::Error> validatePasswords() const;
  void didTapConfirm();
  void didTapUsername();
  void handleError(const platform::Error& error);
  // The user-name row: the name, and whether it leads on.
  platform::ui::Button* usernameRow() const { return usernameRow_.get(); }
  bool usernameRowHasNextPage() const;
  KWFBConfirmPasswordView* passwordsView() const { return passwordsView_.get(); }

 private:
  void refreshUsernameRow();
  int usernameQuota() const;

  std::weak_ptr<KWClientStream> stream_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::Label> disclaimer_;
  std::shared_ptr<platform::ui::Button> usernameRow_;
  std::shared_ptr<KWFBConfirmPasswordView> passwordsView_;
  std::shared_ptr<platform::ui::Button> confirmButton_;
  rx::Subscription userSubscription_;
  rx::Subscription accountInfo_;
  rx::Subscription request_;
};

}  // namespace tolvan
