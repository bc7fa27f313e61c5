#include "shell/KWUIGameSelectStack.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "platform/foundation/DebugChecks.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {
namespace {

// The games' select screen (games/module registers it with the catalogue
// that makes the UI manager choose this stack at all, so it is always there
// when the stack is). A debug build stops without it; elsewhere the stack
// shows an empty screen under the select screen's title.
std::shared_ptr<platform::ui::ViewController> gameSelectScreen(KWClientStream& stream) {
  if (auto ui = stream.managerUI(); ui && ui->routes().hasScreen(KWUIStack::kGameSelectRoute))
    if (auto screen = ui->routes().makeScreen(KWUIStack::kGameSelectRoute, nlohmann::json::object()))
      return screen;
  TOLVAN_DEBUG_CHECK(false, "the game select stack without the games' select screen");
  auto empty = KWViewController::make<KWViewController>();
  empty->setTitle("Choose a Game");
  return empty;
}

}  // namespace

KWUIGameSelectStack::KWUIGameSelectStack(KWClientStream& stream)
    : KWUIStack(stream), navController_(KWNavigationViewController::create(gameSelectScreen(stream))) {}

std::shared_ptr<platform::ui::ViewController> KWUIGameSelectStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
