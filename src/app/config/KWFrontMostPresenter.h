#pragma once
// Presents a screen animated over the root UI manager's front-most presented
// screen (the key window's top without the app's hub). False when there is
// nothing to present on.

#include <memory>

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWFrontMostPresenter {
  static bool present(const std::shared_ptr<platform::ui::ViewController>& viewController);
};

}  // namespace tolvan
