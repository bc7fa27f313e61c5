#pragma once
// Reached from the login screen's Facebook login when no account has the
// Facebook identity yet (result 168). Offers three ways on: link an existing
// account (the Facebook account login screen), create one from the identity
// (the Facebook sign-up page on the sign-on site), or back to the login
// screen. Makes no request of its own.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWClientStream;
class KWFBAvatarView;

class KWFBLoginChooseAccountViewController : public KWViewController {
 public:
  static constexpr const char* kConfirmID = "fbchooser.confirm";
  static constexpr const char* kSkipID = "fbchooser.skip";
  static constexpr const char* kBackID = "fbchooser.back";

  explicit KWFBLoginChooseAccountViewController(KWScreenContext context);

  bool fromAuthorization() const { return fromAuthorization_; }
  void setFromAuthorization(bool v) { fromAuthorization_ = v; }
  bool showNavigationBar() const override { return false; }
  KWFBAvatarView* fbAvatar() const { return fbAvatar_.get(); }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  // The sign-up page's address: the sign-on site's
  // "/universal/in-app/register/facebook" with client_id, access_token,
  // redirect_uri, locale and app_locale; built anew on every tap.
  std::string facebookRegistrationURL() const;

  void didTapConfirm();
  void didTapSkip();
  void didTapBack();

 private:
  KWScreenContext context_;
  bool fromAuthorization_ = false;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<KWFBAvatarView> fbAvatar_;
  std::shared_ptr<platform::ui::Label> welcomeToZub_;
  std::shared_ptr<platform::ui::Label> linkToExistingAccount_;
  std::shared_ptr<platform::ui::Button> confirmConnect_;
  std::shared_ptr<platform::ui::Button> skipConnect_;
  std::shared_ptr<platform::ui::Button> backToLogin_;
};

}  // namespace tolvan
