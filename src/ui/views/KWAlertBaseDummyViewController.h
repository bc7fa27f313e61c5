#pragma once
// An empty screen under the app's own alert windows: light status bar,
// portrait only, no rotation.

#include <string>

#include "platform/ui/ViewController.h"

namespace tolvan {

class KWAlertBaseDummyViewController : public platform::ui::ViewController {
 public:
  std::string className() const override { return "KWAlertBaseDummyViewController"; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
    return platform::ui::StatusBarStyle::LightContent;
  }
  bool shouldAutorotate() const override { return false; }
  uint32_t supportedInterfaceOrientations() const override {
    return platform::ui::InterfaceOrientationMaskPortrait;
  }
};

}  // namespace tolvan
