#pragma once
// The live manager's services (live's KWTVManagerServices) on a hub, held
// weakly: the live app's session key from the login manager (the
// wrong-session error outside a user session), the testers' test-server
// switch, the app manager's device token for the chat's device
// registration, and the UI manager's answer whether a screen is still in the
// current stack. Once the hub is gone: no key, no token, no screen in a stack.

#include <memory>

#include "live/KWTVManagerServices.h"

namespace tolvan {

class KWClientStream;

class KWLiveManagerBinding : public KWTVManagerServices {
 public:
  explicit KWLiveManagerBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<std::string> sessionKeyForAppID(uint32_t appID) override;
  bool useTestServers() override;
  std::string deviceToken() override;
  bool isViewControllerInStack(const platform::ui::ViewController* viewController) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
