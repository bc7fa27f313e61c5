#pragma once
// Test-only: the UI fixture with a 375 × 667 key window whose root is a plain
// screen, a driver for taps, and `settle()`, which moves the manual clock in
// small steps (long enough for every 0.5 s transition) and runs the main loop.

#include <chrono>
#include <memory>

#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

class PopupTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Keyboard::shared().reset();
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    root = std::make_shared<platform::ui::ViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    driver = std::make_unique<platform::ui::InputDriver>(window);
    settle();
  }
  void TearDown() override {
    driver.reset();
    root.reset();
    window.reset();
    platform::ui::Keyboard::shared().reset();
    UITest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 12; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  void present(const std::shared_ptr<platform::ui::ViewController>& vc) {
    root->presentViewController(vc, true);
    settle();
  }
  // A view's frame in window coordinates.
  static platform::ui::Rect inWindow(const platform::ui::View& v) {
    return v.convertRect(v.bounds(), nullptr);
  }

  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> root;
  std::unique_ptr<platform::ui::InputDriver> driver;
};

}  // namespace tolvan::testing
