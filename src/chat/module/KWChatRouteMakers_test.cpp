// The chats' routes over the portal stack, which keeps one chats screen and
// one conversation screen: the chats screen is gone back to, the kept
// conversation leaves its chat before it takes the next and Back leads to
// the chats; a chat is active while its screen is on top; anyone but a
// user hears the wrong-session error and sees nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "chat/KWChatVM.h"
#include "chat/KWClanChatForwarding.h"
#include "chat/KWClanChatVM.h"
#include "chat/module/KWChatRouteMakers.h"
#include "chat/module/KWMessageListProvider.h"
#include "chat/screens/KWChatActivity.h"
#include "chat/screens/KWChatScreenPortsTestSupport.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/KWSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatListServices.h"
#include "input/screens/KWInputToolbar.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWChatRoutes.h"
#include "rx/SignalTesting.h"
#include "shell/KWUIPortalStack.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/views/KWInputTextView.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The clan chats as the route reads them: each clan's chat kept once, by id.
class KWChatRoutesTestClanChats : public KWClanChatForwarding {
 public:
  std::vector<std::shared_ptr<KWClanChatVM>> kept;
  void sendTextMessage(const std::string&, const KWChatObjectID&) override {}
  void sendMessageElement(const KWMessageElement&, const KWChatObjectID&) override {}
  void resendMessage(const std::shared_ptr<KWMessageVM>&) override {}
  void removeMessage(const std::shared_ptr<KWMessageVM>&) override {}
  void chatBecomesActive(const KWChatObjectID&) override {}
  void chatBecomesInactive() override {}
  void updateAllToLatest() override {}
  void updateToLatestForChat(const KWChatObjectID&) override {}
  void updateToLatestReadToMessage(const KWMessageObjectID&) override {}
  void removeChatFromChatList(const KWChatObjectID&) override {}
  void unhideChatIfNeeded(const KWChatObjectID&) override {}
  size_t unreadChatCount() const override { return 0; }
  rx::Signal<rx::Unit> shareGameItem(const KWGameShareItem&, const KWChatObjectID&) override {
    return rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<std::shared_ptr<KWMessageVM>> didReceiveNewClanMessage() const override {
    return rx::Signal<std::shared_ptr<KWMessageVM>>::never();
  }
  std::vector<std::shared_ptr<KWClanChatVM>> clanChatArr() const override { return kept; }
  std::shared_ptr<KWClanChatVM> getOrCreateClanChatVMForChatID(const KWChatObjectID& chat) override {
    for (const auto& c : kept)
      if (c->chatID() == chat) return c;
    return kept.emplace_back(std::make_shared<KWClanChatVM>(chat));
  }
  rx::Signal<rx::Unit> didUpdateChatList() const override { return rx::Signal<rx::Unit>::never(); }
  rx::Signal<KWChatObjectID> didUpdateLatestMessage() const override {
    return rx::Signal<KWChatObjectID>::never();
  }
  void sendImage(std::shared_ptr<platform::ui::Image>, const KWChatObjectID&) override {}
};

class KWChatRoutesTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // The chat screens read their services from the hub; here they do
    // nothing but what a test sets in `chatScreens`.
    hub->ports().provide<KWChatListServices>(std::make_shared<KWChatListServices>());
    testing::KWTestChatScreens::provide(hub->ports(), chatScreens);
    // The message list's ports over a hub without the chat's managers: no
    // users, pictures or messages.
    installMessageListPorts(*hub);
    KWUIGameCatalog catalog;
    catalog.firstGameID = [] { return std::optional<uint32_t>(31); };
    catalog.portalTypeForGameID = [](uint32_t id) -> std::optional<int> {
      return id == 31 ? std::optional<int>(0) : std::nullopt;
    };
    ui->setGameCatalog(catalog);
    kwAddChatRoutes(ui->routes(), hub);
    resetIn(KWSessionTypeUser);
    portal = std::dynamic_pointer_cast<KWUIPortalStack>(ui->uiStack());
    ASSERT_TRUE(portal);
  }
  std::shared_ptr<testing::KWTestChatScreens> chatScreens = std::make_shared<testing::KWTestChatScreens>();
  platform::ui::ViewController* top() { return portal->navController()->topViewController(); }
  void open(uint64_t chatID) {
    kw_subscribeEmpty(ui->navigate(kKWChatRoute, {.chatID = chatID}));
    settle();
  }

  std::shared_ptr<KWUIPortalStack> portal;
};

