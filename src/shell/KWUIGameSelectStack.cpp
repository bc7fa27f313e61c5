#include "shell/KWUIGameSelectStack.h"

#include "platform/foundation/DebugChecks.h"
#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {
namespace {

// The games' select screen (games/module registers it with the catalogue
// that makes the UI manager choose this stack at all, so it is always there
// when the stack is). A debug build stops without it; elsewhere the stack
// shows an empty screen under the select screen's title.
std::shared_ptr<platform::ui::ViewController> gameSelectScreen(const KWRoutes& routes) {
  if (auto screen = routes.makeScreen(kKWGameSelectRoute, {})) return screen;
  TOLVAN_DEBUG_CHECK(false, "the game select stack without the games' select screen");
  auto empty = KWViewController::make<KWViewController>();
  empty->setTitle("Choose a Game");
  return empty;
}

}  // namespace

KWUIGameSelectStack::KWUIGameSelectStack(KWClientStream& stream, const KWRoutes& routes)
    : KWUIStack(stream), navController_(KWNavigationViewController::create(gameSelectScreen(routes))) {}

std::shared_ptr<platform::ui::ViewController> KWUIGameSelectStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
