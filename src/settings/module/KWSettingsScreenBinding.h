#pragma once
// What the settings screens ask of the layers above them
// (settings/screens' port KWSettingsScreenServices), on its hub: the root
// rebuild, the front-most navigation and screen, the debug gesture, the
// sign-up steps the testers open, the username-and-password step, web pages
// and the feedback (the region's support site, else the form), the
// blacklist screen and the script bundle's version and address. Each does
// nothing (or answers none) once the hub is gone.

#include <memory>

#include "settings/screens/KWSettingsScreenServices.h"

namespace tolvan {

class KWClientStream;

class KWSettingsScreenBinding : public KWSettingsScreenServices {
 public:
  explicit KWSettingsScreenBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void resetRootViewController() override;
  platform::ui::NavigationController* frontMostNavigationController() override;
  platform::ui::ViewController* frontMostPresentedViewController() override;
  void enableDebugGesture(bool enable) override;
  bool pushSignupStep(const std::string& step) override;
  std::string scriptBundleVersion() override;
  std::string scriptBundleURL() override;
  void navigateToSetUsernamePassword() override;
  void navigateToFeedbackVC() override;
  void navigateToWebPage(const std::string& url) override;
  // The desktop has no settings page of an app: nothing opens.
  void openSystemSettings() override {}
  std::shared_ptr<platform::ui::ViewController> makeBlacklistScreen() override;

 private:
  void pushOnFrontMost(std::shared_ptr<platform::ui::ViewController> screen);

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
