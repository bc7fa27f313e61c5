// Paging a chat's history against the devserver's chat relay: older pages
// from the server until the chat's first message, removed messages that do
// not count towards a page, and the holes of a stored page filled on demand.
#include <algorithm>

#include <gtest/gtest.h>

#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageHistoryPager.h"
#include "chat/KWMessageVM.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/ReplyFaults.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWChatTestSupport.h"
#include "net/MoxTCPClientChat.h"
#include "protocol/MoxDataMessageRange.h"
#include "rx/ProducerBridge.h"
#include "rx/SignalTesting.h"
#include "store/MoxChat.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using testing::KWChatRelayFixture;
using testing::KWChatTestClient;

constexpr uint64_t kPagingAlice = 601;
constexpr uint64_t kPagingBob = 602;
const KWChatObjectID kWithBob(kPagingBob, MoxChat::kTypeBuddy);

std::vector<uint64_t> idsOf(const KWChatManager::MessageVMList& vms) {
  std::vector<uint64_t> ids;
  for (const auto& vm : vms) ids.push_back(vm->messageID().messageID());
  return ids;
}

class KWHistoryPagingRelayTest : public KWChatRelayFixture {
 protected:
  KWHistoryPagingRelayTest() : KWChatRelayFixture(kPagingAlice, kPagingBob) {}

  // Bob's history with alice, written while she is away: ids 1...count, a second apart.
  void seedHistory(int count) {
    for (int i = 1; i <= count; ++i) {
      relay.post(kPagingBob, MoxChat::kTypeBuddy, kPagingAlice, 1, "m" + std::to_string(i));
      clock().advance(1s);
    }
  }
  void logIn() {
    alice.start();
    ASSERT_TRUE(alice.logIn(port()));
    pager.emplace(alice.hub->manager<KWChatManager>());
  }
  // Stores the given ranges of the chat with bob, and returns their view models.
  KWChatManager::MessageVMList fetch(std::vector<std::pair<uint64_t, uint64_t>> ranges) {
    KWChatManager::RangeList list;
    for (auto [start, end] : ranges) {
      auto r = std::make_shared<MoxDataMessageRange>();
      r->setSessionType(MoxChat::kTypeBuddy);
      r->setSessionId(kPagingBob);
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

  std::optional<KWMessageHistoryPager> pager;
};

TEST_F(KWHistoryPagingRelayTest, OlderPagesComeFromTheServerUntilTheStartOfTheChat) {
  seedHistory(60);
  // Three removed messages in the first page from the server.
  for (uint64_t id : {45, 46, 47})
    ASSERT_TRUE(relay.setMessageFlag(kPagingAlice, MoxChat::kTypeBuddy, kPagingBob, id, 1));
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
  range->setSessionId(kPagingBob);
  range->setStartMessageId(1);
  range->setEndMessageId(60);
  EXPECT_EQ(pager->fetchMessageArrWithRange(*range).size(), 60u);
}

TEST_F(KWHistoryPagingRelayTest, HolesOfAStoredPageAreAskedForOnlyWhenTheRequestStarts) {
  seedHistory(31);
  logIn();
  // 31 is stored first: were 22...25 stored first, 31 arriving above them
  // would have the chat manager fetch the skipped 26...30 at once.
  auto offset = stored(31);
  ASSERT_TRUE(offset);
  fetch({{22, 25}});
  // The newest stored record is 25 before an offset of 31: 26...30 are asked for.
  auto below = pager->fetchSortedBeforeOffsetMessage(offset, 20);
  EXPECT_EQ(idsOf(below.messageVMs), (std::vector<uint64_t>{25, 24, 23, 22}));
  ASSERT_TRUE(below.gapRequest);
  auto filled = rx::testing::wait(rx::toSignal(*below.gapRequest), 10s);
  ASSERT_EQ(filled.values.size(), 1u);
  auto ids = idsOf(filled.values.front());
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<uint64_t>{26, 27, 28, 29, 30}));
  // Stored 30, 29, 27, 26 before 31 once 28 is gone from the store: one hole, 28.
  auto dropped = rx::testing::wait(kwStoreStep<bool, bool>(
                                       alice.hub->moxStorage(),
                                       [](MoxCoreDataStack&, platform::store::ObjectContext& priv) {
                                         auto m = MoxMessage::fetchMessageWithMessageID(
                                             KWMessageObjectID(kWithBob, 28, 0), priv);
                                         if (m) priv.deleteObject(m.object());
                                         return static_cast<bool>(m);
                                       },
                                       [](platform::store::ObjectContext&, bool& ok) { return ok; }),
                                   10s);
  ASSERT_EQ(dropped.values, std::vector<bool>{true});
  auto page = pager->fetchSortedBeforeOffsetMessage(offset, 4);
  EXPECT_EQ(idsOf(page.messageVMs), (std::vector<uint64_t>{30, 29, 27, 26}));
  ASSERT_TRUE(page.gapRequest);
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

TEST_F(KWHistoryPagingRelayTest, AFailedListRequestFailsTheWholeChainAndKeepsWhatArrived) {
  seedHistory(50);
  logIn();
  auto newest = stored(50);
  ASSERT_TRUE(newest);
  // The first page, 30...49, holds nothing visible: a second request follows, and fails.
  for (uint64_t id = 30; id <= 49; ++id)
    ASSERT_TRUE(relay.setMessageFlag(kPagingAlice, MoxChat::kTypeBuddy, kPagingBob, id, 1));
  messenger().setHeld(kCmdMessageListGet, true);
  rx::testing::Recorder<uint64_t> chain(pager->fetchToCoreDataBeforeOffsetMessage(newest, 20));
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return messenger().heldReplies() == 1; }, 10s));
  messenger().setHeld(kCmdMessageListGet, false);
  messenger().releaseHeld();
  // The main loop is this thread: the second request cannot leave before this.
  messenger().setReplyFaults(kCmdMessageListGet, devserver::ReplyFaults::Plan{.errorRate = 1});
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return chain->terminated(); }, 30s));
  EXPECT_TRUE(chain->values.empty());
  EXPECT_TRUE(chain->error.has_value());
  auto range = std::make_shared<MoxDataMessageRange>();
  range->setSessionType(MoxChat::kTypeBuddy);
  range->setSessionId(kPagingBob);
  range->setStartMessageId(30);
  range->setEndMessageId(49);
  EXPECT_EQ(pager->fetchMessageArrWithRange(*range).size(), 20u);
}

