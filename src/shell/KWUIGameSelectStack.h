#pragma once
// The stack that lets the user pick a game: a navigation controller over the
// game select screen (no landing game and two or more games with a portal):
// the route kKWGameSelectRoute, a stand-in with its name where no feature
// registered it.

#include <memory>

#include "shell/KWUIStack.h"

namespace tolvan {

class KWNavigationViewController;
class KWRoutes;

class KWUIGameSelectStack : public KWUIStack {
 public:
  KWUIGameSelectStack(KWClientStream& stream, const KWRoutes& routes);
  const char* className() const override { return "KWUIGameSelectStack"; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }

 private:
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