TEST_F(KWChatRoutesTest, ThePortalKeepsOneChatsScreenAndGoesBackToIt) {
  rx::testing::Recorder<rx::Unit> first(ui->navigate(kKWChatsRoute));
  settle();
  auto* chats = dynamic_cast<KWChatContactsViewController*>(top());
  ASSERT_TRUE(chats);
  EXPECT_TRUE(chats->chatsVC() && chats->contactsVC());
  EXPECT_EQ(first->values.size(), 1u);
  // On top already: the answer at once, nothing pushed.
  const size_t depth = portal->navController()->viewControllers().size();
  rx::testing::Recorder<rx::Unit> again(ui->navigate(kKWChatsRoute));
  EXPECT_EQ(again->values.size(), 1u);
  EXPECT_EQ(portal->navController()->viewControllers().size(), depth);
  // From a conversation on top of it: popped back to the same screen.
  open(55);
  ASSERT_NE(top(), chats);
  rx::testing::Recorder<rx::Unit> back(ui->navigate(kKWChatsRoute));
  settle();
  EXPECT_EQ(top(), chats);
  EXPECT_EQ(back->values.size(), 1u);
  EXPECT_EQ(portal->navController()->viewControllers().size(), depth);
}

TEST_F(KWChatRoutesTest, TheKeptChatScreenLeavesItsChatBeforeTakingTheNextAndBackLeadsToTheChats) {
  std::vector<std::string> steps;
  testing::KWTestChatScreens services;
  services.onSaveDraft = [&](const KWChatConversations::Draft& d, const KWChatObjectID& c) {
    steps.push_back("draft " + std::to_string(c.chatID()) + (d.empty() ? "" : " " + d[0].text));
  };
  services.onChatBecomesActive = [&](const KWChatObjectID& c) {
    steps.push_back("active " + std::to_string(c.chatID()));
  };
  *chatScreens = services;
  open(55);
  auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(top());
  ASSERT_TRUE(chat);
  // Back from the chat leads to the chats tab.
  const auto& stack = portal->navController()->viewControllers();
  ASSERT_GE(stack.size(), 2u);
  auto chats = std::dynamic_pointer_cast<KWChatContactsViewController>(stack[stack.size() - 2]);
  ASSERT_TRUE(chats);

  ASSERT_TRUE(chat->inputToolbar()->becomeFirstResponder());
  chat->inputToolbar()->textView().insertText("unsent");
  steps.clear();
  open(56);
  // The same screen, now with 56; 55's input went to 55's draft first.
  EXPECT_EQ(top(), chat);
  EXPECT_EQ(chat->chatID(), std::optional<uint64_t>(56));
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[0], "draft 55 unsent");
  EXPECT_EQ(steps.back(), "active 56");
  const auto& after = portal->navController()->viewControllers();
  EXPECT_EQ(after.back().get(), chat);
  EXPECT_EQ(after[after.size() - 2], chats);
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](const auto& vc) { return vc.get() == chat; }), 1);

  // The chat already on screen pushes nothing; the screen route answers with it.
  const size_t depth = after.size();
  rx::testing::Recorder<std::shared_ptr<KWNonSystemMessageViewController>> screen(
      ui->navigate(kKWChatScreenRoute, {.chatID = 56}));
  settle();
  EXPECT_EQ(portal->navController()->viewControllers().size(), depth);
  ASSERT_EQ(screen->values.size(), 1u);
  EXPECT_EQ(screen->values[0].get(), chat);
  // No chat at all is refused by its own error.
  rx::testing::Recorder<rx::Unit> none(ui->navigate(kKWChatRoute, {}));
  ASSERT_TRUE(none->error);
  EXPECT_EQ(*none->error, KWErrorUtility::nilResultErrorWithDescription("chatVM is nil!"));
}

