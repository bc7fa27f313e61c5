// The session's search manager as the hub binds it: messages that arrive or
// are sent refresh their chat's item in the system search, and continuing a
// search result queues the navigation event with the root UI manager.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWSearchManager.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "fixtures/KWChatTestSupport.h"
#include "hub/KWEvents.h"
#include "net/MoxTCPClientChat.h"
#include "platform/foundation/AppPaths.h"
#include "platform/spotlight/SearchableIndex.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "shell/KWUIManager.h"
#include "store/MoxChat.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace search_hub_test {
namespace {

using namespace std::chrono_literals;
using platform::spotlight::SearchableIndex;
using Messenger = devserver::Messenger;
using testing::KWChatTestClient;

constexpr uint64_t kMe = 601;
constexpr uint64_t kPeer = 602;

class KWSearchHubTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    server().messenger().addAccount("alice", "secret", kMe);
    me.start();
    ASSERT_TRUE(me.logIn(static_cast<uint16_t>(server().port("messengerTCP"))));
    index = std::make_shared<SearchableIndex>(platform::appPaths().caches() / "hub-search.sqlite");
    me.hub->manager<KWSearchManager>()->environment().index = [weak = std::weak_ptr<SearchableIndex>(index)] {
      auto i = weak.lock();
      return i.get();
    };
  }
  void TearDown() override {
    me.stop();
    index->waitUntilIdle();
    index.reset();
    runUntilIdle();
    NetTest::TearDown();
  }

  // The items whose text holds the word, once the index's queue is idle.
  std::vector<platform::spotlight::SearchableItem> found(const std::string& word) {
    std::vector<platform::spotlight::SearchableItem> items;
    platform::RunLoop::main().runUntil(
        [&] {
          index->waitUntilIdle();
          items = index->search(word);
          return !items.empty();
        },
        10s);
    return items;
  }

  KWChatTestClient me{kMe, "alice", "secret"};
  std::shared_ptr<SearchableIndex> index;
};

TEST_F(KWSearchHubTest, ArrivingAndSentMessagesReachTheIndexAndAResultNavigatesThere) {
  auto info = std::make_shared<MoxDataMessageInfo>();
  info->setSessionId(kPeer);
  info->setSessionType(MoxChat::kTypeBuddy);
  info->setMessageId(77);
  info->setFromUid(kPeer);
  info->setMessageType(1);
  info->setMessage(platform::toBytes("meet at the lighthouse"));
  info->setCreateTime(100);
  MoxDataMessageNotifyRequest notify;
  notify.setMessages({info});
  server().messenger().pushNotify(kCmdMessageNotify, platform::toString(notify.convertToData()));

  auto items = found("lighthouse");
  ASSERT_EQ(items.size(), 1u);
  const std::string expected = nlohmann::json{{"type", "p2p_message"}, {"from_uid", kPeer}}.dump();
  EXPECT_EQ(items[0].uniqueIdentifier, expected);
  EXPECT_EQ(items[0].domainIdentifier, kKWSearchChatsDomain);
  EXPECT_EQ(items[0].attributeSet.contentDescription, "meet at the lighthouse");

  // Our own message replaces the chat's preview in the same item.
  server().messenger().setHandler(kCmdMessageSend,
                                  [](const Messenger::Request&) -> std::optional<Messenger::Reply> {
                                    MoxDataMessageSendReply reply;
                                    reply.setMessageId(78);
                                    reply.setCreateTime(101);
                                    return Messenger::Reply{0, platform::toString(reply.convertToData())};
                                  });
  me.chat().sendTextMessage("bring the lantern", KWChatObjectID(kPeer, MoxChat::kTypeBuddy));
  items = found("lantern");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].uniqueIdentifier, expected);
  EXPECT_TRUE(index->search("lighthouse").empty());

  auto ui = me.hub->manager<KWUIManager>();
  ASSERT_TRUE(ui);
  EXPECT_FALSE(ui->hasNavigationEventItem());
  KWUserActivity activity;
  activity.identifier = items[0].uniqueIdentifier;
  EXPECT_TRUE(me.hub->manager<KWSearchManager>()->appLaunchHandleAppContinueUserActivity(activity));
  ASSERT_TRUE(ui->hasNavigationEventItem());
  std::vector<nlohmann::json> paths;
  ui->setNavigateToPath([&](const nlohmann::json& path) { paths.push_back(path); });
  ui->didBecomeActive(nullptr);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], nlohmann::json::parse(expected));
}

}  // namespace
}  // namespace search_hub_test
}  // namespace tolvan
