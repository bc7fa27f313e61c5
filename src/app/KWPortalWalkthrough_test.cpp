// The portal as a person reaches it: the app launches against the devserver,
// signs in with the configured account, shows the portal page; its bar's red
// dot follows the red-dot store, and its chat button leads to the chats.
// Pictures of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWHubDevserverTestFixture.h"
#include "app/KWPlatformApplicationHost.h"
#include "app/core/KWClientStream.h"
#include "app/ui/KWUIManager.h"
#include "app/ui/KWUIPortalStack.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "contacts/screens/KWChatsEmptyView.h"
#include "devserver/Messenger.h"
#include "net/KWLoginManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/language/KWLanguage.h"
#include "ui/placeholders/KWReactGameDetailViewController.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWCustomBadge.h"

namespace tolvan {
namespace {

class KWPortalWalkthroughTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    messenger().addAccount("walker", "walker-password", 7301);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["login"] = {{"account", "walker"}, {"password", "walker-password"}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    // The app's launch: the hub as the app makes it, driven by the
    // platform's application object.
    hub_ = KWClientStream::create();
    host_ = std::make_shared<KWPlatformApplicationHost>();
    delegate_ = std::make_shared<KWAppDelegate>(host_, [this]() -> KWClientStream& { return *hub_; });
    host_->attach(delegate_);
    platform::ui::Application::shared().resignActive();
    delegate_->applicationDidFinishLaunchingWithOptions(nlohmann::json::object());
    platform::ui::Application::shared().becomeActive();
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
    auto* w = host_->window();
    return w ? std::static_pointer_cast<platform::ui::Window>(w->shared_from_this()) : nullptr;
  }
  void picture(const std::string& name) { tolvan::testing::writeGalleryPicture(*window(), name); }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWPlatformApplicationHost> host_;
  std::shared_ptr<KWAppDelegate> delegate_;
};

TEST_F(KWPortalWalkthroughTest, ThePortalsChatButtonLeadsToTheChatsAndShowsTheRedDot) {
  ASSERT_TRUE(runUntil([&] {
    return hub_->managerLogin()->isTCPLoggedIn() &&
           dynamic_cast<KWUIPortalStack*>(hub_->managerUI()->uiStack().get());
  }));
  runUntilIdle();
  ASSERT_TRUE(window());
  window()->layoutIfNeeded();
  picture("walkthrough_portal");
  platform::ui::InputDriver driver(window());
  auto* portal = dynamic_cast<KWUIPortalStack*>(hub_->managerUI()->uiStack().get());
  const auto& page = portal->portalController();
  ASSERT_TRUE(page->navBar());
  EXPECT_TRUE(driver.findByText(page->title()));
  auto* chatButton = driver.findByAccessibilityId(KWThemedNavigationBar::kChatButtonID);
  ASSERT_TRUE(chatButton);
  const auto& dot = page->navBar()->chatRedDot();
  EXPECT_EQ(dot->badgeCount(), 0u);

  // Something new in the chats, after the dot was last seen: the bar's red dot shows.
  advance(std::chrono::seconds(1));
  hub_->managerRedDot()->addRedDots({{KWThemedNavigationBar::kChatRedDotID, platform::clock().now()}});
  runUntilIdle();
  EXPECT_EQ(dot->badgeCount(), 1u);
  picture("walkthrough_portal_red_dot");

  ASSERT_TRUE(driver.tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(runUntil([&] {
    auto* nav = portal->navController().get();
    return nav && nav->topViewController() == portal->chatContactsController().get();
  }));
  runUntilIdle();
  // The chats tab's own segment, over its list.
  EXPECT_FALSE(driver.findAllByText(localizedPhraseForKey("ky_title_chats")).empty());
  EXPECT_TRUE(driver.findByAccessibilityId(KWChatsViewController::kListTableID) ||
              !portal->chatContactsController()->chatsVC()->emptyView()->isHidden());
  picture("walkthrough_chats");

  // Back on the portal, the chat button shows the same screen again.
  portal->navController()->popToRootViewController(false);
  runUntilIdle();
  ASSERT_TRUE(driver.tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(runUntil([&] {
    return portal->navController()->topViewController() == portal->chatContactsController().get();
  }));
}

}  // namespace
}  // namespace tolvan
