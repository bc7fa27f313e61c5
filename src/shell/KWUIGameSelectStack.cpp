/*
 * Makes the screen first, then wraps it in the navigation controller that the stack keeps as its
 * root.
 */
#include "shell/KWUIGameSelectStack.h"

#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

std::shared_ptr<platform::ui::ViewController> gameSelectScreen(const KWRoutes& routes) {
  if (auto screen = routes.makeScreen(kKWGameSelectRoute, {})) return screen;
  return KWViewController::make<KWPlaceholderViewController>("KWGameSelectViewController", "Choose a Game");
}

}  // namespace

KWUIGameSelectStack::KWUIGameSelectStack(KWClientStream& stream, const KWRoutes& routes)
    : KWUIStack(stream), navController_(KWNavigationViewController::create(gameSelectScreen(routes))) {}

std::shared_ptr<platform::ui::ViewController> KWUIGameSelectStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
