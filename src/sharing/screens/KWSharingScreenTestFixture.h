#pragma once
// Test-only: the share screens in a 375 × 667 window over the devserver's
// sharing services: a navigation controller with one plain screen as the
// app's root, the session's share manager (with the Facebook share manager
// and the game records) behind a navigation the test plays, a live manager
// for channel links, and the app's QR code as a subject the test fills. The
// Facebook app counts as installed. Animations finish at once.

#include <memory>
#include <vector>

#include "chat/KWGameShareItem.h"
#include "live/KWTVManager.h"
#include "live/KWTVManagerServicesTestSupport.h"
#include "platform/facebook/FBShareDialog.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "sharing/KWFBShareManager.h"
#include "sharing/KWShareManager.h"
#include "sharing/KWSharingTestFixture.h"
#include "sharing/KWUINavShare.h"
#include "sharing/screens/KWSharingScreenServices.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {

// The played navigation, whose front-most screen is the window's.
class KWSharingScreenNavigator : public KWSharingTestNavigator {
 public:
  explicit KWSharingScreenNavigator(std::shared_ptr<platform::ui::Window> window)
      : window_(std::move(window)) {}
  platform::ui::ViewController* frontMostPresentedViewController() override {
    auto* vc = window_->rootViewController().get();
    while (vc && vc->presentedViewController() && !vc->presentedViewController()->isBeingDismissed())
      vc = vc->presentedViewController().get();
    return vc;
  }

 private:
  std::shared_ptr<platform::ui::Window> window_;
};

class KWSharingScreenTest : public KWSharingTest {
 protected:
  void SetUp() override {
    KWSharingTest::SetUp();
    ui_ = std::make_unique<UITestEnvironment>(tempDir());
    platform::ui::Animation::setFinishImmediately(true);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    home_ = KWViewController::make<KWViewController>();
    nav_ = KWNavigationViewController::create(home_);
    window_->setRootViewController(nav_);
    window_->makeKeyAndVisible();
    navigator_ = std::make_shared<KWSharingScreenNavigator>(window_);
    // The Facebook app is installed: photos go to its dialog as they are.
    auto opener = std::make_shared<platform::ui::RecordingURLOpener>();
    opener->openableSchemes.insert("fb");
    platform::ui::Application::shared().setURLOpener(opener);
    facebook_ = KWManager::make<KWFBShareManager>(*hub_, KWFBShareManager::Hooks{});
    KWTestHub::install<KWFBShareManager>(*hub_, facebook_);
    share_ = KWManager::make<KWShareManager>(
        *hub_, KWShareManager::Hooks{[this]() -> std::shared_ptr<KWShareNavigator> { return navigator_; }});
    live_ = KWManager::make<KWTVManager>(*hub_, std::make_shared<testing::KWTVTestManagerServices>());
    platform::facebook::FBShareDialog::setAnswer(
        [this](const platform::facebook::FBShareContent& content, auto done) {
          facebookShares.push_back(content);
          platform::facebook::FBShareDialog::postAnswer()(content, done);
        });
    // The port the sharing feature provides, over this test's managers.
    struct Services : KWSharingScreenServices {
      KWSharingScreenTest* test = nullptr;
      std::shared_ptr<KWShareManager> shareManager() override { return test->share_; }
      rx::Signal<std::shared_ptr<platform::ui::Image>> appQRCode() override {
        return test->appQRCode_.signal();
      }
      std::shared_ptr<KWTVManager> liveManager() override { return test->live_; }
    };
    auto services = std::make_shared<Services>();
    services->test = this;
    hub_->ports().provide<KWSharingScreenServices>(std::move(services));
    settle();
  }
  void TearDown() override {
    platform::facebook::FBShareDialog::setAnswer({});
    platform::ui::Application::shared().setURLOpener(nullptr);
    appQRCode_.sendCompleted();
    window_->setRootViewController(nullptr);
    window_.reset();
    nav_.reset();
    home_.reset();
    live_.reset();
    share_.reset();
    facebook_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    runUntilIdle();
    ui_.reset();
    KWSharingTest::TearDown();
  }
  void settle() {
    runUntilIdle();
    window_->layoutIfNeeded();
    runUntilIdle();
  }
  // The context the share screens of this test's hub are made with.
  KWScreenContext context() { return hub_->screenContext(); }
  void present(const std::shared_ptr<platform::ui::ViewController>& vc) {
    home_->presentViewController(vc, true);
    settle();
  }

  std::unique_ptr<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWViewController> home_;
  std::shared_ptr<KWNavigationViewController> nav_;
  std::shared_ptr<KWSharingScreenNavigator> navigator_;
  std::shared_ptr<KWFBShareManager> facebook_;
  std::shared_ptr<KWShareManager> share_;
  std::shared_ptr<KWTVManager> live_;
  rx::Subject<std::shared_ptr<platform::ui::Image>> appQRCode_;
  std::vector<platform::facebook::FBShareContent> facebookShares;
};

}  // namespace tolvan::testing
