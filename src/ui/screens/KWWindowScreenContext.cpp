/*
 * Keeps a screen context on a window as a shared, immutable attachment and finds it again from a
 * view or, through the chain of screens, from a view controller.
 */
#include "ui/screens/KWWindowScreenContext.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tolvan {

void kwAttachScreenContext(platform::ui::Window& window, KWScreenContext context) {
  window.setAttachment(std::make_shared<const KWScreenContext>(std::move(context)));
}

std::shared_ptr<const KWScreenContext> kwWindowScreenContext(const platform::ui::View* view) {
  platform::ui::Window* window = view ? view->window() : nullptr;
  return window ? window->attachment<KWScreenContext>() : nullptr;
}

std::shared_ptr<const KWScreenContext> kwWindowScreenContext(const platform::ui::ViewController& screen) {
  // Parents and presenters form a chain that ends at a window's root.
  for (const platform::ui::ViewController* vc = &screen; vc;) {
    // Asking only for a loaded view keeps the lookup from creating one; no view, no window or no
    // attachment moves the search up the chain.
    if (auto context = kwWindowScreenContext(vc->viewIfLoaded().get())) return context;
    vc = vc->parentViewController() ? vc->parentViewController() : vc->presentingViewController();
  }
  return nullptr;
}

}  // namespace tolvan
