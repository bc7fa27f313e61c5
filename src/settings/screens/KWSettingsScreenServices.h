#pragma once
// What the settings screens ask of the layers above them (the root UI
// manager and its stacks, the platform's settings page). A port of the
// screen's hub (hub/KWHubPort.h): the app's assembly provides it; tests
// provide their own. Unset entries do nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

struct KWSettingsScreenServices {
  // Rebuilds the root UI from scratch (every screen is made again).
  std::function<void()> resetRootViewController;
  std::function<platform::ui::NavigationController*()> frontMostNavigationController;
  // The front-most presented screen (what a new modal screen goes on).
  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
  // Turns the testers' motion gesture on or off.
  std::function<void(bool enable)> enableDebugGesture;
  // A sign-up step screen ("mobile", "otp", "password", "newAccount",
  // "captcha") pushed on the front-most stack; false when there is none.
  std::function<bool(const std::string& step)> pushSignupStep;
  // The script UI bundle's version and address; empty without one.
  std::function<std::string()> scriptBundleVersion;
  std::function<std::string()> scriptBundleURL;
  std::function<void()> navigateToSetUsernamePassword;
  // The feedback screen, or the region's support site.
  std::function<void()> navigateToFeedbackVC;
  // The in-app web page of an address.
  std::function<void(const std::string& url)> navigateToWebPage;
  // The platform's settings page of the app.
  std::function<void()> openSystemSettings;
  // The blacklist screen of the contacts subsystem, when it exists.
  std::function<std::shared_ptr<platform::ui::ViewController>()> makeBlacklistScreen;
};

}  // namespace tolvan
