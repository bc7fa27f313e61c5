// A chat's message list on the production assembly against the devserver's
// chat relay: history paged in 20 at a time from the store and the server,
// and a message that arrives while the list is open.
#include <gtest/gtest.h>

#include "chat/KWChatLists.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatPickerChats.h"
#include "chat/screens/KWMessageAccessories.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "devserver/ChatRelay.h"
#include "fixtures/KWChatTestSupport.h"
#include "hub/KWHubPort.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "rx/SignalTesting.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZRootElement.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using testing::KWChatRelayFixture;

constexpr uint64_t kListAlice = 611;
constexpr uint64_t kListBob = 612;

class KWMessageListRelayTest : public KWChatRelayFixture {
 protected:
  KWMessageListRelayTest() : KWChatRelayFixture(kListAlice, kListBob) {}
  void SetUp() override {
    KWChatRelayFixture::SetUp();
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 667},
                                                       platform::ui::TableViewStyle::Plain);
    window_->addSubview(table_);
  }
  void TearDown() override {
    list_.reset();
    table_.reset();
    window_.reset();
    KWChatRelayFixture::TearDown();
    ui_.reset();
  }
  void seed(int count) {
    for (int i = 1; i <= count; ++i) {
      relay.post(kListBob, MoxChat::kTypeBuddy, kListAlice, 1, "m" + std::to_string(i));
      clock().advance(1s);
    }
  }
  // The session list: what was sent while alice was away names its latest message.
  void syncSessions() {
    auto result = rx::testing::wait(alice.chat().requestUpdateAllSessionInfo(), 10s);
    ASSERT_TRUE(result.completed);
    ASSERT_TRUE(chatWithBob()->latestVerifiedMessageID().has_value());
  }
  // Alice's chat with bob, as the chat list has it after the login's sync.
  std::shared_ptr<KWChatVM> chatWithBob() {
    auto& chat = alice.chat();
    KWChatLists lists(*alice.store().mainContext(), chat.chatVMCache(), chat.messageVMCache());
    auto vm = lists.chatVMForChatID(KWChatObjectID(kListBob, MoxChat::kTypeBuddy));
    return vm ? vm : std::make_shared<KWChatVM>(KWChatObjectID(kListBob, MoxChat::kTypeBuddy));
  }
  void open() {
    // The assembly provided the list's ports: the screen's way in.
    auto context = alice.hub->screenContext();
    auto source = context.port<KWMessageListSources>()->makeSource();
    ASSERT_TRUE(source);
    list_ = KWNonSystemMessageDatasource::create(chatWithBob(), table_, std::weak_ptr<KWMessageProtocol>(),
                                                 std::weak_ptr<KWMessageBaseDatasourceDelegate>(), source,
                                                 context);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : list_->messages()) {
      out.push_back(m->elements().empty() || m->elements()[0].runs.empty() ? ""
                                                                           : m->elements()[0].runs[0].text);
    }
    return out;
  }
  bool loadingRowShown() const {
    const auto& sections = list_->rootElement()->sections();
    return !sections.empty() && !sections.front()->rows().empty() &&
           std::dynamic_pointer_cast<KWMessageAccessoryLoading>(sections.front()->rows().front());
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<KWNonSystemMessageDatasource> list_;

 private:
  std::optional<testing::UITestEnvironment> ui_;
};

TEST_F(KWMessageListRelayTest, HistoryComesTwentyAtATimeFromTheServer) {
  seed(25);
  alice.start();
  ASSERT_TRUE(alice.logIn(port()));
  syncSessions();
  open();
  // The latest message from the sync, then the server's older history.
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list_->messages().size() >= 20; }, 10s));
  EXPECT_EQ(list_->messages().back()->messageID().messageID(), 25u);
  EXPECT_TRUE(list_->hasMoreMessages());
  EXPECT_TRUE(loadingRowShown());

  // Scrolled to the very top: the rest of the chat.
  table_->setContentOffset({0, 0});
  list_->scrollViewDidEndDecelerating(*table_);
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list_->messages().size() == 25; }, 10s));
  EXPECT_EQ(texts().front(), "m1");
  EXPECT_EQ(texts().back(), "m25");
}

TEST_F(KWMessageListRelayTest, AListAndTheChatPortsOutlivingTheirHubHoldNoneOfItsManagers) {
  // A screen still on a stack when its hub goes keeps its list and the
  // list's source: they must not keep the session's managers past the hub
  // (whose members those managers read as they are destroyed), nor may the
  // chat screens' ports it read, and a late call finds nothing.
  seed(2);
  alice.start();
  ASSERT_TRUE(alice.logIn(port()));
  syncSessions();
  open();
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list_->messages().size() == 2; }, 10s));
  auto source = alice.hub->screenContext().port<KWMessageListSources>()->makeSource();
  std::weak_ptr<KWChatManager> chat = alice.hub->manager<KWChatManager>();
  std::weak_ptr<MoxCoreDataStack> store = alice.hub->moxStorage();
  auto conversations = alice.hub->ports().get<KWChatConversations>();
  auto chats = alice.hub->ports().get<KWChatPickerChats>();
  auto bob = chatWithBob();
  alice.stop();
  EXPECT_TRUE(chat.expired());
  EXPECT_TRUE(store.expired());
  EXPECT_EQ(source->latestMessageVM(*bob), nullptr);
  EXPECT_EQ(rx::testing::wait(source->fetchToCoreDataBeforeOffsetMessage(nullptr, 20), 1s).values,
            (std::vector<uint64_t>{0}));
  EXPECT_FALSE(source->onTCPLogin().has_value());
  EXPECT_TRUE(rx::testing::wait(conversations->updateToLatestForChat(bob->chatID()), 1s).completed);
  EXPECT_FALSE(conversations->draftForChat(bob->chatID()).has_value());
  EXPECT_TRUE(chats->nonSystemChats().empty());
  EXPECT_EQ(chats->systemChat(), nullptr);
  EXPECT_TRUE(rx::testing::wait(chats->getOrCreateChatVMWithUserIDSet({kListBob}), 1s).error.has_value());
}

TEST_F(KWMessageListRelayTest, AChatOpenedBeforeTheSyncStoredItStartsFromTheStore) {
  // As a link opens the chat while the login's sync is still on its way:
  // the screen's chat was made when the store had none, and the arrival's
  // news has passed by the time the list is made.
  seed(2);
  alice.start();
  ASSERT_TRUE(alice.logIn(port()));
  auto early = std::make_shared<KWChatVM>(KWChatObjectID(kListBob, MoxChat::kTypeBuddy));
  syncSessions();
  list_ = KWNonSystemMessageDatasource::create(
      early, table_, std::weak_ptr<KWMessageProtocol>(), std::weak_ptr<KWMessageBaseDatasourceDelegate>(),
      alice.hub->screenContext().port<KWMessageListSources>()->makeSource(), alice.hub->screenContext());
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list_->messages().size() == 2; }, 10s));
  EXPECT_EQ(texts(), (std::vector<std::string>{"m1", "m2"}));
}

TEST_F(KWMessageListRelayTest, AMessageArrivesWhileTheListIsOpen) {
  seed(2);
  alice.start();
  ASSERT_TRUE(alice.logIn(port()));
  syncSessions();
  open();
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list_->messages().size() == 2; }, 10s));
  relay.post(kListBob, MoxChat::kTypeBuddy, kListAlice, 1, "are you there?");
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return list_->messages().size() == 3; }, 10s));
  EXPECT_EQ(texts().back(), "are you there?");
  EXPECT_EQ(list_->sectionList().size(), 1u);  // all within a minute
}

}  // namespace
}  // namespace tolvan
