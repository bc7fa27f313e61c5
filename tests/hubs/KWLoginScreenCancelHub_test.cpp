// The login screen's own login ended by a newer one: another part of the app
// (a remembered token's relogin, a deep link's sign-in) starts a login while
// the screen's still waits for the messenger. The login manager cancels the
// older flow; the screen takes that as nothing the user did: its loading HUD
// goes, no alert shows, and what was typed stays. A person cannot start the
// second login through the screen (its HUD covers it), so this is a test of
// the screen's flow with the assembly's hub rather than a walkthrough.
#include <gtest/gtest.h>

#include "account/screens/login/KWLoginPasswordView.h"
#include "account/screens/login/KWLoginRememberViewController.h"
#include "account/screens/login/KWLoginUsernameView.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "rx/SignalTesting.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

constexpr uint32_t kCmdLoginForCancel = 257;

class KWLoginScreenCancelHubTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    messenger().addAccount("demo", "demo-password", devserver::kDemoUID);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
    window_->makeKeyAndVisible();
    hub_ = KWClientStream::create();
    screen_ = KWViewController::make<KWLoginRememberViewController>(KWScreenContext::of(hub_));
    screen_->setShowLoginAsGuest(false);
    window_->setRootViewController(KWNavigationViewController::create(screen_));
    settle();
    driver_ = std::make_unique<platform::ui::InputDriver>(window_);
  }
  void TearDown() override {
    messenger().setHeld(kCmdLoginForCancel, false);
    messenger().releaseHeld();
    driver_.reset();
    window_->setRootViewController(nullptr);
    screen_.reset();
    hub_.reset();
    window_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWHubDevserverTest::TearDown();
  }
  void settle() {
    runUntilIdle();
    window_->layoutIfNeeded();
    runUntilIdle();
  }
  void typeInto(platform::ui::TextField& field, const std::string& text) {
    ASSERT_TRUE(driver_->tap(field));
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }
  bool alertShown() {
    auto* front = window_->rootViewController().get();
    while (front && front->presentedViewController()) front = front->presentedViewController().get();
    return dynamic_cast<KWAlertViewController*>(front) != nullptr;
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWLoginRememberViewController> screen_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
};

TEST_F(KWLoginScreenCancelHubTest, ANewerLoginEndsTheScreensLoginWithoutAnAlert) {
  messenger().setHeld(kCmdLoginForCancel, true);
  typeInto(*screen_->usernameView()->textField(), "demo");
  typeInto(*screen_->passwordView()->textField(), "demo-password");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLoginRememberViewController::kLoginButtonID));
  ASSERT_TRUE(runUntil([&] { return messenger().heldReplies() == 1; }));
  ASSERT_TRUE(screen_->isLoggingIn());

  rx::testing::Recorder<rx::Unit> newer(
      hub_->manager<KWLoginManager>()->loginWithAccount("demo", "demo-password"));
  ASSERT_TRUE(runUntil([&] { return !screen_->isLoggingIn(); }));
  settle();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(screen_->username(), "demo");
}

}  // namespace
}  // namespace tolvan
