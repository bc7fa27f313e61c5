#pragma once
// Test-only: a route host without a UI manager, for a feature's test of the
// routes it registers: a navigation controller the screens are pushed on,
// a session flag and a count of guest logins offered.

#include <memory>

#include "platform/ui/NavigationController.h"
#include "shell/KWRoutes.h"

namespace tolvan::testing {

class KWRoutesTestHost : public KWRouteHost {
 public:
  explicit KWRoutesTestHost(bool user = true)
      : nav(std::make_shared<platform::ui::NavigationController>()), user(user) {}
  bool isUserSession() const override { return user; }
  platform::ui::NavigationController* frontMostNavigationController() override { return nav.get(); }
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() override {
    ++guestLogins;
    return rx::Signal<rx::Unit>::just(rx::Unit());
  }
  // The screen on top after opening `path` with `params` from outside (null
  // when nothing was pushed).
  platform::ui::ViewController* openFromJSON(const KWRoutes& routes, std::string_view path,
                                             const nlohmann::json& params) {
    auto* before = nav->topViewController();
    routes.openFromJSON(path, params, *this).subscribe([](const rx::Unit&) {}).detach();
    auto* top = nav->topViewController();
    return top == before ? nullptr : top;
  }

  std::shared_ptr<platform::ui::NavigationController> nav;
  bool user = true;
  int guestLogins = 0;
};

}  // namespace tolvan::testing
