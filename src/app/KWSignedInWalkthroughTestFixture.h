#pragma once
// The app launched as a person starts it, against the devserver, signed in
// with a configured account: what the walkthroughs that begin in the
// signed-in app share. KWSignedInWalkthroughTest signs in with the demo
// account and waits for the portal. A test may add to the devserver in its
// SetUp before it launches.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWApplicationMain.h"
#include "app/KWHubDevserverTestFixture.h"
#include "app/KWPlatformApplicationHost.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "store/KWUserVM.h"
#include "ui/GalleryTestSupport.h"
#include "ui/placeholders/KWReactGameDetailViewController.h"

namespace tolvan::testing {

// The app launched as a person starts it against the devserver, signing in
// with a configured account; animations finish at once.
class KWLaunchedAppTest : public KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
  }
  // Launches as the entry point does, with the link the app was started
  // with if any; the sign-in with `account` follows on the main loop.
  void launchWithAccount(const std::string& account, const std::string& password,
                         const std::optional<std::string>& url = std::nullopt) {
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["login"] = {{"account", account}, {"password", password}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    hub_ = KWClientStream::create();
    host_ = std::make_shared<KWPlatformApplicationHost>();
    delegate_ = std::make_shared<KWAppDelegate>(host_, [this]() -> KWClientStream& { return *hub_; });
    host_->attach(delegate_);
    KWApplicationLaunch(*delegate_, url);
  }
  void TearDown() override {
    platform::ui::Application::shared().setDelegate({});
    platform::ui::Application::shared().reset();
    delegate_.reset();
    host_.reset();
    hub_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<platform::ui::Window> window() {
    auto* w = host_ ? host_->window() : nullptr;
    return w ? std::static_pointer_cast<platform::ui::Window>(w->shared_from_this()) : nullptr;
  }
  void picture(const std::string& name) {
    window()->layoutIfNeeded();
    writeGalleryPicture(*window(), name);
  }
  // Waits until the app is signed in with the portal shown, then taps the
  // portal's live entry; answers the portal, or null when that never came.
  KWUIPortalStack* tapLiveEntryOnceSignedIn() {
    auto portal = [&] { return dynamic_cast<KWUIPortalStack*>(hub_->managerUI()->uiStack().get()); };
    if (!runUntil([&] { return hub_->managerLogin()->isTCPLoggedIn() && portal(); })) return nullptr;
    runUntilIdle();
    if (!window()) return nullptr;
    window()->layoutIfNeeded();
    platform::ui::InputDriver driver(window());
    return driver.tapAccessibilityId(KWReactGameDetailViewController::kLiveEntryID) ? portal() : nullptr;
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWPlatformApplicationHost> host_;
  std::shared_ptr<KWAppDelegate> delegate_;
};

// Signed in as the demo account, the portal shown, on a 375 x 667 phone.
class KWSignedInWalkthroughTest : public KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    messenger().addAccount("demo", "demo-password", devserver::kDemoUID);
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
  }
  void launchSignedIn() {
    launchWithAccount("demo", "demo-password");
    ASSERT_TRUE(runUntil([&] { return portal() && hub_->managerLogin()->isTCPLoggedIn() && window(); }));
    ASSERT_TRUE(runUntil([&] { return hub_->currentUserVM() && hub_->currentUserVM()->nickname; }));
    settle();
    driver_ = std::make_unique<platform::ui::InputDriver>(window());
  }
  void TearDown() override {
    driver_.reset();
    KWLaunchedAppTest::TearDown();
  }
  KWUIPortalStack* portal() { return dynamic_cast<KWUIPortalStack*>(hub_->managerUI()->uiStack().get()); }
  platform::ui::ViewController* top() {
    auto* nav = hub_->managerUI()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
  void settle() {
    runUntilIdle();
    if (auto w = window()) w->layoutIfNeeded();
    runUntilIdle();
  }
  void picture(const std::string& name) {
    settle();
    writeGalleryPicture(*window(), name);
  }
  void tap(const std::string& text) {
    settle();
    ASSERT_TRUE(driver_->tapText(text)) << "no \"" << text << "\" on screen";
    settle();
  }
  template <class Screen>
  Screen* waitForTop() {
    runUntil([&] { return dynamic_cast<Screen*>(top()) != nullptr; });
    settle();
    return dynamic_cast<Screen*>(top());
  }

  devserver::UserDirectory directory_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
};

}  // namespace tolvan::testing
