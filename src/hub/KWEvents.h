#pragma once
// The life-cycle and session events of the hub's bus. Every message is
// optional for a listener: the defaults do nothing (and answer NO).
//
// Delivery (KWClientStream::multicastDelegate): willBecomeInactive,
// didEnterBackground, willEnterForeground, didBecomeActive, willEndBackground,
// willLaunchMessenger, didLaunchMessenger, didChangeGame and willLogout are
// synchronous; didLogout and didChangeRegion asynchronous; willSwitchServer is
// never sent. The three handleApplication messages are called directly by the
// app delegate.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform::ui {
class Application;
}

namespace tolvan {

// A continued user activity (a search result, a handed-off page).
struct KWUserActivity {
  std::string activityType;
  std::string webpageURL;
  std::string identifier;
};

class KWEvents {
 public:
  using Application = platform::ui::Application;
  using RestorationHandler = std::function<void()>;

  virtual ~KWEvents() = default;

  virtual void willBecomeInactive(Application*) {}
  virtual void didEnterBackground(Application*) {}
  virtual void willEnterForeground(Application*) {}
  virtual void didBecomeActive(Application*) {}
  virtual void willEndBackground(Application*) {}
  virtual void willLaunchMessenger(Application*) {}
  virtual void didLaunchMessenger(Application*) {}
  virtual void didChangeGame() {}

  virtual bool handleApplicationDidFinishLaunchingWithOptions(Application*,
                                                              const nlohmann::json& /*options*/) {
    return false;
  }
  virtual bool handleApplicationOpenURL(Application*, const std::string& /*url*/,
                                        const std::string& /*sourceApplication*/,
                                        const nlohmann::json& /*annotation*/) {
    return false;
  }
  virtual bool handleApplicationContinueUserActivity(Application*, const KWUserActivity& /*activity*/,
                                                     const RestorationHandler& /*restorationHandler*/) {
    return false;
  }

  virtual void willLogout() {}
  virtual void didLogout() {}
  virtual void didChangeRegion() {}
  virtual void willSwitchServer() {}
};

}  // namespace tolvan
