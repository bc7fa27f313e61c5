// The login manager's alerts as the assembly shows them: a kick from the
// devserver puts its alert on the app's window, over the screen the kick
// launched, and its OK button closes it.
#include "account/module/KWLoginAlerts.h"

#include <gtest/gtest.h>

#include "devserver/Messenger.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "net/KWLoginManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "rx/SignalTesting.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

class KWLoginAlertsTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    messenger().addAccount("alice", "secret", 501);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
    window_->makeKeyAndVisible();
    hub_ = KWClientStream::create();
    auto r = rx::testing::wait(hub_->manager<KWLoginManager>()->loginWithAccount("alice", "secret"), 20s);
    ASSERT_FALSE(r.error) << r.error->describe();
  }
  void TearDown() override {
    hub_.reset();
    window_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWHubDevserverTest::TearDown();
  }

  // The alert the window shows over its front-most screen, if any.
  KWAlertViewController* shownAlert() {
    auto* front = window_->rootViewController().get();
    while (front && front->presentedViewController()) front = front->presentedViewController().get();
    return dynamic_cast<KWAlertViewController*>(front);
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWLoginAlertsTest, AKickShowsItsAlertOnTheWindowAndOkClosesIt) {
  messenger().kick(1);
  ASSERT_TRUE(runUntil([&] { return shownAlert() != nullptr; }));
  EXPECT_EQ(hub_->sessionType(), KWSessionTypeGuest);
  platform::ui::InputDriver driver(window_);
  const std::string message = localizedPhraseForKey("ky_error_duplicate_login");
  ASSERT_NE(message, "ky_error_duplicate_login");
  EXPECT_TRUE(driver.findByText(message));
  ASSERT_TRUE(driver.tapText(localizedPhraseForKey("ky_bt_ok")));
  ASSERT_TRUE(runUntil([&] { return shownAlert() == nullptr; }));
}

}  // namespace
}  // namespace tolvan
