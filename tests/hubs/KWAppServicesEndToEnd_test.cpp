// The app as a new user meets it: it launches against the devserver's demo
// world (the one `make run` shows), signs in with the configured account and
// must show what the services the assembly installs make possible: a
// received picture with its download URL, a link and a phone number as runs
// of their own, a discussion's members, a tag's users, the chats red dot on
// the bar, a queued notification path opening its chat, an avatar's tap
// opening the system chat, and no web cookie left after the logout; and its
// discussions follow what its other devices and their members change.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/module/KWChatCodecServices.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "contacts/KWDiscussionManager.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWChatTestSupport.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/URL.h"
#include "platform/net/HTTPCookie.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoModifyRequest.h"
#include "protocol/MoxDataDiscussionLeaveRequest.h"
#include "rx/SignalTesting.h"
#include "scriptui/module/KWPortalNavigationBar.h"
#include "shell/KWUIManager.h"
#include "store/KWDiscussionVM.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxDiscussion.h"
#include "store/MoxMessage.h"
#include "store/MoxTag.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "web/KWWebViewProvider.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

std::vector<uint64_t> idsOf(const std::vector<std::shared_ptr<KWUserVM>>& users) {
  std::vector<uint64_t> ids;
  for (const auto& u : users) ids.push_back(u->userId);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The demo account's first clan, as a chats row's avatar shows it.
class KWAppServicesDemoClan : public KWAvatarViewClan {
 public:
  uint64_t clanId() const override { return devserver::kDemoClanID; }
  std::optional<uint64_t> ownerMemberID() const override { return std::nullopt; }
  std::vector<uint64_t> memberIDs() const override { return {}; }
};

class KWAppServicesEndToEndTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    messenger().addAccount("demo", "demo-password", kDemoUID);
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["login"] = {{"account", "demo"}, {"password", "demo-password"}};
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
    platform::net::HTTPCookieStorage::shared().removeAll();
    platform::ui::Animation::setFinishImmediately(false);
    KWHubDevserverTest::TearDown();
  }

  // The stored messages of the chat with demo2, oldest first.
  std::vector<std::vector<KWMessageElement>> demoChatMessages() {
    std::vector<std::pair<int64_t, std::vector<KWMessageElement>>> found;
    auto stack = hub_->moxStorage();
    if (!stack) return {};
    auto& main = *stack->mainContext();
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (!all.ok()) return;
      for (auto& o : *all) {
        MoxMessage m(o);
        if (m.chatIDValue() == int64_t(kDemo2UID))
          found.emplace_back(m.messageIDValue(), kwUnarchiveElements(m.messageValue()));
      }
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<KWMessageElement>> out;
    for (auto& [id, elements] : found) out.push_back(std::move(elements));
    return out;
  }
  platform::ui::ViewController* topScreen() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }

  devserver::ChatRelay relay_;
  devserver::UserDirectory directory_;
  devserver::DemoChat demoChat_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWPlatformApplicationHost> host_;
  std::shared_ptr<KWAppDelegate> delegate_;
};

