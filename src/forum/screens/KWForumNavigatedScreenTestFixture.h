#pragma once
// Test-only: the forum's screens in a 375 by 667 window under a navigation
// controller, with the forum's navigation over that controller on the
// test hub's ports (a guest login counted, answered at once; analytics
// records kept as "key json"; the portal's game a test sets), the settle
// loop on the manual clock and gallery pictures in both themes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumScreensTestFixture.h"
#include "hub/KWPorts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {

class KWForumNavigatedScreenTest : public KWForumScreensTest {
 protected:
  void SetUp() override {
    KWForumScreensTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    root_ = KWViewController::make<KWViewController>();
    root_->setTitle("Root");
    nav_ = KWNavigationViewController::create(root_);
    window_->setRootViewController(nav_);
    KWForumNavigationServices services;
    services.frontMostNavigationController = [this] { return nav_.get(); };
    services.frontMostPresentedViewController = [this]() -> platform::ui::ViewController* {
      return nav_->topViewController();
    };
    services.presentLoginViewControllerForGuest = [this] {
      ++logins_;
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    };
    services.portalGameID = [this] { return portalGame_; };
    services.logAnalytics = [this](const KWAnalyticsModel& record) {
      logged_.push_back(record.key() + " " + record.toJSON().dump());
    };
    navigation_ = std::make_shared<KWForumNavigation>(KWScreenContext::of(hub_), services);
    if (!hub_->ports().has<KWForumNavigation>()) hub_->ports().provide<KWForumNavigation>(navigation_);
    settle();
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    root_.reset();
    navigation_.reset();
    window_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWForumScreensTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 10; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  KWForumOpts opts() {
    KWForumOpts o;
    o.forumID = kForum;
    o.gameID = 7;
    return o;
  }
  template <class T>
  T* top() {
    return dynamic_cast<T*>(nav_->topViewController());
  }
  void pictures(const char* name) { testing::writeGalleryPicturesOfBothThemes(*window_, name); }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWViewController> root_;
  std::shared_ptr<KWNavigationViewController> nav_;
  std::shared_ptr<KWForumNavigation> navigation_;
  int logins_ = 0;
  std::optional<uint32_t> portalGame_;
  std::vector<std::string> logged_;
};

}  // namespace tolvan::testing
