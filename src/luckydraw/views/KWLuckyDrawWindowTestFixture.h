#pragma once
// Test-only: the lucky draw's views, dialogs and screens shown in a
// 375 × 667 key window, animations finishing at once, over a plain root
// screen (`showRoot`) or a navigation controller over it
// (`showRootInNavigation`); `settle` runs the loop around a layout pass.

#include <memory>

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"

namespace tolvan::testing {

class KWLuckyDrawWindowTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    root_ = std::make_shared<platform::ui::ViewController>();
  }
  void showRoot() {
    window_->setRootViewController(root_);
    window_->makeKeyAndVisible();
  }
  void showRootInNavigation() {
    nav_ = std::make_shared<platform::ui::NavigationController>(root_);
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    window_.reset();
    nav_.reset();
    root_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    runUntilIdle();
    UITest::TearDown();
  }
  void settle() {
    runUntilIdle();
    window_->layoutIfNeeded();
    runUntilIdle();
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> root_;
  std::shared_ptr<platform::ui::NavigationController> nav_;
};

}  // namespace tolvan::testing
