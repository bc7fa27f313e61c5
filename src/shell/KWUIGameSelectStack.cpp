#include "shell/KWUIGameSelectStack.h"

#include "ui/placeholders/KWGameSelectViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {

KWUIGameSelectStack::KWUIGameSelectStack(KWClientStream& stream)
    : KWUIStack(stream),
      navController_(
          KWNavigationViewController::create(KWViewController::make<KWGameSelectViewController>())) {}

std::shared_ptr<platform::ui::ViewController> KWUIGameSelectStack::rootViewController() const {
  return navController_;
}

}  // namespace tolvan
