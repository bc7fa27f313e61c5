#pragma once
// Test-only: the live manager's services in the live tests. The session key
// is `key` (none: the wrong-session error), the test-server switch
// `*testServers` (none given: the testers' switch, as the app reads it), the
// device token `device`, and every screen is in the stack unless `inStack`
// says otherwise.

#include <optional>
#include <string>
#include <utility>

#include "live/KWTVHosts.h"
#include "live/KWTVManagerServices.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

class KWTVTestManagerServices : public KWTVManagerServices {
 public:
  explicit KWTVTestManagerServices(std::optional<std::string> sessionKey = std::nullopt,
                                   std::string deviceToken = {})
      : key(std::move(sessionKey)), device(std::move(deviceToken)) {}

  rx::Signal<std::string> sessionKeyForAppID(uint32_t) override {
    return key ? rx::Signal<std::string>::just(*key)
               : rx::Signal<std::string>::error(KWErrorUtility::wrongSessionError());
  }
  bool useTestServers() override { return testServers ? *testServers : KWTVHosts::useTestServers(); }
  std::string deviceToken() override { return device; }
  bool isViewControllerInStack(const platform::ui::ViewController*) override { return inStack; }

  std::optional<std::string> key;
  std::string device;
  const bool* testServers = nullptr;
  bool inStack = true;
};

}  // namespace tolvan::testing
