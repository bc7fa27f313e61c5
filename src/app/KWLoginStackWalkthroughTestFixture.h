/*
 * Builds the hub, the host and the app delegate by hand, runs the launch calls in order and waits
 * until the login screen is up in a window. SetUp fixes the screen size and makes animations
 * finish at once before any window exists, because the host sizes its window from the main screen
 * when it makes it. Tests then act through driver_ and reach the screen through loginScreen().
 * TearDown resets the shared application and animation state, which would otherwise carry over
 * into the next test.
 */
#pragma once
// The app launched as a person starts it, against the devserver, with no
// saved session and no configured account, so the login stack shows: what
// the walkthroughs that begin at the login screen share. A test sets up the
// devserver's accounts in its SetUp, then calls launchAtTheLoginScreen().

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "account/screens/login/KWLoginRememberViewController.h"
#include "app/KWAppDelegate.h"
#include "app/KWHubDevserverTestFixture.h"
#include "app/KWPlatformApplicationHost.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "shell/KWUILoginStack.h"
#include "shell/KWUIManager.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan::testing {

class KWLoginStackWalkthroughTest : public KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    platform::ui::Animation::setFinishImmediately(true);
  }
  void launchAtTheLoginScreen() {
    // Works on a copy of the current configuration and installs it before the hub is created, so
    // the launch finds no account to sign in with.
    nlohmann::json doc = platform::Configuration::current()->document();
    doc.erase("login");
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    hub_ = KWClientStream::create();
    host_ = std::make_shared<KWPlatformApplicationHost>();
    delegate_ = std::make_shared<KWAppDelegate>(host_, [this]() -> KWClientStream& { return *hub_; });
    host_->attach(delegate_);
    platform::ui::Application::shared().resignActive();
    delegate_->applicationDidFinishLaunchingWithOptions(nlohmann::json::object());
    platform::ui::Application::shared().becomeActive();
    // A failed ASSERT returns from this function only, so driver_ is then still null when the test
    // body goes on.
    ASSERT_TRUE(runUntil([&] { return loginScreen() != nullptr && window(); }));
    settle();
    driver_ = std::make_unique<platform::ui::InputDriver>(window());
  }
  void TearDown() override {
    // The driver goes first because it was made over the host's window. The hub goes after the
    // delegate, whose hub getter dereferences hub_.
    driver_.reset();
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
  void settle() {
    runUntilIdle();
    if (auto w = window()) w->layoutIfNeeded();
    // Runs the queue again for any work the layout has just posted.
    runUntilIdle();
  }
  void picture(const std::string& name) {
    settle();
    writeGalleryPicture(*window(), name);
  }
  KWLoginRememberViewController* loginScreen() {
    // Null while a stack other than the login stack is showing; hub_ must already be set.
    auto* stack = dynamic_cast<KWUILoginStack*>(hub_->managerUI()->uiStack().get());
    return stack ? stack->loginViewController().get() : nullptr;
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWPlatformApplicationHost> host_;
  std::shared_ptr<KWAppDelegate> delegate_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
};

}  // namespace tolvan::testing
