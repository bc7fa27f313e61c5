// The portrait chat's gift keyboard host: the keyboard's height and frame
// rule, the host as the keyboard's delegate (a send runs the chat's dismiss
// step and closes the keyboard; its toast goes to the window).
#include "live/gifts/KWTVChatGiftHost.h"
#include "live/gifts/KWTVGiftServicesTestSupport.h"

#include <gtest/gtest.h>

#include "live/KWTVLiveTestFixture.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWScale.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWTVChatGiftHostTest : public testing::KWTVLiveTest {
 protected:
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    platform::ui::Animation::setFinishImmediately(true);
    makeManager();
    signIn();
    // The keyboard's region and top-up are its live manager's hub's.
    hub_->ports().provide<KWTVGiftServices>(std::make_shared<testing::KWTVTestGiftServices>());
    window_ = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    window_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(KWTVChatGiftHostTest, TheKeyboardIsTheScaled260AndLeavesTheScaled100AboveIt) {
  const double g = KWScale::scaledHeightForDesign667(260), m = KWScale::scaledHeightForDesign667(100);
  EXPECT_DOUBLE_EQ(KWTVChatGiftHost::giftKeyboardHeight({375, 667}), g);
  EXPECT_DOUBLE_EQ(KWTVChatGiftHost::giftKeyboardHeight({320, 480}), g - (g - 50) / 3);
  EXPECT_EQ(KWTVChatGiftHost::giftKeyboardFrame({0, 0, 375, 500}, {375, 667}), (Rect{0, 500 - g, 375, g}));
  // A short chat keeps the scaled 100 points above the keyboard.
  EXPECT_EQ(KWTVChatGiftHost::giftKeyboardFrame({0, 0, 375, 300}, {375, 667}), (Rect{0, m, 375, 300 - m}));
  EXPECT_EQ(KWTVChatGiftHost::giftKeyboardFrame({0, 0, 375, 50}, {375, 667}).height(), 0);
}

TEST_F(KWTVChatGiftHostTest, ASendRunsTheChatsDismissStepAndClosesTheKeyboard) {
  auto chat = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 500});
  window_->addSubview(chat);
  auto host = std::make_shared<KWTVChatGiftHost>(manager_);
  int dismissed = 0;
  host->showKeyboard(*chat, 0, [&] { ++dismissed; });  // no channel yet: no keyboard
  EXPECT_FALSE(host->keyboard());
  host->showKeyboard(*chat, 1001, [&] { ++dismissed; });
  ASSERT_TRUE(host->keyboard());
  EXPECT_TRUE(host->isKeyboardUp());
  EXPECT_EQ(host->keyboard()->view()->superview(), chat.get());
  EXPECT_EQ(host->keyboard()->view()->frame().height(), KWScale::scaledHeightForDesign667(260));
  // The host answers the keyboard: the outcome shows over the window, and a
  // send closes the keyboard through the chat's dismiss step.
  std::shared_ptr<GiftKeyboardDelegate> delegate = host;
  EXPECT_EQ(delegate->viewToShowToast().get(), window_.get());
  EXPECT_EQ(delegate->hudAlignment(), 0);
  delegate->didSendGift();
  runUntilIdle();
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(host->isKeyboardUp());
  // Shown again, the same keyboard comes back.
  auto first = host->keyboard();
  host->showKeyboard(*chat, 1001, [&] { ++dismissed; });
  EXPECT_EQ(host->keyboard(), first);
  host->showKeyboard(*chat, 1003, [&] { ++dismissed; });  // another channel, another keyboard
  EXPECT_NE(host->keyboard(), first);
  host->hideKeyboard();
  EXPECT_FALSE(host->isKeyboardUp());
}

}  // namespace
}  // namespace tolvan
