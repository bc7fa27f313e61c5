#pragma once
// Links the Facebook identity to an account that exists: the user signs in
// with its user name and password, then the current Facebook token is
// connected to it (command 464) and the app launches for the user. A
// failure explains itself in an alert, ends the half-made session without
// a relaunch and puts back the Facebook token captured when the screen
// loaded, so the user can try again or go back.

#include <memory>
#include <optional>

#include "account/facebook/KWFBLoginManager.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWBorderedTextField;
class KWFBPasswordTextField;
class KWClientStream;

class KWFBLoginViewController : public KWViewController {
 public:
  static constexpr const char* kUsernameID = "fblogin.username";
  static constexpr const char* kPasswordID = "fblogin.password";
  static constexpr const char* kLoginID = "fblogin.login";

  explicit KWFBLoginViewController(KWScreenContext context);

  bool fromAuthorization() const { return fromAuthorization_; }
  void setFromAuthorization(bool v) { fromAuthorization_ = v; }
  bool showNavigationBar() const override { return true; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  bool fieldsValid() const;
  void didTapLogin();
  // The alert for `error` (empty fields, wrong credentials, the Facebook
  // conflicts), then the session ended and the captured token put back.
  void handleError(const platform::Error& error);

 private:
  void showAlertForError(const platform::Error& error);
  void presentMessage(const std::string& message);

  KWScreenContext context_;
  bool fromAuthorization_ = false;
  std::optional<KWFBAccessToken> accessToken_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<KWBorderedTextField> usernameView_;
  std::shared_ptr<KWFBPasswordTextField> passwordView_;
  std::shared_ptr<platform::ui::Button> loginButton_;
  rx::Subscription loginSubscription_;
  rx::Subscription gameSubscription_;
};

}  // namespace tolvan