TEST_F(KWHistoryPagingRelayTest, TheImageListHoldsPicturesAndImageAppMessagesOldestFirst) {
  logIn();
  KWMessageElement picture;
  picture.type = KWMessageElement::Image;
  picture.imageKind = KWMessageElement::FileService;
  picture.imageURL = "http://files.test/download/p";
  KWMessageElement sticker;
  sticker.type = KWMessageElement::Sticker;
  sticker.path = "s/1.png";
  KWAppInfo imageApp{.displayType = KWAppInfo::Image, .title = "shot"};
  KWAppInfo textApp{.displayType = KWAppInfo::Text, .title = "text"};
  struct Row {
    int64_t id;
    int32_t type;
    std::vector<KWMessageElement> elements;
    int seconds;
  };
  // Written out of time order; ids give no order of their own.
  const std::vector<Row> rows = {
      {5, 1, {KWMessageElement::richText({KWRichTextRun::plain("hi")}), picture}, 30},
      {9, 13, {KWMessageElement::ofApp(imageApp)}, 10},
      {2, 1, {sticker}, 5},
      {3, 13, {KWMessageElement::ofApp(textApp)}, 20},
      {7, 1, {picture}, 40},
      {8, 11, {picture}, 1},  // a notification type is no picture message
  };
  const auto base = platform::clock().now();
  auto written = rx::testing::wait(kwStoreStep<bool, bool>(
                                       alice.hub->moxStorage(),
                                       [&](MoxCoreDataStack&, platform::store::ObjectContext& priv) {
                                         for (const auto& r : rows) {
                                           MoxMessage m(priv.insertNewObject(MoxMessage::kEntityName));
                                           m.setChatIDValue(static_cast<int64_t>(kPagingBob));
                                           m.setChatTypeValue(static_cast<int32_t>(MoxChat::kTypeBuddy));
                                           m.setMessageIDValue(r.id);
                                           m.setMessageTypeValue(r.type);
                                           m.setStatusValue(MoxMessage::kStatusNormal);
                                           m.setCreateTimeValue(base + std::chrono::seconds(r.seconds));
                                           m.setMessageValue(kwArchiveElements(r.elements));
                                         }
                                         return true;
                                       },
                                       [](platform::store::ObjectContext&, bool& ok) { return ok; }),
                                   10s);
  ASSERT_TRUE(written.completed);
  std::vector<std::pair<uint64_t, uint64_t>> found;
  for (const auto& e : pager->fetchImageMessageForChatID(kWithBob))
    found.push_back({e->messageVM()->messageID().messageID(), e->msgElemIndex()});
  EXPECT_EQ(found, (std::vector<std::pair<uint64_t, uint64_t>>{{9, 0}, {5, 1}, {7, 0}}));
}

}  // namespace
}  // namespace tolvan
