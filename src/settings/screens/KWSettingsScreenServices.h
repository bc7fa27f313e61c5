#pragma once
// What the settings screens ask of the layers above them (the root UI
// manager and its stacks, the script host, the contact screens' blacklist).
// A port the settings module provides (settings/module/KWSettingsScreenBinding.h);
// a screen reads it from its context, and a debug build stops when none is
// provided.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWSettingsScreenServices {
 public:
  virtual ~KWSettingsScreenServices() = default;
  // Rebuilds the root UI from scratch (every screen is made again).
  virtual void resetRootViewController() = 0;
  // Null when no stack is up (the hub gone).
  virtual platform::ui::NavigationController* frontMostNavigationController() = 0;
  // The front-most presented screen (what a new modal screen goes on).
  virtual platform::ui::ViewController* frontMostPresentedViewController() = 0;
  // Turns the testers' motion gesture on or off.
  virtual void enableDebugGesture(bool enable) = 0;
  // A sign-up step screen ("mobile", "otp", "password", "newAccount",
  // "captcha") pushed on the front-most stack; false when there is none.
  virtual bool pushSignupStep(const std::string& step) = 0;
  // The script UI bundle's version and address; empty without one.
  virtual std::string scriptBundleVersion() = 0;
  virtual std::string scriptBundleURL() = 0;
  virtual void navigateToSetUsernamePassword() = 0;
  // The feedback screen, or the region's support site.
  virtual void navigateToFeedbackVC() = 0;
  // The in-app web page of an address.
  virtual void navigateToWebPage(const std::string& url) = 0;
  // The platform's settings page of the app.
  virtual void openSystemSettings() = 0;
  // The blacklist screen of the contacts subsystem.
  virtual std::shared_ptr<platform::ui::ViewController> makeBlacklistScreen() = 0;
};

}  // namespace tolvan
