#pragma once
// A stack over one screen a feature registers as a route of the shell's
// (shell/KWShellRoutes.h): a navigation controller over it, or over a plain
// stand-in with its name where no feature registered it. The login, the
// authorisation and the game select stacks are this, under their class
// names.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/ViewController.h"
#include "shell/KWUIStack.h"

namespace tolvan {

class KWNavigationViewController;

class KWUIScreenStack : public KWUIStack {
 public:
  // `className`: the stack's name ("KWUILoginStack", ...); `standInName`
  // and `standInTitle`: the stand-in's when `screen` is null.
  KWUIScreenStack(KWClientStream& stream, const char* className,
                  std::shared_ptr<platform::ui::ViewController> screen, const std::string& standInName,
                  const std::string& standInTitle);
  const char* className() const override { return className_; }
  std::shared_ptr<platform::ui::ViewController> rootViewController() const override;
  const std::shared_ptr<KWNavigationViewController>& navController() const { return navController_; }
  const std::shared_ptr<platform::ui::ViewController>& screen() const { return screen_; }

 private:
  const char* className_;
  std::shared_ptr<platform::ui::ViewController> screen_;
  std::shared_ptr<KWNavigationViewController> navController_;
};

// The screen of `stack` when it is a screen stack of that class name
// ("KWUILoginStack", ...) showing a `Screen`; null otherwise.
template <class Screen = platform::ui::ViewController>
Screen* kwScreenOfStack(KWUIStack* stack, std::string_view className) {
  auto* screens = dynamic_cast<KWUIScreenStack*>(stack);
  if (!screens || className != screens->className()) return nullptr;
  return dynamic_cast<Screen*>(screens->screen().get());
}

}  // namespace tolvan
