#pragma once
// Test-only: the comment manager of a test hub (against the devserver's
// comment service) installed on the hub, under the UI's test environment
// (fixed-metric font, the 375 × 667 phone), with a key window whose root is
// a navigation controller over an empty screen. The composers' and the
// comment screens' fixtures add their services over it.

#include <memory>
#include <optional>

#include "comments/KWCommentTestFixture.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"

namespace tolvan::testing {

class KWCommentWindowTest : public KWCommentTest {
 protected:
  void SetUp() override {
    KWCommentTest::SetUp();
    ui_.emplace(tempDir());
    KWTestHub::install<KWCommentManager>(*hub_, manager_);
    KWNavigatedTestWindow::open(window_, root_, nav_);
  }
  void TearDown() override {
    KWNavigatedTestWindow::close(window_, root_, nav_);
    KWTestHub::install<KWCommentManager>(*hub_, std::shared_ptr<KWCommentManager>());
    ui_.reset();
    KWCommentTest::TearDown();
  }

  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWViewController> root_;
  std::shared_ptr<KWNavigationViewController> nav_;
};

}  // namespace tolvan::testing
