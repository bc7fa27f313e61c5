#include "config/KWFrontMostPresenter.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/ports/KWNavigator.h"

namespace tolvan {

bool KWFrontMostPresenter::present(const std::shared_ptr<platform::ui::ViewController>& viewController,
                                   const FrontMost& frontMost) {
  if (!viewController) return false;
  // The root UI manager knows the front-most presented screen: never the
  // cover window of a theme switch, and the player's screens while a
  // picture-in-picture player is in full view. Without one (tests below the
  // top), the key window's top.
  platform::ui::ViewController* front = frontMost ? frontMost() : nullptr;
  if (!front) {
    auto* window = platform::ui::Window::keyWindow();
    front = window ? window->topViewController() : nullptr;
  }
  if (!front) return false;
  front->presentViewController(viewController, true);
  return true;
}

KWFrontMostPresenter::FrontMost kwFrontMostOf(std::shared_ptr<KWNavigator> navigator) {
  if (!navigator) return nullptr;
  return [navigator = std::move(navigator)] { return navigator->frontMostPresentedViewController(); };
}

}  // namespace tolvan
