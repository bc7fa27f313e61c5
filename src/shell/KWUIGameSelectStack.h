#pragma once
// The stack that lets the user pick a game: a navigation controller over the
// game select screen (no landing game and two or more games with a portal).

#include <memory>

#include "shell/KWUIStack.h"

namespace tolvan {

class KWNavigationViewController;

class KWUIGameSelectStack : public KWUIStack {
 public:
  explicit KWUIGameSelectStack(KWClientStream& stream);
  const char* className() const override { return "KWUIGameSelectStack"; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }

 private:
  std::shared_ptr<KWNavigationViewController> navController_;
};

}  // namespace tolvan
