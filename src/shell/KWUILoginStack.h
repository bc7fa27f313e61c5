#pragma once
// The stack without a signed-in user: a navigation controller over the
// login screen with remembered accounts.

#include <memory>

#include "shell/KWUIStack.h"

namespace tolvan {

class KWNavigationViewController;
class KWLoginRememberViewController;

class KWUILoginStack : public KWUIStack {
 public:
  // `skipSplash` starts the login screen at its step 2.
  KWUILoginStack(KWClientStream& stream, bool guestLogin, bool skipSplash);
  const char* className() const override { return "KWUILoginStack"; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }
  const std::shared_ptr<KWLoginRememberViewController>& loginViewController() const { return loginVC_; }

 private:
  std::shared_ptr<KWLoginRememberViewController> loginVC_;
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
