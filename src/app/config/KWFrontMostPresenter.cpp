#include "app/config/KWFrontMostPresenter.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tolvan {

bool KWFrontMostPresenter::present(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  auto* window = platform::ui::Window::keyWindow();
  auto* front = window ? window->topViewController() : nullptr;
  if (!front || !viewController) return false;
  front->presentViewController(viewController, true);
  return true;
}

}  // namespace tolvan
