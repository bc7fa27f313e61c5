#pragma once
// Presents a screen animated over the front-most presented screen: the one
// the root UI manager names (bound by the app's assembly), else the key
// window's top. False when there is nothing to present on.

#include <functional>
#include <memory>

#include "platform/ui/Forward.h"

namespace tolvan {

struct KWFrontMostPresenter {
  // The root UI manager's front-most presented screen; null when it has none.
  using FrontMost = std::function<platform::ui::ViewController*()>;

  static bool present(const std::shared_ptr<platform::ui::ViewController>& viewController,
                      const FrontMost& frontMost);
};

class KWNavigator;

// The navigator's front-most presented screen; none without a navigator.
KWFrontMostPresenter::FrontMost kwFrontMostOf(std::shared_ptr<KWNavigator> navigator);

}  // namespace tolvan
