#pragma once
// The login screen a guest is prompted with over the app: no launch image,
// no log-in-as-guest button, and a close button at the top right that goes
// back to the app as a guest (clearing what a feature meant to do after the
// sign-in).

#include <memory>

#include "account/screens/login/KWLoginRememberViewController.h"
#include "hub/KWScreenContext.h"

namespace tolvan {

class KWGuestLoginRememberViewController : public KWLoginRememberViewController {
 public:
  static constexpr const char* kCloseButtonID = "login.guest.close";

  explicit KWGuestLoginRememberViewController(KWScreenContext context);
  std::string className() const override { return "KWGuestLoginRememberViewController"; }

  void viewDidLoad() override;
  void dismissGuestLoginRemember();
};

}  // namespace tolvan
