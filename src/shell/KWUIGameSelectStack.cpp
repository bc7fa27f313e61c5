#include "shell/KWUIGameSelectStack.h"

#include "hub/KWClientStream.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"

#include <nlohmann/json.hpp>
#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

// The games' select screen (games/module registers it); below the top,
// where no games feature is installed, a stand-in with its name.
std::shared_ptr<platform::ui::ViewController> gameSelectScreen(KWClientStream& stream) {
  if (auto ui = stream.manager<KWUIManager>(); ui && ui->routes().hasScreen(KWUIStack::kGameSelectRoute))
    if (auto screen = ui->routes().makeScreen(KWUIStack::kGameSelectRoute, nlohmann::json::object()))
      return screen;
  return KWViewController::make<KWPlaceholderViewController>("KWGameSelectViewController", "Choose a Game");
}

}  // namespace

KWUIGameSelectStack::KWUIGameSelectStack(KWClientStream& stream)
    : KWUIStack(stream), navController_(KWNavigationViewController::create(gameSelectScreen(stream))) {}

std::shared_ptr<platform::ui::ViewController> KWUIGameSelectStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
