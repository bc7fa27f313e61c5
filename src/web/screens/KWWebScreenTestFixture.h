#pragma once
// Test-only: the web screens' fixture. A test hub whose ports give the web
// engine double's factory and the page provider's services (a test adds its
// own ports before it takes `context()`), animations that end at once, and
// `push`: the screen pushed without animation on a navigation in a
// 375 × 667 key window, given `frame` when one is given, laid out, the main
// loop run.

#include <memory>
#include <optional>

#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebEngineDouble.h"
#include "ui/screens/KWViewController.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"

namespace tolvan::testing {

class KWWebScreenTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    ports->provide<platform::webview::WebEngineFactory>(factory);
    ports->provide<KWWebViewProviderLinks>(std::make_shared<testing::KWWebTestLinks>());
    platform::ui::Animation::setFinishImmediately(true);
  }
  void TearDown() override {
    nav.reset();
    window.reset();
    platform::ui::Animation::setFinishImmediately(false);
    hub.reset();
    PlatformTest::TearDown();
  }
  KWScreenContext context() const { return KWScreenContext(hub, ports); }
  void push(const std::shared_ptr<platform::ui::ViewController>& screen,
            std::optional<platform::ui::Rect> frame = platform::ui::Rect{0, 0, 375, 667}) {
    nav = std::make_shared<platform::ui::NavigationController>(KWViewController::make<KWViewController>());
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->pushViewController(screen, false);
    if (frame) screen->view()->setFrame(*frame);
    screen->view()->layoutIfNeeded();
    runUntilIdle();
  }

  std::shared_ptr<platform::webview::WebEngineDoubleFactory> factory =
      std::make_shared<platform::webview::WebEngineDoubleFactory>();
  std::shared_ptr<KWPorts> ports = std::make_shared<KWPorts>();
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<platform::ui::NavigationController> nav;
  std::shared_ptr<platform::ui::Window> window;
};

}  // namespace tolvan::testing
