// Two hubs in one process, signed in as two accounts: each hub's screens,
// native views and ports are its own (no process-global slot decides which
// hub a screen reads).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageDatasourceElementRichText.h"
#include "chat/screens/chats/KWChatListUsers.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWRegionManager.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/chat/screens/KWTVChatScreenServices.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/gifts/KWTVGiftServices.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HostMap.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWMeView.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan::testing {
namespace {

class KWTwoHubScreensTest : public KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    // A content CDN for the emoticon pictures, on the devserver.
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["hosts"]["live"]["cdn"] = {{"scheme", "http"}, {"host", "cdn.devserver.test"}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    platform::net::hostMap().add("cdn.devserver.test", 80, {"127.0.0.1", server().port("http")});
  }
  // The picture address of an emoticon run as a message row of `hub`'s
  // message list shows it.
  static std::string rowEmoticonURL(KWClientStream& hub, const std::string& path) {
    KWRichTextRun run;
    run.type = KWRichTextRun::Emoticon;
    run.path = path;
    auto message =
        std::make_shared<KWMessageVM>(KWMessageObjectID(KWChatObjectID(kBob, 1), 1, 1),
                                      std::vector<KWMessageElement>{KWMessageElement::richText({run})});
    auto row = std::make_shared<KWMessageDatasourceElementRichText>(hub.screenContext());
    row->setMessageElementVM(KWMessageElementVM(message, 0));
    const auto& runs = row->richTextElements();
    auto emoticon =
        runs.size() == 1 ? std::dynamic_pointer_cast<KWRichTextElementEmoticon>(runs[0]) : nullptr;
    return emoticon && emoticon->imageURL ? emoticon->imageURL->absoluteString() : std::string();
  }
  // The hub's "KWMe" native view (the portal page's Me tab) in a window of its own.
  std::shared_ptr<platform::ui::Window> showMeView(KWClientStream& hub) {
    auto view = hub.ports().get<KWRCTHostedViews>()->makeView(KWMeView::kNativeViewName);
    EXPECT_TRUE(view);
    auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    if (view) {
      view->setFrame(window->bounds());
      window->addSubview(view);
    }
    window->layoutIfNeeded();
    platform::RunLoop::main().runUntilIdle();
    window->layoutIfNeeded();
    return window;
  }
};

TEST_F(KWTwoHubScreensTest, EachHubsScreensReadTheirOwnHub) {
  auto alice = logIn("alice");
  auto bob = logIn("bob");
  ASSERT_TRUE(alice && bob);

  auto aliceWindow = showMeView(*alice);
  auto bobWindow = showMeView(*bob);
  platform::ui::InputDriver aliceScreen(aliceWindow);
  platform::ui::InputDriver bobScreen(bobWindow);
  EXPECT_TRUE(waitFor([&] { return aliceScreen.findByText("alice") && bobScreen.findByText("bob"); }));
  EXPECT_FALSE(aliceScreen.findByText("bob"));
  EXPECT_FALSE(bobScreen.findByText("alice"));

  // The ports too (the video channel's recorded-video pane is checked with
  // that feature, tests/hubs/videochannel): a live page holds its live
  // manager, and reaches the ports of that manager's hub.
  ASSERT_TRUE(alice->manager<KWTVManager>() && bob->manager<KWTVManager>());
  EXPECT_EQ(kwHubProvider<KWTVGiftServices>(alice->manager<KWTVManager>().get()),
            alice->ports().get<KWTVGiftServices>());
  EXPECT_EQ(kwHubProvider<KWTVGiftServices>(bob->manager<KWTVManager>().get()),
            bob->ports().get<KWTVGiftServices>());
  EXPECT_NE(kwHubProvider<KWTVChannelPageServices>(alice->manager<KWTVManager>().get()),
            kwHubProvider<KWTVChannelPageServices>(bob->manager<KWTVManager>().get()));
  EXPECT_NE(alice->ports().get<KWTVPIPEnvironment>(), bob->ports().get<KWTVPIPEnvironment>());

  // The view models each hub makes read that hub's signed-in user and store.
  auto aliceMe = alice->currentUserVM();
  auto bobMe = bob->currentUserVM();
  ASSERT_TRUE(aliceMe && bobMe && aliceMe->services() && bobMe->services());
  EXPECT_EQ(aliceMe->services(), alice->ports().get<KWViewModelServices>());
  EXPECT_EQ(aliceMe->services()->currentUserID(), alice->currentUserID());
  EXPECT_EQ(bobMe->services()->currentUserID(), bob->currentUserID());
  EXPECT_EQ(aliceMe->services()->mainContext(), alice->moxStorage()->mainContext());
  EXPECT_NE(bobMe->services()->mainContext(), alice->moxStorage()->mainContext());

  // Each hub's chats tab reads the chat list ports of its own hub.
  auto aliceChats = KWChatsViewController::create(KWScreenContext::of(alice));
  auto bobChats = KWChatsViewController::create(KWScreenContext::of(bob));
  auto aliceUsers = aliceChats->listContext().port<KWChatListUsers>();
  auto bobUsers = bobChats->listContext().port<KWChatListUsers>();
  ASSERT_TRUE(aliceUsers && bobUsers);
  EXPECT_NE(alice->currentUserID(), bob->currentUserID());
  EXPECT_EQ(aliceUsers->currentUserID(), alice->currentUserID());
  EXPECT_EQ(bobUsers->currentUserID(), bob->currentUserID());
}

TEST_F(KWTwoHubScreensTest, EachHubsMessageRowsAndLiveChatShowTheirOwnHubsEmoticons) {
  auto alice = logIn("alice");
  auto bob = logIn("bob");
  ASSERT_TRUE(alice && bob);
  const std::string path = "emoj\\wink.png";
  EXPECT_EQ(rowEmoticonURL(*alice, path), "http://cdn.devserver.test/mox/resource/emoji/emoj/wink.png");
  // Bob's hub moves to a region with a CDN of its own; alice's stays where it is.
  auto config = bob->manager<KWLoginManager>()->serverConfig();
  ASSERT_TRUE(config);
  const auto aliceRegion = alice->serverRegion();
  const std::string bobRegion = aliceRegion == "VN" ? "TH" : "VN";
  config->updateWithDictionary({{"downloadCDN", {{bobRegion, "http://cdn-vn.devserver.test/"}}}});
  ASSERT_TRUE(bob->managerRegion()->setServerRegion(bobRegion));
  ASSERT_EQ(alice->serverRegion(), aliceRegion);
  EXPECT_EQ(rowEmoticonURL(*bob, path), "http://cdn-vn.devserver.test/mox/resource/emoji/emoj/wink.png");
  // Alice's rows still show alice's hub's CDN.
  EXPECT_EQ(rowEmoticonURL(*alice, path), "http://cdn.devserver.test/mox/resource/emoji/emoj/wink.png");

  // The live chat's emotes come from the emoticon manager of the hub its services are made for.
  for (const auto& hub : {alice, bob}) {
    auto maker = hub->ports().get<KWTVChatServicesMaker>();
    ASSERT_TRUE(maker);
    auto services = maker->make(1, hub->manager<KWTVManager>());
    ASSERT_TRUE(services);
    EXPECT_EQ(services->emoticonManager(), hub->manager<KWEmoticonManager>());
  }
  EXPECT_NE(alice->manager<KWEmoticonManager>(), bob->manager<KWEmoticonManager>());
}

}  // namespace
}  // namespace tolvan::testing
