#pragma once
// Test-only: the comment screens over a test hub whose comment manager talks
// to the devserver's comment service, in a 375 x 667 window under a
// navigation controller, with the screens' services recording what they
// were asked (guest logins, pages, pictures, profiles).

#include <memory>
#include <string>
#include <vector>

#include "comments/KWCommentTestFixture.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/screens/KWCommentScreenServices.h"
#include "hub/KWPorts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/placeholders/KWPlaceholderViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan::testing {

class KWCommentScreensTest : public KWCommentTest {
 protected:
  void SetUp() override {
    KWCommentTest::SetUp();
    ui_.emplace(tempDir());
    KWTestHub::install<KWCommentManager>(*hub_, manager_);
    platform::ui::Animation::setFinishImmediately(true);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    root_ = KWViewController::make<KWPlaceholderViewController>("Root", "Root");
    nav_ = KWNavigationViewController::create(root_);
    window_->setRootViewController(nav_);
    auto services = std::make_shared<KWCommentScreenServices>();
    services->presentLoginViewControllerForGuest = [this] {
      ++logins_;
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    };
    services->openWebPage = [this](const std::string& url) { pages_.push_back(url); };
    services->presentImageFullScreen = [this](const std::string& url) { pictures_.push_back(url); };
    services->openUserProfile = [this](uint64_t userID) { profiles_.push_back(userID); };
    services->frontMostPresentedViewController = [this]() -> platform::ui::ViewController* {
      platform::ui::ViewController* top = nav_.get();
      while (top->presentedViewController()) top = top->presentedViewController().get();
      return top;
    };
    hub_->ports().provide<KWCommentScreenServices>(services);
    // The composers the comments view places: alerts on the front-most screen.
    auto compose = std::make_shared<KWCommentComposeServices>();
    compose->frontMostPresentedViewController = services->frontMostPresentedViewController;
    compose->presentLoginViewControllerForGuest = [this] { ++logins_; };
    hub_->ports().provide<KWCommentComposeServices>(compose);
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    root_.reset();
    window_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWTestHub::install<KWCommentManager>(*hub_, std::shared_ptr<KWCommentManager>());
    ui_.reset();
    KWCommentTest::TearDown();
  }
  // A new session (0: a guest) whose manager the hub holds.
  void signInAs(uint64_t uid) {
    signIn(uid);
    KWTestHub::install<KWCommentManager>(*hub_, manager_);
  }
  // Drives the loop (and, a little at a time, the manual clock) until the
  // condition holds; a loaded machine gets up to 20 s of real time.
  bool settleUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
      if (runUntil(condition, std::chrono::milliseconds(100))) return true;
      advance(std::chrono::milliseconds(50));
    }
    return condition();
  }
  KWScreenContext context() { return hub_->screenContext(); }

  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWViewController> root_;
  std::shared_ptr<KWNavigationViewController> nav_;
  int logins_ = 0;
  std::vector<std::string> pages_;
  std::vector<std::string> pictures_;
  std::vector<uint64_t> profiles_;
};

}  // namespace tolvan::testing
