#pragma once
// What the live manager needs of the managers beside it: the live app's
// session key, the testers' test-server switch, the app's device token for
// the chat's device registration and whether a screen is still in the
// current UI stack. The live module implements it over the hub, held weakly
// (live/module/KWLiveManagerBinding.h); the manager is made with it, and a
// debug build stops without.

#include <cstdint>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"

namespace tolvan {

class KWTVManagerServices {
 public:
  virtual ~KWTVManagerServices() = default;
  // The session key of an app id (fails without a user session or key).
  virtual rx::Signal<std::string> sessionKeyForAppID(uint32_t appID) = 0;
  // The testers' test-server switch, read at every use.
  virtual bool useTestServers() = 0;
  // The app's device token for the chat's device registration.
  virtual std::string deviceToken() = 0;
  // Whether a screen is still in the current UI stack (joins of screens
  // that left are refused).
  virtual bool isViewControllerInStack(const platform::ui::ViewController* viewController) = 0;
};

}  // namespace tolvan
