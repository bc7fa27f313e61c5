#pragma once
// The stack of a signed-in user while another app asks for authorisation:
// a navigation controller over the authorisation screen.

#include <memory>

#include "shell/KWUIStack.h"

namespace tolvan {

class KWAuthorizationViewController;
class KWNavigationViewController;
struct KWAuthorizeParams;

class KWUIAuthorizeStack : public KWUIStack {
 public:
  KWUIAuthorizeStack(KWClientStream& stream, std::shared_ptr<const KWAuthorizeParams> authorizeParams);
  const char* className() const override { return "KWUIAuthorizeStack"; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }
  const std::shared_ptr<KWAuthorizationViewController>& authorizeVC() const { return authorizeVC_; }
  const std::shared_ptr<const KWAuthorizeParams>& authorizeParams() const { return authorizeParams_; }

 private:
  std::shared_ptr<const KWAuthorizeParams> authorizeParams_;
  std::shared_ptr<KWAuthorizationViewController> authorizeVC_;
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
