#pragma once
// The stack without a signed-in user (or of a guest) while another app asks
// for authorisation: a navigation controller over the login screen in
// authorisation mode.

#include <memory>

#include "shell/KWUIStack.h"

namespace tolvan {

class KWNavigationViewController;
struct KWAuthorizeParams;

class KWUIAuthorizeLoginStack : public KWUIStack {
 public:
  KWUIAuthorizeLoginStack(KWClientStream& stream, std::shared_ptr<const KWAuthorizeParams> authorizeParams);
  const char* className() const override { return "KWUIAuthorizeLoginStack"; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }
  const std::shared_ptr<const KWAuthorizeParams>& authorizeParams() const { return authorizeParams_; }

 private:
  std::shared_ptr<const KWAuthorizeParams> authorizeParams_;
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
