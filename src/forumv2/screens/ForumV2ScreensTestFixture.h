#pragma once
// Test-only: the Forum V2 screens over a test hub whose ForumV2Manager talks
// to the devserver's Forum V2 API, in a 375 x 667 window under a navigation
// controller, with the older forum's navigation port (guest logins counted,
// web pages recorded, analytics kept as "key json") and the newer one's over it,
// and drafts of user 7 put on the server.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumV2ManagerTestFixture.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "hub/KWPorts.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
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
    KWNavigatedTestWindow::open(window_, root_, nav_);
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
    // The older forum's ways out these screens never take answer nothing.
    services.navigateToWebViewControllerWithComments = [](const std::string&, uint64_t, uint64_t) {
      return rx::Signal<rx::Unit>::empty();
    };
    services.navigateToForumV2UserProfile = [](uint64_t) { return rx::Signal<rx::Unit>::empty(); };
    services.editor.presentImageSelect = [](const KWCameraImageSelectOpts&) {
      return rx::Signal<std::vector<KWImageOrAsset>>::never();
    };
    services.editor.presentCamera = [] {
      return rx::Signal<std::vector<std::shared_ptr<platform::ui::Image>>>::never();
    };
    services.editor.reviewImages = [](std::vector<KWImageOrAsset>, uint64_t) {
      return rx::Signal<std::vector<KWImageOrAsset>>::never();
    };
    services.portalGameID = [this] { return portalGame_; };
    services.logAnalytics = [this](const KWAnalyticsModel& record) { logged_.push_back(record.key()); };
    navigation_ = std::make_shared<KWForumNavigation>(KWScreenContext(hub_, nullptr), services);
    if (!hub_->ports().has<KWForumNavigation>()) hub_->ports().provide<KWForumNavigation>(navigation_);
    if (!hub_->ports().has<KWForumV2Navigation>())
      hub_->ports().provide<KWForumV2Navigation>(
          std::make_shared<KWForumV2Navigation>(KWScreenContext(hub_, nullptr)));
  }
  void TearDown() override {
    navigation_.reset();
    KWNavigatedTestWindow::close(window_, root_, nav_);
    KWTestHub::install<ForumV2Manager>(*hub_, std::shared_ptr<ForumV2Manager>());
    ui_.reset();
    ForumV2ManagerTest::TearDown();
  }
  // A draft of user 7 on the server in `forum`, changed `secondsAgo` before
  // now, with a two-option poll when `poll`.
  void putDraftOfUser7(uint64_t forum, uint64_t id, const std::string& title, const std::string& content,
                       int64_t secondsAgo, bool poll) {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count();
    nlohmann::json attachments = nlohmann::json::array();
    if (poll)
      attachments.push_back({{"type", "vote"},
                             {"options", nlohmann::json::array({{{"content", "A"}, {"option_id", 1}},
                                                                {{"content", "B"}, {"option_id", 2}}})},
                             {"multiple_choice", false},
                             {"valid_period", 86400}});
    api_->putDraft(7, forum,
                   {{"draft_id", id},
                    {"category", 0},
                    {"title", title},
                    {"content", content},
                    {"attachments", attachments},
                    {"update_time", now - secondsAgo}});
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
  // The portal's game as the older forum's navigation reads it.
  std::optional<uint32_t> portalGame_ = 7;
  int logins_ = 0;
  std::vector<std::string> pages_;
  std::vector<std::string> logged_;
};

}  // namespace tolvan::testing