// A clan's chat opened by its id (a pushed clan message, a clan row of the
// contacts) is the clan chats' own, the one the chats list shows; without
// the clan chats there is none to open.
TEST_F(KWChatRoutesTest, AClanChatByItsIdIsTheClanChatsOwnAndThereIsNoneWithoutThem) {
  const KWChatParams clan{.chatID = 7, .chatType = 6};
  const size_t depth = portal->navController()->viewControllers().size();
  rx::testing::Recorder<rx::Unit> without(ui->navigate(kKWChatRoute, clan));
  settle();
  ASSERT_TRUE(without->error);
  EXPECT_EQ(*without->error, KWErrorUtility::nilResultErrorWithDescription("chatVM is nil!"));
  EXPECT_EQ(portal->navController()->viewControllers().size(), depth);

  auto clans = std::make_shared<KWChatRoutesTestClanChats>();
  hub->ports().provide<KWClanChatForwarding>(clans);
  const auto listed = clans->getOrCreateClanChatVMForChatID(KWChatObjectID(7, 6));
  rx::testing::Recorder<std::shared_ptr<KWNonSystemMessageViewController>> screen(
      ui->navigate(kKWChatScreenRoute, clan));
  settle();
  ASSERT_EQ(screen->values.size(), 1u);
  EXPECT_EQ(screen->values[0]->chat(), listed);
  EXPECT_EQ(clans->kept.size(), 1u);
}

TEST_F(KWChatRoutesTest, AChatIsActiveWhileItsScreenIsOnTopAndTheAppIsNotInTheBackground) {
  open(55);
  auto* front = ui->frontMostNavigationController();
  EXPECT_TRUE(kwIsNonSystemChatActive(front, 55));
  EXPECT_FALSE(kwIsNonSystemChatActive(front, 56));
  EXPECT_FALSE(kwIsSystemChatActive(front));
  platform::ui::Application::shared().enterBackground();
  EXPECT_FALSE(kwIsNonSystemChatActive(front, 55));
  platform::ui::Application::shared().becomeActive();
  kw_subscribeEmpty(ui->navigate(kKWSystemChatRoute));
  settle();
  ASSERT_TRUE(dynamic_cast<KWSystemMessageViewController*>(top()));
  EXPECT_TRUE(kwIsSystemChatActive(front));
  EXPECT_FALSE(kwIsNonSystemChatActive(front, 55));
  EXPECT_FALSE(kwIsNonSystemChatActive(nullptr, 55));
}

TEST_F(KWChatRoutesTest, AnyoneButAUserHearsTheWrongSessionErrorAndSeesNothing) {
  for (int session : {KWSessionTypeGuest, KWSessionTypeNone}) {
    SCOPED_TRACE(session);
    resetIn(session);
    auto* front = ui->frontMostPresentedViewController();
    auto* nav = ui->frontMostNavigationController();
    const size_t depth = nav ? nav->viewControllers().size() : 0;
    rx::testing::Recorder<rx::Unit> chats(ui->navigate(kKWChatsRoute));
    rx::testing::Recorder<rx::Unit> chat(ui->navigate(kKWChatRoute, {.chatID = 55}));
    rx::testing::Recorder<rx::Unit> system(ui->navigate(kKWSystemChatRoute));
    settle();
    for (const auto* recorder : {&chats, &chat, &system}) {
      ASSERT_TRUE((*recorder)->error);
      EXPECT_EQ(*(*recorder)->error, KWErrorUtility::wrongSessionError());
    }
    EXPECT_EQ(ui->frontMostPresentedViewController(), front);
    if (nav) EXPECT_EQ(nav->viewControllers().size(), depth);
  }
}

}  // namespace
}  // namespace tolvan
