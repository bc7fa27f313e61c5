#pragma once
// Test-only: the comment screens over a test hub whose comment manager talks
// to the devserver's comment service, in a 375 x 667 window under a
// navigation controller, with the screens' services recording what they
// were asked (guest logins, pages, pictures, profiles).

#include <memory>
#include <string>
#include <vector>

#include "comments/KWCommentTestFixture.h"
#include "comments/compose/KWCommentComposeTestSupport.h"
#include "comments/compose/KWCommentWindowTestFixture.h"
#include "comments/screens/KWCommentScreenServices.h"
#include "hub/KWPorts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {

class KWCommentScreensTest : public KWCommentWindowTest {
 protected:
  void SetUp() override {
    KWCommentWindowTest::SetUp();
    // Records what the screens open; alerts go on the front-most screen.
    struct Services : KWCommentScreenServices {
      KWCommentScreensTest* test = nullptr;
      rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const override {
        ++test->logins_;
        return rx::Signal<rx::Unit>::just(rx::Unit{});
      }
      void openWebPage(const std::string& url) const override { test->pages_.push_back(url); }
      void presentImageFullScreen(const std::string& url) const override { test->pictures_.push_back(url); }
      void openUserProfile(uint64_t userID) const override { test->profiles_.push_back(userID); }
      platform::ui::ViewController* frontMostPresentedViewController() const override {
        platform::ui::ViewController* top = test->nav_.get();
        while (top->presentedViewController()) top = top->presentedViewController().get();
        return top;
      }
    };
    auto services = std::make_shared<Services>();
    services->test = this;
    hub_->ports().provide<KWCommentScreenServices>(services);
    // The composers the comments view places: alerts on the front-most screen.
    struct Compose : KWCommentComposeTestServices {
      std::shared_ptr<Services> screens;
      platform::ui::ViewController* frontMostPresentedViewController() const override {
        return screens->frontMostPresentedViewController();
      }
      void presentLoginViewControllerForGuest() const override { ++screens->test->logins_; }
    };
    auto compose = std::make_shared<Compose>();
    compose->screens = services;
    hub_->ports().provide<KWCommentComposeServices>(compose);
  }
  void TearDown() override { KWCommentWindowTest::TearDown(); }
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

  int logins_ = 0;
  std::vector<std::string> pages_;
  std::vector<std::string> pictures_;
  std::vector<uint64_t> profiles_;
};

}  // namespace tolvan::testing
