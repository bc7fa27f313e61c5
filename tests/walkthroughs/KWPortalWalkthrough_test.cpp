// The portal as a person reaches it: the app launches against the devserver,
// signs in with the configured account, shows the portal page; its bar's red
// dot follows the red-dot store, and its chat button leads to the chats.
// Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "contacts/screens/KWChatsEmptyView.h"
#include "devserver/ChatRelay.h"
#include "devserver/Messenger.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWCustomBadge.h"

namespace tolvan {
namespace {

// A new account without chats (until someone writes to it through the
// devserver's relay), launched as a person starts the app.
class KWPortalWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("walker", "walker-password", 7301);
    relay_.install(messenger());
    launchWithAccount("walker", "walker-password");
  }
  devserver::ChatRelay relay_;
};

TEST_F(KWPortalWalkthroughTest, ThePortalsChatButtonLeadsToTheChatsAndShowsTheRedDot) {
  ASSERT_TRUE(runUntil([&] {
    return testing::walkthroughAppAskedForChats(messenger()) &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  }));
  runUntilIdle();
  ASSERT_TRUE(window());
  // The page and its bar are the bundle's: they come once the script has run.
  ASSERT_TRUE(runUntil([&] {
    window()->layoutIfNeeded();
    auto* stack = dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
    return stack && kwPortalPageOf(stack)->isPortalDrawn();
  }));
  runUntilIdle();
  window()->layoutIfNeeded();
  picture("walkthrough_portal");
  platform::ui::InputDriver driver(window());
  auto* portal = dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  const auto& page = kwPortalPageOf(portal);
  ASSERT_TRUE(page->navBar());
  EXPECT_TRUE(driver.findByText(page->title()));
  auto* chatButton = driver.findByAccessibilityId(KWThemedNavigationBar::kChatButtonID);
  ASSERT_TRUE(chatButton);
  const auto& dot = page->navBar()->chatRedDot();
  EXPECT_EQ(dot->badgeCount(), 0u);

  // Someone writes to the walker, after the dot was last seen: the bar's red dot shows.
  advance(std::chrono::seconds(1));
  relay_.post(7390, 1, 7301, 1, "Are you there?");
  ASSERT_TRUE(runUntil([&] { return dot->badgeCount() == 1u; }));
  runUntilIdle();
  picture("walkthrough_portal_red_dot");

  ASSERT_TRUE(driver.tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  KWChatContactsViewController* chats = nullptr;
  ASSERT_TRUE(runUntil([&] {
    auto* nav = portal->navController().get();
    chats = nav ? dynamic_cast<KWChatContactsViewController*>(nav->topViewController()) : nullptr;
    return chats != nullptr;
  }));
  runUntilIdle();
  // The chats tab's own segment, over its list.
  EXPECT_FALSE(driver.findAllByText(localizedPhraseForKey("ky_title_chats")).empty());
  EXPECT_TRUE(driver.findByAccessibilityId(KWChatsViewController::kListTableID) ||
              !chats->chatsVC()->emptyView()->isHidden());
  picture("walkthrough_chats");

  // Back on the portal, the chat button shows the same screen again (the
  // portal keeps it).
  ASSERT_TRUE(testing::walkBackToRoot(
      driver, [&] { return portal->navController().get(); },
      [&](auto condition) { return runUntil(condition); }));
  runUntilIdle();
  ASSERT_TRUE(driver.tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(runUntil([&] { return portal->navController()->topViewController() == chats; }));
}

}  // namespace
}  // namespace tolvan