TEST_F(KWAppServicesEndToEndTest, ASignedInUserSeesWhatTheInstalledServicesProvide) {
  ASSERT_TRUE(
      runUntil([&] { return hub_->manager<KWLoginManager>()->isTCPLoggedIn() && hub_->moxStorage(); }));
  // demo2 writes while demo is signed in (its messages arrive as notifies),
  // a moment after the chats' red dot was last seen.
  advance(std::chrono::seconds(1));
  demoChat_ = devserver::addDemoChat(relay_, server().fileServer());
  ASSERT_TRUE(runUntil([&] { return demoChatMessages().size() == 2; }));

  // The picture names its file on the file server; the text has its link
  // and phone number as runs of their own.
  const auto messages = demoChatMessages();
  ASSERT_EQ(messages[0].size(), 1u);
  const KWMessageElement& picture = messages[0][0];
  ASSERT_EQ(picture.type, KWMessageElement::Image);
  std::string fileServer = hub_->manager<KWLoginManager>()->serverConfig()->fileServer();
  while (!fileServer.empty() && fileServer.back() == '/') fileServer.pop_back();
  ASSERT_FALSE(fileServer.empty());
  const std::string download = fileServer + kKWFileServerPath + "/download/" + demoChat_.pictureFileName;
  EXPECT_EQ(picture.imageURL, download);
  EXPECT_EQ(picture.thumbnailURL, download + "_tn");
  // ... and the file server serves it there.
  auto body = rx::testing::wait(hub_->webService()->requestWithURL(*platform::URL::parse(picture.imageURL),
                                                                   "GET", nlohmann::json::object()));
  ASSERT_FALSE(body.error) << body.error->describe();
  ASSERT_EQ(body.values.size(), 1u);
  EXPECT_EQ(platform::md5Hex(platform::asStringView(body.values[0])),
            demoChat_.pictureFileName.substr(0, 32));
  ASSERT_EQ(messages[1].size(), 1u);
  std::vector<std::pair<KWRichTextRun::Type, std::string>> runs;
  for (const auto& run : messages[1][0].runs)
    runs.emplace_back(run.type, run.type == KWRichTextRun::Link ? run.url : run.text);
  EXPECT_EQ(runs, (std::vector<std::pair<KWRichTextRun::Type, std::string>>{
                      {KWRichTextRun::Text, "Have a look at "},
                      {KWRichTextRun::Link, demoChat_.linkURL},
                      {KWRichTextRun::Text, " or call "},
                      {KWRichTextRun::Phone, "+65 6123 4567"}}));

  // Unread messages: the portal bar's red dot (as the shell makes it for this hub) shows.
  const auto bar = kwPortalNavigationBarServices(hub_);
  ASSERT_TRUE(runUntil([&] { return bar.shouldShowRedDot(KWThemedNavigationBar::kChatRedDotID); }));

  // A discussion's members and a tag's users, once the login's refreshes
  // have stored them.
  auto& main = *hub_->moxStorage()->mainContext();
  std::shared_ptr<KWDiscussionVM> trip;
  ASSERT_TRUE(runUntil([&] {
    main.performAndWait([&] {
      // With the hub's view-model services, as its discussion manager makes it.
      if (auto d = MoxDiscussion::fetchDiscussion(70001, main))
        trip = std::make_shared<KWDiscussionVM>(d, hub_->ports().get<KWViewModelServices>());
    });
    return trip && idsOf(trip->memberVMArr()).size() == 3;
  }));
  EXPECT_EQ(idsOf(trip->memberVMArr()), (std::vector<uint64_t>{kDemoUID, kDemo2UID, 10003}));
  std::shared_ptr<KWUserVM> aino;
  ASSERT_TRUE(runUntil([&] {
    aino = hub_->manager<KWUserManager>()->userVMForUserID(kDemo2UID);
    return aino && !aino->taggedAs().empty();
  }));
  const auto tags = aino->taggedAs();
  ASSERT_EQ(tags.size(), 1u);
  EXPECT_EQ(tags[0]->name(), "Family");
  EXPECT_EQ(idsOf(tags[0]->taggedUserVMArr()), (std::vector<uint64_t>{kDemo2UID, 10005}));
  // The same view model each time, kept current from the store's changes.
  EXPECT_EQ(aino->taggedAs()[0], tags[0]);
  auto& writer = *hub_->moxStorage()->privateContext();
  writer.performAndWait([&] {
    MoxTag::fetchTag(1, writer).object()->setValue("name", "Kin");
    ASSERT_TRUE(writer.save().ok());
  });
  ASSERT_TRUE(runUntil([&] { return tags[0]->name() == "Kin"; }));

  // A notification opened while the app was in the background: its path
  // opens the chat when the app becomes active.
  platform::ui::Application::shared().resignActive();
  hub_->manager<KWUIManager>()->queueNavigationEvent({{"aps", {{"alert", "Aino: hi"}}}, {"data", "s/10002"}});
  platform::ui::Application::shared().becomeActive();
  ASSERT_TRUE(runUntil([&] {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(topScreen());
    return chat && chat->chatID() == std::optional<uint64_t>(kDemo2UID);
  }));
  // A typed payload as JSON text (its id a decimal string) opens a discussion.
  platform::ui::Application::shared().resignActive();
  hub_->manager<KWUIManager>()->queueNavigationEvent(
      {{"data", R"({"type": "discussion_message", "discussion_id": "70001"})"}});
  platform::ui::Application::shared().becomeActive();
  ASSERT_TRUE(runUntil([&] {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(topScreen());
    return chat && chat->chatID() == std::optional<uint64_t>(70001);
  }));

  // An avatar of the system chat opens that chat when tapped; the avatar
  // services also answer users from the store.
  EXPECT_EQ(kwHubProvider<KWAvatarViewServices>(hub_)->userVMsForUserIDs({kDemo2UID, 10003, 999}).size(), 2u);
  // The avatar finds them through the hub's window.
  auto avatar = KWAvatarView::create({0, 0, 40, 40});
  hub_->manager<KWUIManager>()->appWindow()->addSubview(avatar);
  avatar->setType(KWAvatarView::SystemChat);
  avatar->didTapAvatar();
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<KWSystemMessageViewController*>(topScreen()) != nullptr; }));
  // A clan's avatar opens the clan's chat (it once did nothing).
  avatar->setClan(std::make_shared<KWAppServicesDemoClan>());
  avatar->didTapAvatar();
  ASSERT_TRUE(runUntil([&] {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(topScreen());
    return chat && chat->chatID() == std::optional<uint64_t>(devserver::kDemoClanID);
  }));

  // Logging out leaves no web cookie and no web views' cookie data.
  platform::net::HTTPCookie cookie;
  cookie.name = "session";
  cookie.value = "page-state";
  cookie.domain = ".tolvan.test";
  cookie.path = "/";
  platform::net::HTTPCookieStorage::shared().setCookie(cookie);
  const auto webData = KWWebViewProvider::websiteDataDirectory();
  std::filesystem::create_directories(webData);
  std::ofstream(webData / "Cookies") << "cookie data";
  hub_->manager<KWLoginManager>()->logout();
  ASSERT_TRUE(runUntil([&] {
    return platform::net::HTTPCookieStorage::shared().cookies().empty() && !std::filesystem::exists(webData);
  }));
}

