/*
 * Answers what a stack is showing by walking presentation links up from `rootViewController()`,
 * which subclasses supply. The lookup by class starts at the front-most result and walks back
 * down. Membership checks combine a weak list of registered screens with the root navigation
 * controller's own stack.
 */
#include "shell/KWUIStack.h"

#include <algorithm>

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

using platform::ui::NavigationController;
using platform::ui::ViewController;

KWUIStack::~KWUIStack() = default;

ViewController* KWUIStack::frontMostPresentedViewController() const {
  // The result is a raw pointer: the local owners end with this call, so the hierarchy has to keep
  // the controller alive.
  auto root = rootViewController();
  ViewController* current = root.get();
  while (current) {
    auto presented = current->presentedViewController();
    if (!presented || presented->isBeingDismissed()) break;
    current = presented.get();
  }
  return current;
}

ViewController* KWUIStack::frontMostPresentedViewControllerOfClass(
    const std::function<bool(const ViewController&)>& isOfClass) const {
  // With A presenting B and B presenting C, the test runs on C, then B, then A.
  for (ViewController* vc = frontMostPresentedViewController(); vc; vc = vc->presentingViewController())
    if (isOfClass(*vc)) return vc;
  return nullptr;
}

NavigationController* KWUIStack::frontMostPresentedNavigationController() const {
  return frontMostPresentedViewControllerOfClass<NavigationController>();
}

void KWUIStack::registerViewController(const std::shared_ptr<ViewController>& viewController) {
  if (!viewController) return;
  // Holders of released screens go as new ones come, so the list stays small.
  std::erase_if(registeredVCs_, [](const std::weak_ptr<ViewController>& held) { return held.expired(); });
  // Registering a screen again leaves its single entry alone.
  for (const auto& held : registeredVCs_)
    if (held.lock() == viewController) return;
  registeredVCs_.push_back(viewController);
}

bool KWUIStack::isViewControllerInStack(const ViewController* viewController) const {
  if (!viewController) return false;
  // An expired entry locks to null, which cannot match the non-null argument.
  for (const auto& held : registeredVCs_)
    if (auto vc = held.lock(); vc.get() == viewController) return true;
  auto* nav = dynamic_cast<NavigationController*>(rootViewController().get());
  if (!nav) return false;
  const auto& stack = nav->viewControllers();
  return std::any_of(stack.begin(), stack.end(), [&](const auto& vc) { return vc.get() == viewController; });
}

}  // namespace tolvan
