#pragma once
// Test-only: the forum's screens in a 375 by 667 window under a navigation
// controller, with the forum's navigation over that controller on the
// test hub's ports (a guest login counted, answered at once; web pages and
// thread pages with their comments kept as opened; analytics records kept
// as "key json"; the portal's game a test sets), the settle loop on the
// manual clock and gallery pictures in both themes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forum/editor/KWForumCreateThreadViewController.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumScreensTestFixture.h"
#include "hub/KWPorts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/WindowTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan::testing {

class KWForumNavigatedScreenTest : public KWForumScreensTest {
 protected:
  void SetUp() override {
    KWForumScreensTest::SetUp();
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
    services.navigateToWebViewControllerWithComments = [this](const std::string& url, uint64_t thread,
                                                              uint64_t forum) {
      commentPages_.push_back(url + "|" + std::to_string(thread) + "|" + std::to_string(forum));
      return rx::Signal<rx::Unit>::just(rx::Unit{});
    };
    services.navigateToForumV2UserProfile = [](uint64_t) { return rx::Signal<rx::Unit>::empty(); };
    // The editor's picker, camera and review answer nothing unless a test says how.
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
    services.logAnalytics = [this](const KWAnalyticsModel& record) {
      logged_.push_back(record.key() + " " + record.toJSON().dump());
    };
    navigation_ = std::make_shared<KWForumNavigation>(KWScreenContext(hub_, nullptr), services);
    if (!hub_->ports().has<KWForumNavigation>()) hub_->ports().provide<KWForumNavigation>(navigation_);
    settle();
  }
  void TearDown() override {
    navigation_.reset();
    KWNavigatedTestWindow::close(window_, root_, nav_);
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
  // Pictures in both themes, every view laid out again under the gallery's
  // fonts (sizes measured with the test font would clip the drawn text).
  void freshPictures(const char* name) {
    {
      testing::GalleryFonts fonts;
      for (int theme : {0, 1}) {
        ui_->themes->setCurrentThemeType(theme);
        for (int pass = 0; pass < 2; ++pass) {
          markForLayout(*window_);
          window_->layoutIfNeeded();
        }
        testing::writeGalleryPicture(*window_, name);
      }
    }
    // Back to the test font's sizes.
    markForLayout(*window_);
    window_->layoutIfNeeded();
  }
  static void markForLayout(platform::ui::View& view) {
    view.setNeedsLayout();
    for (const auto& child : view.subviews())
      if (child) markForLayout(*child);
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWViewController> root_;
  std::shared_ptr<KWNavigationViewController> nav_;
  std::shared_ptr<KWForumNavigation> navigation_;
  int logins_ = 0;
  std::optional<uint32_t> portalGame_;
  std::vector<std::string> logged_;
  std::vector<std::string> pages_;
  // Thread pages opened with their comments: "url|thread|forum".
  std::vector<std::string> commentPages_;
};

}  // namespace tolvan::testing
