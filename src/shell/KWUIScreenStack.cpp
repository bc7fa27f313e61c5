/*
 * Builds a stack whose root is a navigation controller around one screen, both fixed at
 * construction.
 */
#include "shell/KWUIScreenStack.h"

#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWUIScreenStack::KWUIScreenStack(KWClientStream& stream, const char* className,
                                 std::shared_ptr<platform::ui::ViewController> screen,
                                 const std::string& standInName, const std::string& standInTitle)
    : KWUIStack(stream),
      className_(className),
      screen_(screen ? std::move(screen)
                     : KWViewController::make<KWPlaceholderViewController>(standInName, standInTitle)),
      navController_(KWNavigationViewController::create(screen_)) {}

std::shared_ptr<platform::ui::ViewController> KWUIScreenStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
