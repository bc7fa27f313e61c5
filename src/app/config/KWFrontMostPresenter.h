#pragma once
// Presents a screen animated over the front-most presented screen of the
// key window (what the root UI manager calls its front-most presented view
// controller). False when there is no window to present on.

#include <memory>

namespace platform::ui {
class ViewController;
}

namespace tolvan {

struct KWFrontMostPresenter {
  static bool present(const std::shared_ptr<platform::ui::ViewController>& viewController);
};

}  // namespace tolvan
