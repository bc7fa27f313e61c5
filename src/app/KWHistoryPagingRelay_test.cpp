// Paging a chat's history against the devserver's chat relay: older pages
// from the server until the chat's first message, removed messages that do
// not count towards a page, and the holes of a stored page filled on demand.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/KWChatTestSupport.h"
#include "chat/KWChatManager.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/KWMessageVM.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "platform/net/NetTestFixture.h"
#include "protocol/MoxDataMessageRange.h"
#include "rx/SignalTesting.h"
#include "store/MoxChat.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using testing::KWChatTestClient;

constexpr uint64_t kAlice = 601;
constexpr uint64_t kBob = 602;
const KWChatObjectID kWithBob(kBob, MoxChat::kTypeBuddy);

std::vector<uint64_t> idsOf(const KWChatManager::MessageVMList& vms) {
  std::vector<uint64_t> ids;
  for (const auto& vm : vms) ids.push_back(vm->messageID().messageID());
  return ids;
}

class KWHistoryPagingRelayTest : public platform::net::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    messenger().addAccount("alice", "secret", kAlice);
    messenger().addAccount("bob", "secret", kBob);
    relay.install(messenger());
    directory.setUser({.uid = kAlice, .username = "alice"});
    directory.setUser({.uid = kBob, .username = "bob"});
    directory.install(messenger());
  }
  void TearDown() override {
    alice.stop();
    runUntilIdle();
    NetTest::TearDown();
  }
  devserver::Messenger& messenger() { return server().messenger(); }
  uint16_t port() { return static_cast<uint16_t>(server().port("messengerTCP")); }

  // Bob's history with alice, written while she is away: ids 1...count, a second apart.
  void seedHistory(int count) {
    for (int i = 1; i <= count; ++i) {
      relay.post(kBob, MoxChat::kTypeBuddy, kAlice, 1, "m" + std::to_string(i));
      clock().advance(1s);
    }
  }
  void logIn() {
    alice.start();
    ASSERT_TRUE(alice.logIn(port()));
    pager.emplace(alice.hub->managerChatNew());
  }
  // Stores the given ranges of the chat with bob, and returns their view models.
  KWChatManager::MessageVMList fetch(std::vector<std::pair<uint64_t, uint64_t>> ranges) {
    KWChatManager::RangeList list;
    for (auto [start, end] : ranges) {
      auto r = std::make_shared<MoxDataMessageRange>();
      r->setSessionType(MoxChat::kTypeBuddy);
      r->setSessionId(kBob);
      r->setStartMessageId(start);
      r->setEndMessageId(end);
      list.push_back(r);
    }
    auto result = rx::testing::wait(alice.chat().requestMessageList(list), 10s);
    EXPECT_TRUE(result.completed);
    return result.values.empty() ? KWChatManager::MessageVMList{}
                                 : alice.chat().messageVMArrWithMoxMessageArr(result.values.front());
  }
  KWChatManager::MessageVMPtr stored(uint64_t id) {
    auto vms = fetch({{id, id}});
    return vms.empty() ? nullptr : vms.front();
  }
  std::optional<uint64_t> serverCount(const rx::Signal<uint64_t>& signal) {
    auto result = rx::testing::wait(signal, 20s);
    if (!result.completed || result.values.size() != 1) return std::nullopt;
    return result.values.front();
  }

  devserver::ChatRelay relay;
  devserver::UserDirectory directory;
  KWChatTestClient alice{kAlice, "alice", "secret"};
  std::optional<KWMessageHistoryPager> pager;
};

