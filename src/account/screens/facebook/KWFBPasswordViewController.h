#pragma once
// Sets a password for an account that still has password settings left,
// with the account's user name in a row above that leads to the set-user-
// name screen while user-name changes are left. The two fields must match
// and pass the sign-up password rule as typed; on success a short success
// HUD shows and the screen closes.

#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Error.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class GestureRecognizerDelegate;
class Label;
class ScrollView;
class TableView;
}  // namespace platform::ui

namespace tolvan {

class KWClientStream;
class KWFBConfirmPasswordView;
class RZElementsDatasource;
class RZRootElement;

class KWFBPasswordViewController : public KWViewController {
 public:
  static constexpr const char* kPasswordID = "fbpassword.password";
  static constexpr const char* kConfirmPasswordID = "fbpassword.confirm";
  static constexpr const char* kConfirmID = "fbpassword.button";
  static constexpr const char* kUsernameRowID = "fbpassword.username";

  explicit KWFBPasswordViewController(KWScreenContext context);
  std::string className() const override { return "KWFBPasswordViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  // nil, or account error 1 (empty or against the rule) or 0 (they differ).
  std::optional<platform::Error> validatePasswords() const;
  void didTapConfirm();
  void didTapUsername();
  void handleError(const platform::Error& error);
  // The one-row account table: the user name, leading on to the set-user-
  // name screen while user-name changes are left.
  platform::ui::TableView* tableView() const { return tableView_.get(); }
  RZElementsDatasource* datasource() const { return datasource_.get(); }
  bool usernameRowHasNextPage() const;
  KWFBConfirmPasswordView* passwordsView() const { return passwordsView_.get(); }

 private:
  void buildElements(RZRootElement& root);
  int usernameQuota() const;

  KWScreenContext context_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::Label> disclaimer_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<KWFBConfirmPasswordView> passwordsView_;
  std::shared_ptr<platform::ui::Button> confirmButton_;
  std::shared_ptr<platform::ui::GestureRecognizerDelegate> tapGate_;
  rx::Subscription userSubscription_;
  rx::Subscription accountInfo_;
  rx::Subscription request_;
};

}  // namespace tolvan
