#include "app/config/KWFrontMostPresenter.h"

#include "app/core/KWClientStream.h"
#include "app/ui/KWUIManager.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tolvan {

bool KWFrontMostPresenter::present(const std::shared_ptr<platform::ui::ViewController>& viewController) {
  if (!viewController) return false;
  // The root UI manager's front-most presented screen: never the cover
  // window of a theme switch, and the player's screens while a
  // picture-in-picture player is in full view. Without the app's hub (tests
  // below the top), the key window's top.
  platform::ui::ViewController* front = nullptr;
  if (KWClientStream::hasSharedInstance())
    if (const auto& ui = KWClientStream::sharedInstance().managerUI())
      front = ui->frontMostPresentedViewController();
  if (!front) {
    auto* window = platform::ui::Window::keyWindow();
    front = window ? window->topViewController() : nullptr;
  }
  if (!front) return false;
  front->presentViewController(viewController, true);
  return true;
}

}  // namespace tolvan
