#pragma once
// Test-only: the window screen tests push and present in: a 375 × 667 key
// window whose root is a navigation controller over an empty screen titled
// "Root", with animations finishing at once. `open` makes the three,
// `showNavigationRoot` gives a window made elsewhere (UIWindowTest's) such a
// root, and `close` takes them down (the window lets go of its root first,
// so the screens go before the window).

#include <memory>

#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {

struct KWNavigatedTestWindow {
  static void open(std::shared_ptr<platform::ui::Window>& window, std::shared_ptr<KWViewController>& root,
                   std::shared_ptr<KWNavigationViewController>& nav) {
    platform::ui::Animation::setFinishImmediately(true);
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    showNavigationRoot(*window, root, nav);
  }
  static void showNavigationRoot(platform::ui::Window& window, std::shared_ptr<KWViewController>& root,
                                 std::shared_ptr<KWNavigationViewController>& nav) {
    root = KWViewController::make<KWViewController>();
    root->setTitle("Root");
    nav = KWNavigationViewController::create(root);
    window.setRootViewController(nav);
  }
  static void close(std::shared_ptr<platform::ui::Window>& window, std::shared_ptr<KWViewController>& root,
                    std::shared_ptr<KWNavigationViewController>& nav) {
    if (window) window->setRootViewController(nullptr);
    nav.reset();
    root.reset();
    window.reset();
    platform::ui::Animation::setFinishImmediately(false);
  }
};

}  // namespace tolvan::testing
