// The system chat and the chat picker as a person meets them: the demo
// account signs in against the devserver's demo world, and from the chats
// its system chat shows the events, the publisher's notification and Freya's
// buddy request; a tap on Accept answers it on the server and the row turns
// to "Accepted", which the chat shows again, with the same messages, when it
// is opened a second time. In Aino's chat a long press on her message,
// Forward, the picker and Aino again forward it there. Pictures of each step
// go to the UI gallery (for eyes).
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWApplicationMain.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/KWChatVM.h"
#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageDatasource.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoSystemChat.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "hub/KWClientStream.h"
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
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

class KWSystemChatWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    messenger().addAccount("demo", "demo-password", kDemoUID);
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    devserver::addDemoSystemChat(relay_, directory_);
    relay_.post(kDemo2UID, 1, kDemoUID, 1, "Hello from Aino");
  }
  void TearDown() override {
    driver_.reset();
    KWLaunchedAppTest::TearDown();
  }
  platform::ui::ViewController* top() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
  void settle() {
    runUntilIdle();
    if (auto w = window()) w->layoutIfNeeded();
    runUntilIdle();
  }
  void picture(const std::string& name) {
    settle();
    tolvan::testing::writeWalkthroughPicture(*window(), name);
  }
  bool shows(const std::string& text) {
    settle();
    return driver_ && driver_->findByText(text);
  }

  devserver::ChatRelay relay_;
  devserver::UserDirectory directory_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
};

TEST_F(KWSystemChatWalkthroughTest, TheSystemChatAnswersABuddyRequestAndThePickerForwards) {
  // The portal's chat button, then the system chat's row.
  launchWithAccount("demo", "demo-password");
  ASSERT_TRUE(runUntil([&] {
    return messenger().connectionsOf(kDemoUID) > 0 &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get()) && window();
  }));
  settle();
  driver_ = std::make_unique<platform::ui::InputDriver>(window());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID);
  }));
  ASSERT_TRUE(runUntil([&] { return shows("System Messages"); }));
  ASSERT_TRUE(driver_->tapText("System Messages"));
  ASSERT_TRUE(runUntil([&] {
    auto* screen = dynamic_cast<KWSystemMessageViewController*>(top());
    return screen && screen->messageDatasource() && screen->messageDatasource()->messages().size() == 3;
  }));
  // Freya's record may come after the request: her row is named once it does.
  ASSERT_TRUE(runUntil([&] { return shows("Freya wants to be your buddy"); }));
  EXPECT_TRUE(shows("We met in the Northern Lights raid, add me?"));
  EXPECT_TRUE(shows("Read more"));
  picture("walkthrough_system_chat");

  ASSERT_TRUE(driver_->tapText("Accept"));
  ASSERT_TRUE(runUntil([&] { return !relay_.requestAnswers().empty(); }));
  EXPECT_EQ(relay_.requestAnswers()[0].requestID, devserver::kDemoBuddyRequestID);
  EXPECT_EQ(relay_.requestAnswers()[0].status, 3u);
  ASSERT_TRUE(runUntil([&] { return shows("Accepted"); }));
  picture("walkthrough_system_chat_accepted");
  EXPECT_FALSE(shows("Decline"));
  // The server made her a buddy (the app hears of it: she is among the contacts below).
  ASSERT_TRUE(runUntil([&] {
    const auto buddies = directory_.account(kDemoUID).buddies;
    return std::any_of(buddies.begin(), buddies.end(),
                       [](const auto& b) { return b.uid == devserver::kDemoRequesterUID; });
  }));

  // Back on the chats, Aino's chat: a long press on her message, Forward,
  // the picker, Aino again and the confirmation.
  auto* system = top();
  ASSERT_TRUE(testing::tapWalkthroughBackArrow(
      *driver_, hub_->manager<KWUIManager>()->frontMostNavigationController()));
  ASSERT_TRUE(runUntil([&] { return top() != system; }));
  // Opened again, the system chat shows the same three messages, the
  // request answered.
  ASSERT_TRUE(runUntil([&] { return shows("System Messages"); }));
  ASSERT_TRUE(driver_->tapText("System Messages"));
  ASSERT_TRUE(runUntil([&] {
    auto* screen = dynamic_cast<KWSystemMessageViewController*>(top());
    return screen && screen->messageDatasource() && screen->messageDatasource()->messages().size() == 3 &&
           shows("Freya wants to be your buddy") && shows("Accepted");
  }));
  settle();
  EXPECT_TRUE(shows("We met in the Northern Lights raid, add me?"));
  EXPECT_TRUE(shows("Read more"));
  EXPECT_FALSE(shows("Decline"));
  system = top();
  ASSERT_TRUE(testing::tapWalkthroughBackArrow(
      *driver_, hub_->manager<KWUIManager>()->frontMostNavigationController()));
  ASSERT_TRUE(runUntil([&] { return top() != system; }));
  ASSERT_TRUE(runUntil([&] { return shows("Aino"); }));
  ASSERT_TRUE(driver_->tapText("Aino"));
  ASSERT_TRUE(runUntil(
      [&] { return dynamic_cast<KWNonSystemMessageViewController*>(top()) && shows("Hello from Aino"); }));
  ASSERT_TRUE(driver_->longPress(*driver_->findByText("Hello from Aino")));
  ASSERT_TRUE(runUntil([&] { return shows("Forward"); }));
  ASSERT_TRUE(driver_->tapText("Forward"));
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWNonSystemChatSelectViewController*>(top()) && shows("Aino"); }));
  picture("walkthrough_chat_select");
  ASSERT_TRUE(driver_->tapText("Aino"));
  ASSERT_TRUE(runUntil([&] { return shows("Send to this chat?"); }));
  ASSERT_TRUE(driver_->tapText("OK"));
  ASSERT_TRUE(runUntil([&] {
    for (const auto& m : relay_.messages(kDemoUID, 1, kDemo2UID)) {
      if (m.fromUID == kDemoUID && m.message && m.message->find("Hello from Aino") != std::string::npos)
        return true;
    }
    return false;
  }));

  // Freya among the contacts, as the buddy notify told the app.
  testing::KWWalkthroughRoads roads{hub_, [this] { return window(); }};
  ASSERT_TRUE(roads.openContacts());
  ASSERT_TRUE(runUntil([&] { return shows("Freya"); }));
  picture("walkthrough_system_chat_new_buddy");
}

}  // namespace
}  // namespace tolvan
