#pragma once
// Test-only: a hub without managers but with a root UI manager, an app
// window on the 375 × 667 phone, animations that finish at once, and a way
// to move the manual clock until transitions have ended.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "shell/KWUIGameCatalog.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {

class UIManagerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    hub = KWTestHub::create();
    ui = KWManager::make<KWUIManager>(*hub);
    KWTestHub::install<KWUIManager>(*hub, ui);
    ui->setAppWindowProvider([w = window.get()] { return w; });
    installTestRoutes();
  }
  // The stacks' tests' small feature module: a plain screen for users only,
  // as a feature's module registers its own.
  struct TestScreen : KWViewController {
    using KWViewController::KWViewController;
    std::string className() const override { return "UIManagerTestScreen"; }
  };
  static constexpr KWRoute<KWNoParams> kTestScreenRoute{"test/screen"};
  void installTestRoutes() {
    ui->routes().addScreen(kTestScreenRoute,
                           [](const KWNoParams&) -> std::shared_ptr<platform::ui::ViewController> {
                             return KWViewController::make<TestScreen>();
                           },
                           {.access = KWRoutes::Access::User});
  }
  rx::Signal<rx::Unit> navigateToTestScreen() { return ui->navigate(kTestScreenRoute); }
  // The account's guest login, for a test without the account's routes: a
  // navigation controller over a plain screen presented over the front-most
  // screen, one value at once; `guestLogins` counts them.
  void installGuestLoginStandIn() {
    ui->routes().add(kKWGuestLoginRoute, [this](const KWNoParams&) {
      ++guestLogins;
      if (auto* front = ui->frontMostPresentedViewController())
        front->presentViewController(
            std::make_shared<platform::ui::NavigationController>(KWViewController::make<KWViewController>()),
            false);
      return rx::Signal<rx::Unit>::just(rx::Unit());
    });
  }
  void TearDown() override {
    KWTestHub::install<KWUIManager>(*hub, std::shared_ptr<KWUIManager>());
    ui.reset();
    hub.reset();
    window.reset();
    platform::ui::Animation::setFinishImmediately(false);
    UITest::TearDown();
  }

  void settle() {
    for (int i = 0; i < 10; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  void setSession(int type) {
    hub->setSession(type == KWSessionTypeUser
                        ? std::make_shared<KWSessionUser>(7)
                        : std::make_shared<KWSession>(static_cast<KWSessionType>(type)));
  }
  // Resets the root in a session of `type` and lets the root appear.
  void resetIn(int type) {
    setSession(type);
    ui->resetRootViewController();
    settle();
  }
  std::string stackName() { return ui->uiStack() ? ui->uiStack()->className() : "none"; }

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWUIManager> ui;
  int guestLogins = 0;
};

}  // namespace tolvan::testing
