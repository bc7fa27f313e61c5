#include "shell/KWUIScreenStack.h"

#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {
namespace {

// Where no feature registered the stack's screen (a test of the shell
// without it; the app's features register every one): an empty screen
// under the screen's title.
std::shared_ptr<platform::ui::ViewController> emptyScreen(const std::string& title) {
  auto empty = KWViewController::make<KWViewController>();
  empty->setTitle(title);
  return empty;
}

}  // namespace

KWUIScreenStack::KWUIScreenStack(KWClientStream& stream, const char* className,
                                 std::shared_ptr<platform::ui::ViewController> screen,
                                 const std::string& standInName, const std::string& standInTitle)
    : KWUIStack(stream),
      className_(className),
      screen_(screen ? std::move(screen) : emptyScreen(standInTitle)),
      navController_(KWNavigationViewController::create(screen_)) {}

std::shared_ptr<platform::ui::ViewController> KWUIScreenStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
