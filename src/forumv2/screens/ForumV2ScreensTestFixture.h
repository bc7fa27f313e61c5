#pragma once
// Test-only: the Forum V2 screens over a test hub whose ForumV2Manager talks
// to the devserver's Forum V2 API, in a 375 x 667 window under a navigation
// controller, with the older forum's navigation port (guest logins counted,
// web pages recorded, analytics kept as "key json") and the newer one's over it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumV2ManagerTestFixture.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "hub/KWPorts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {

class ForumV2ScreensTest : public ForumV2ManagerTest {
 protected:
  void SetUp() override {
    ForumV2ManagerTest::SetUp();
    ui_.emplace(tempDir());
    KWTestHub::install<ForumV2Manager>(*hub_, manager_);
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
    services.navigateToWebViewControllerWithURL = [this](const std::string& url) {
      pages_.push_back(url);
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    };
    services.portalGameID = [] { return std::optional<uint32_t>(7); };
    services.logAnalytics = [this](const KWAnalyticsModel& record) { logged_.push_back(record.key()); };
    navigation_ = std::make_shared<KWForumNavigation>(KWScreenContext::of(hub_), services);
    if (!hub_->ports().has<KWForumNavigation>()) hub_->ports().provide<KWForumNavigation>(navigation_);
    if (!hub_->ports().has<KWForumV2Navigation>())
      hub_->ports().provide<KWForumV2Navigation>(std::make_shared<KWForumV2Navigation>(KWScreenContext::of(hub_)));
  }
  void TearDown() override {
    window_->setRootViewController(nullptr);
    nav_.reset();
    root_.reset();
    navigation_.reset();
    window_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWTestHub::install<ForumV2Manager>(*hub_, std::shared_ptr<ForumV2Manager>());
    ui_.reset();
    ForumV2ManagerTest::TearDown();
  }
  void settle() {
    for (int i = 0; i < 10; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }

  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWViewController> root_;
  std::shared_ptr<KWNavigationViewController> nav_;
  std::shared_ptr<KWForumNavigation> navigation_;
  int logins_ = 0;
  std::vector<std::string> pages_;
  std::vector<std::string> logged_;
};

}  // namespace tolvan::testing