TEST_F(KWHistoryPagingRelayTest, OlderPagesComeFromTheServerUntilTheStartOfTheChat) {
  seedHistory(60);
  // Three removed messages in the first page from the server.
  for (uint64_t id : {45, 46, 47}) ASSERT_TRUE(relay.setMessageFlag(kAlice, MoxChat::kTypeBuddy, kBob, id, 1));
  logIn();
  auto newest = stored(60);
  ASSERT_TRUE(newest);
  // Nothing older is stored yet: the page is empty and has no hole to fill.
  auto empty = pager->fetchSortedBeforeOffsetMessage(newest, 20);
  EXPECT_TRUE(empty.messageVMs.empty());
  EXPECT_FALSE(empty.gapRequest);

  // 40...59, of which 3 are removed: 3 more are asked for, from 37 down.
  EXPECT_EQ(serverCount(pager->fetchToCoreDataBeforeOffsetMessage(newest, 20)), 20u);
  auto page = pager->fetchSortedBeforeOffsetMessage(newest, 20);
  ASSERT_EQ(page.messageVMs.size(), 20u);
  EXPECT_EQ(page.messageVMs.front()->messageID().messageID(), 59u);
  EXPECT_EQ(page.messageVMs.back()->messageID().messageID(), 37u);
  EXPECT_EQ(std::count_if(page.messageVMs.begin(), page.messageVMs.end(),
                          [](const auto& vm) { return vm->messageID().messageID() == 46; }),
            0);  // removed messages are not shown

  // The nearest verified message is the chat's oldest stored one.
  auto oldest = pager->nearestVerifiedMessage(page.messageVMs.front());
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest.messageIDValue(), 37);
  // 17...36 (20 visible), then the rest, 1...16, then nothing.
  EXPECT_EQ(serverCount(pager->fetchToCoreDataBeforeOffsetMessage(page.messageVMs.back(), 20)), 20u);
  auto at17 = stored(17);
  EXPECT_EQ(serverCount(pager->fetchToCoreDataBeforeOffsetMessage(at17, 20)), 16u);
  auto first = pager->nearestVerifiedMessage(at17);
  EXPECT_EQ(first.messageIDValue(), 1);
  EXPECT_EQ(serverCount(pager->fetchFromServerBeforeMessage(first, 20)), 0u);
  EXPECT_EQ(serverCount(pager->fetchToCoreDataBeforeOffsetMessage(nullptr, 20)), 0u);
  EXPECT_EQ(serverCount(pager->fetchFromServerBeforeMessage(MoxMessage(), 20)), 0u);
  // Everything is stored now.
  auto range = std::make_shared<MoxDataMessageRange>();
  range->setSessionType(MoxChat::kTypeBuddy);
  range->setSessionId(kBob);
  range->setStartMessageId(1);
  range->setEndMessageId(60);
  EXPECT_EQ(pager->fetchMessageArrWithRange(*range).size(), 60u);
}

TEST_F(KWHistoryPagingRelayTest, HolesOfAStoredPageAreAskedForOnlyWhenTheRequestStarts) {
  seedHistory(31);
  logIn();
  fetch({{26, 27}, {29, 30}});
  auto offset = stored(31);
  ASSERT_TRUE(offset);
  // Stored 30, 29, 27, 26 before 31: one hole, 28.
  auto page = pager->fetchSortedBeforeOffsetMessage(offset, 20);
  EXPECT_EQ(idsOf(page.messageVMs), (std::vector<uint64_t>{30, 29, 27, 26}));
  ASSERT_TRUE(page.gapRequest);
  // A page whose newest record is 25 below an offset of 31 asks for 26...30;
  // with 28 missing as well, for both holes in the order found.
  auto below = pager->fetchSortedBeforeOffsetMessage(stored(25), 20);
  EXPECT_TRUE(below.messageVMs.empty());

  std::vector<KWChatManager::MessageVMList> gaps;
  for (int run = 0; run < 2; ++run) {  // cold: each start asks again
    std::optional<KWChatManager::MessageVMList> got;
    auto sub = page.gapRequest->start({[&](const KWChatManager::MessageVMList& v) { got = v; }, {}, {}, {}});
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return got.has_value(); }, 10s));
    gaps.push_back(*got);
  }
  EXPECT_EQ(idsOf(gaps[0]), (std::vector<uint64_t>{28}));
  EXPECT_EQ(idsOf(gaps[1]), (std::vector<uint64_t>{28}));
  // Filled: the same page has no hole now.
  EXPECT_FALSE(pager->fetchSortedBeforeOffsetMessage(offset, 20).gapRequest);

  // Between the newest shown message and a newer arrival.
  auto after = rx::testing::wait(alice.chat().fetchFromServerAfterMessage(stored(20), offset), 10s);
  ASSERT_EQ(after.values.size(), 1u);
  EXPECT_EQ(idsOf(after.values.front()), (std::vector<uint64_t>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
}

TEST_F(KWHistoryPagingRelayTest, AFailedListRequestFailsThePage) {
  seedHistory(30);
  logIn();
  auto newest = stored(30);
  ASSERT_TRUE(newest);
  messenger().setUnreachable(true);
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !alice.client->isConnected(); }, 10s));
  auto result = rx::testing::wait(pager->fetchToCoreDataBeforeOffsetMessage(newest, 20), 60s);
  EXPECT_TRUE(result.values.empty());
  EXPECT_TRUE(result.error.has_value());
}

}  // namespace
}  // namespace tolvan
