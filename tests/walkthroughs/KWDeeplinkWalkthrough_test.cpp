// Deep links and pushed notifications as a person meets them: the app is
// started with a chat link against the devserver's demo world and opens that
// conversation once the demo account has signed in; a second start hands
// its link to the running app; a message notification pushed by the
// devserver and opened from outside leads to its chat, where a link to the
// live home opens the script UI's live home; the pushes of the system chat
// and of a clan chat open theirs. Pictures of each step go to the UI
// gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWAppHandoff.h"
#include "app/KWApplicationMain.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/KWChatVM.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "devserver/PushService.h"
#include "devserver/RequestLog.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactComponentViewController.h"
#include "shell/KWUIManager.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

class KWDeeplinkWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    webPages_ = testing::startWalkthroughWebEngine();
    // The content CDN (the live home's channels) as `make run` names it in its ports file.
    auto shipped = platform::Configuration::loadDefault(std::nullopt);
    ASSERT_TRUE(shipped);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    messenger().addAccount("demo", "demo-password", kDemoUID);
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    // Aino's chat as `make run` has it: her picture and her link.
    demoChat_ = devserver::addDemoChat(relay_, server().fileServer());
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    clans_.install(messenger(), &server());
    devserver::addDemoClans(clans_);
  }
  // A message's words on screen, as a person reads them in the open chat.
  bool shownInChat(const std::string& text) {
    platform::ui::InputDriver driver(window());
    return driver.findByText(text) != nullptr;
  }
  // The app's launch as the entry point runs it, with the link it was started with.
  void launch(const std::optional<std::string>& url) {
    launchWithAccount("demo", "demo-password", url);
    handoff_ =
        KWAppHandoff::listen(KWAppHandoff::defaultSocketPath(), KWAppHandoff::delegateHandler(delegate_));
  }
  void TearDown() override {
    handoff_.reset();
    KWLaunchedAppTest::TearDown();
  }
  platform::ui::ViewController* topScreen() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
  // A point (in window coordinates) where the label draws its link.
  static std::optional<platform::ui::Point> linkPoint(const platform::ui::Label& label) {
    const auto b = label.bounds();
    for (double y = 0.5; y < b.height(); y += 2)
      for (double x = 0.5; x < b.width(); x += 2)
        if (label.linkAt({x, y})) return label.convertPoint({x, y}, nullptr);
    return std::nullopt;
  }
  bool chatOnTop(uint64_t chatID) {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(topScreen());
    return chat && chat->chatID() == std::optional<uint64_t>(chatID);
  }

  devserver::ChatRelay relay_;
  devserver::DemoChat demoChat_;
  devserver::UserDirectory directory_;
  devserver::ClanRelay clans_;
  std::unique_ptr<KWAppHandoff> handoff_;
  bool webPages_ = false;
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWDeeplinkWalkthroughTest, AChatLinkAtStartAndAPushedMessageOpenTheirChats) {
  launch("tolvan://chat/s/" + std::to_string(kDemo2UID));
  ASSERT_TRUE(handoff_);
  // The link waits for the demo account's sign-in, then opens the conversation.
  ASSERT_TRUE(runUntil([&] { return messenger().connectionsOf(kDemoUID) > 0 && chatOnTop(kDemo2UID); }));
  runUntilIdle();
  picture("walkthrough_deeplink_chat");

  // A second start of the app hands its link to this one.
  ASSERT_TRUE(roads_.backToPortalHome());
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(
      KWAppHandoff::defaultSocketPath(),
      "open tolvan://deeplink?type=open_url&url=https%3A%2F%2Fwww.tolvan.test%2Fnews"));
  KWWebViewController* web = nullptr;
  ASSERT_TRUE(runUntil([&] {
    web = dynamic_cast<KWWebViewController*>(topScreen());
    // The news page, with the session key once the sites registry from the
    // content CDN names its site.
    return web && web->loadURL().rfind("https://www.tolvan.test/news", 0) == 0;
  })) << (web ? web->loadURL() : std::string("no page"));
  // The deployment's news page, as the devserver serves it.
  if (webPages_) {
    EXPECT_TRUE(runWithTimeUntil([&] { return testing::showsLoadedPage(*web); }))
        << "the page shows \"" << web->title() << "\"";
    EXPECT_GE(server().requestLog().count("GET", "/news"), 1u);
  }
  picture("walkthrough_deeplink_web");
  // A link to another scheme opens nothing.
  ASSERT_TRUE(roads_.backToPortalHome());
  auto* root = topScreen();
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(
      KWAppHandoff::defaultSocketPath(),
      "open tolvan://deeplink?type=open_url&url=file%3A%2F%2F%2Fetc%2Fpasswd"));
  runUntilIdle();
  EXPECT_EQ(topScreen(), root);

  // The devserver pushes a message notification; the user opens it.
  ASSERT_TRUE(
      devserver::sendPushToApp(KWAppHandoff::defaultSocketPath(),
                               devserver::messagePushPayload("demo2: hi", "s/" + std::to_string(kDemo2UID))));
  ASSERT_TRUE(runUntil([&] { return chatOnTop(kDemo2UID); }));
  // The conversation a person opened the notification for, with its messages.
  EXPECT_TRUE(roads_.waitFor([&] { return shownInChat(demoChat_.linkText); }));
  picture("walkthrough_push_chat");

  // Aino sends a link to the live home (a page address whose "params" is a
  // deep link); its tap opens the script UI's live home with the region's
  // channels.
  const std::string liveLink =
      "Tonight: https://www.tolvan.test/live?params=%7B%22type%22%3A%22tarpo_home%22%7D";
  relay_.post(kDemo2UID, /* a buddy chat */ 1, kDemoUID, 1, liveLink);
  ASSERT_TRUE(roads_.waitFor([&] { return shownInChat(liveLink); }));
  {
    platform::ui::InputDriver driver(window());
    auto* label = dynamic_cast<platform::ui::Label*>(driver.findByText(liveLink));
    ASSERT_TRUE(label);
    ASSERT_EQ(label->links().size(), 1u);
    auto point = linkPoint(*label);
    ASSERT_TRUE(point);
    driver.tap(*point);
  }
  ASSERT_TRUE(runUntil([&] {
    auto* live = dynamic_cast<KWReactComponentViewController*>(topScreen());
    return live && live->module() == "TarpoMainProvider";
  }));
  EXPECT_TRUE(roads_.waitFor([&] {
    platform::ui::InputDriver driver(window());
    return driver.findByAccessibilityId("live.channel.1001") != nullptr &&
           testing::walkthroughScriptPicturesShown(*window()) >= 2;
  }));
  picture("walkthrough_chat_link_live_home");

  // Pushes of the system chat and of a clan chat open theirs.
  ASSERT_TRUE(devserver::sendPushToApp(KWAppHandoff::defaultSocketPath(),
                                       devserver::messagePushPayload("New request", "system_chat")));
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<KWSystemMessageViewController*>(topScreen()) != nullptr; }));
  // The clan's chat among the chats, as the devserver's clan list and latest messages gave it.
  const KWChatObjectID clanChat(devserver::kDemoClanID, 6);
  ASSERT_TRUE(roads_.backToPortalHome());
  ASSERT_TRUE(roads_.tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(roads_.waitFor([&] {
    platform::ui::InputDriver driver(window());
    return driver.findByText("Northern Lights") != nullptr;
  }));
  ASSERT_TRUE(devserver::sendPushToApp(
      KWAppHandoff::defaultSocketPath(),
      devserver::messagePushPayload("Raid at nine", "c/" + std::to_string(devserver::kDemoClanID))));
  ASSERT_TRUE(runUntil([&] {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(topScreen());
    return chat && chat->chat() && chat->chat()->chatID() == clanChat;
  }));
  EXPECT_TRUE(roads_.waitFor([&] { return shownInChat("Raid at nine, who is in?"); }));
  picture("walkthrough_push_clan_chat");
}

}  // namespace
}  // namespace tolvan