TEST_F(KWAppServicesEndToEndTest, TheDemoAccountsDiscussionsFollowItsOtherDevicesAndMembers) {
  ASSERT_TRUE(
      runUntil([&] { return hub_->manager<KWLoginManager>()->isTCPLoggedIn() && hub_->moxStorage(); }));
  auto& manager = *hub_->manager<KWDiscussionManager>();
  std::shared_ptr<KWDiscussionVM> trip;
  ASSERT_TRUE(runUntil([&] {
    trip = manager.discussionVMWithDiscussionID(70001);
    return trip && trip->memberIDArr().size() == 3;
  }));
  const uint16_t port = static_cast<uint16_t>(server().port("messengerTCP"));
  auto send = [&](testing::KWChatTestClient& device, uint32_t command,
                  std::shared_ptr<MoxProtobufObject> body) {
    auto handle = device.client->sendPacketWithCommand(command, std::move(body));
    auto reply =
        rx::testing::wait(device.router->didReceiveTCPPacketWithRequest(handle), std::chrono::seconds(10));
    ASSERT_FALSE(reply.error) << reply.error->describe();
  };

  // The demo account renames it on another device.
  testing::KWChatTestClient otherDevice(kDemoUID, "demo", "demo-password");
  otherDevice.start(false);
  ASSERT_TRUE(otherDevice.logIn(port));
  auto rename = std::make_shared<MoxDataDiscussionInfoModifyRequest>();
  auto info = std::make_shared<MoxDataDiscussionInfo>();
  info->setDiscussionId(70001);
  info->setName("Weekend away");
  rename->setDiscussion(info);
  ASSERT_NO_FATAL_FAILURE(send(otherDevice, 370, rename));
  ASSERT_TRUE(runUntil([&] { return trip->name() == "Weekend away"; }));
  EXPECT_EQ(manager.discussionVMWithDiscussionID(70001), trip);

  // demo2 leaves it: the app hears it from the server.
  testing::KWChatTestClient demo2(kDemo2UID, "demo2", "demo2-password");
  demo2.start(false);
  ASSERT_TRUE(demo2.logIn(port));
  auto leave = std::make_shared<MoxDataDiscussionLeaveRequest>();
  leave->setDiscussionId(70001);
  ASSERT_NO_FATAL_FAILURE(send(demo2, 373, leave));
  ASSERT_TRUE(runUntil([&] { return trip->memberIDArr().size() == 2; }));
  EXPECT_FALSE(trip->isUserMember(kDemo2UID));
  otherDevice.stop();
  demo2.stop();
}

}  // namespace
}  // namespace tolvan
