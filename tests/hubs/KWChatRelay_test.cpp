// Two clients chatting through the devserver's chat relay, and a client that
// writes while the messenger is out of reach: each on its own hub, store and
// connection.
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "chat/KWChatManager.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageVM.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWChatTestSupport.h"
#include "net/MoxTCPClientChat.h"
#include "platform/store/FetchRequest.h"
#include "store/MoxChat.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace chat_relay_test {
namespace {

using namespace std::chrono_literals;
using testing::KWChatRelayFixture;
using testing::KWChatTestClient;

constexpr uint64_t kAlice = 501;
constexpr uint64_t kBob = 502;
// Messages of the two-client exchange, half from each side.
constexpr int kExchangeCount = 1000;

struct Row {
  int64_t messageID;
  int64_t fromUserID;
  int16_t status;
  std::string text;
  bool operator==(const Row&) const = default;
};

// The stored messages of the chat with `peer`, in display order (time, then server id).
std::vector<Row> chatRows(KWChatTestClient& client, uint64_t peer) {
  auto& main = *client.store().mainContext();
  std::vector<std::pair<MoxMessage, Row>> found;
  main.performAndWait([&] {
    auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
    if (!all.ok()) return;
    for (auto& o : *all) {
      MoxMessage m(o);
      if (m.chatIDValue() != int64_t(peer)) continue;
      auto elements = kwUnarchiveElements(m.messageValue());
      std::string text = elements.empty() || elements[0].runs.empty() ? "" : elements[0].runs[0].text;
      found.push_back({m, Row{m.messageIDValue(), m.fromUserIDValue(), m.statusValue(), text}});
    }
  });
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    auto ta = a.first.createTimeValue(), tb = b.first.createTimeValue();
    if (ta != tb) return ta < tb;
    return a.second.messageID < b.second.messageID;
  });
  std::vector<Row> rows;
  for (auto& [m, row] : found) rows.push_back(row);
  return rows;
}

class KWChatRelayTest : public KWChatRelayFixture {
 protected:
  KWChatRelayTest() : KWChatRelayFixture(kAlice, kBob) {}
  bool waitFor(const std::function<bool()>& condition, platform::Duration limit = 60s) {
    return platform::RunLoop::main().runUntil(condition, limit);
  }
};

TEST_F(KWChatRelayTest, TwoClientsExchangeMessagesWhileRepliesAreDelayedAndReordered) {
  messenger().setFaultSeed(27);
  // Send replies and the peer's notifies come late and out of order.
  messenger().setReplyFaults(kCmdMessageSend, devserver::ReplyFaults::Plan{.delayRate = 0.5, .maxDelay = 6});
  messenger().setReplyFaults(kCmdMessageNotify,
                             devserver::ReplyFaults::Plan{.delayRate = 0.5, .maxDelay = 6});
  alice.start();
  bob.start();
  ASSERT_TRUE(alice.logIn(port()));
  ASSERT_TRUE(bob.logIn(port()));
  const KWChatObjectID toBob(kBob, MoxChat::kTypeBuddy), toAlice(kAlice, MoxChat::kTypeBuddy);
  for (int i = 0; i < kExchangeCount / 2; ++i) {
    alice.chat().sendTextMessage("a" + std::to_string(i), toBob);
    bob.chat().sendTextMessage("b" + std::to_string(i), toAlice);
    // A few at a time, so both sides interleave.
    if (i % 20 == 19) platform::RunLoop::main().runUntilIdle();
  }
  // Counted by the store, not read row by row: the wait asks after every
  // turn of the loop, and reading a thousand messages each time was most of
  // the case's time.
  auto settled = [&](KWChatTestClient& client, uint64_t peer) {
    using platform::store::key;
    auto& main = *client.store().mainContext();
    bool done = false;
    main.performAndWait([&] {
      const auto inChat = key("chatID") == int64_t(peer);
      auto all = main.count(platform::store::FetchRequest(MoxMessage::kEntityName).where(inChat));
      if (!all.ok() || *all != size_t(kExchangeCount)) return;
      auto open = main.count(platform::store::FetchRequest(MoxMessage::kEntityName)
                                 .where(inChat && (key("status") != 0 || key("messageID") == 0)));
      done = open.ok() && *open == 0;
    });
    return done;
  };
  ASSERT_TRUE(waitFor(
      [&] {
        messenger().advanceReplyClock(1);  // late replies go out even when traffic stops
        return settled(alice, kBob) && settled(bob, kAlice);
      },
      300s));
  auto aliceRows = chatRows(alice, kBob);
  auto bobRows = chatRows(bob, kAlice);
  EXPECT_EQ(aliceRows, bobRows);
  std::set<int64_t> ids;
  std::set<std::string> texts;
  for (const auto& row : aliceRows) {
    ids.insert(row.messageID);
    texts.insert(row.text);
  }
  EXPECT_EQ(ids.size(), size_t(kExchangeCount));
  EXPECT_EQ(texts.size(), size_t(kExchangeCount));
  EXPECT_EQ(relay.messages(kAlice, MoxChat::kTypeBuddy, kBob).size(), size_t(kExchangeCount));
  // Each side's messages keep the order they were written in.
  std::vector<std::string> fromAlice;
  for (const auto& row : aliceRows)
    if (row.fromUserID == int64_t(kAlice)) fromAlice.push_back(row.text);
  ASSERT_EQ(fromAlice.size(), size_t(kExchangeCount / 2));
  for (int i = 0; i < kExchangeCount / 2; ++i) EXPECT_EQ(fromAlice[i], "a" + std::to_string(i));
}

TEST_F(KWChatRelayTest, MessagesWrittenOfflineFailSurviveARestartAndAResendDeliversEachOnce) {
  const KWChatObjectID toBob(kBob, MoxChat::kTypeBuddy);
  alice.start();
  ASSERT_TRUE(alice.logIn(port()));
  std::vector<int32_t> announcedStatus;
  {
    rx::Lifetime lifetime;
    alice.chat().didReceiveNewMessages().subscribe(lifetime, [&](const KWChatManager::MessageVMList& vms) {
      for (const auto& vm : vms) announcedStatus.push_back(vm->status());
    });
    // Out of reach: stored and shown at once as sending, failed when the send cannot go.
    messenger().setUnreachable(true);
    ASSERT_TRUE(waitFor([&] { return !alice.client->isConnected(); }, 10s));
    alice.chat().sendTextMessage("offline 1", toBob);
    alice.chat().sendTextMessage("offline 2", toBob);
    ASSERT_TRUE(waitFor([&] { return announcedStatus.size() == 2; }, 10s));
    EXPECT_EQ(announcedStatus,
              (std::vector<int32_t>{MoxMessage::kStatusSending, MoxMessage::kStatusSending}));
    ASSERT_TRUE(waitFor(
        [&] {
          auto rows = chatRows(alice, kBob);
          return rows.size() == 2 && rows[0].status == MoxMessage::kStatusFailed &&
                 rows[1].status == MoxMessage::kStatusFailed;
        },
        10s));
  }
  alice.stop();
  runUntilIdle();

  // Back in reach, a send whose reply never comes; the app is killed before the time-out.
  messenger().setUnreachable(false);
  bob.start();
  ASSERT_TRUE(bob.logIn(port()));
  alice.start();
  ASSERT_TRUE(alice.logIn(port()));
  messenger().setHeld(kCmdMessageSend, true);
  alice.chat().sendTextMessage("killed", toBob);
  ASSERT_TRUE(waitFor([&] { return messenger().heldReplies() == 1; }, 10s));
  alice.stop();
  messenger().setHeld(kCmdMessageSend, false);
  messenger().releaseHeld();  // to no open connection
  runUntilIdle();

  // The next launch fails what was left sending; everything survived.
  alice.start();
  ASSERT_TRUE(waitFor(
      [&] {
        auto rows = chatRows(alice, kBob);
        return rows.size() == 3 &&
               std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.status == 2; });
      },
      10s));
  ASSERT_TRUE(alice.logIn(port()));
  std::vector<KWMessageUpdateInfo> confirmed;
  rx::Lifetime again;
  alice.chat().didUpdateMessages().subscribe(
      again, [&](const KWMessageUpdateInfo& info) { confirmed.push_back(info); });
  // Resend each failed message.
  auto& main = *alice.store().mainContext();
  std::vector<MoxMessage> failed;
  main.performAndWait([&] {
    auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
    for (auto& o : *all) failed.emplace_back(o);
  });
  for (auto& m : failed) alice.chat().resendMessage(alice.chat().messageVMWithMoxMessage(m));
  ASSERT_TRUE(waitFor([&] { return confirmed.size() == 3; }, 20s));
  auto rows = chatRows(alice, kBob);
  ASSERT_EQ(rows.size(), 3u);
  std::multiset<std::string> texts;
  for (const auto& row : rows) {
    EXPECT_EQ(row.status, 0);
    texts.insert(row.text);
  }
  EXPECT_EQ(texts, (std::multiset<std::string>{"killed", "offline 1", "offline 2"}));
  // The killed send had reached the relay: the resend is answered with that message, not a second one.
  auto delivered = relay.messages(kAlice, MoxChat::kTypeBuddy, kBob);
  EXPECT_EQ(delivered.size(), 3u);
  EXPECT_EQ(relay.repeatedSends(), 1u);
  // The peer has each message once.
  ASSERT_TRUE(waitFor([&] { return chatRows(bob, kAlice).size() >= 3; }, 10s));
  runUntilIdle();
  std::multiset<std::string> received;
  for (const auto& row : chatRows(bob, kAlice)) received.insert(row.text);
  EXPECT_EQ(received, texts);
  again.end();
}

TEST_F(KWChatRelayTest, ResendingMessagesWhoseRepliesWereLostShowsEachOnce) {
  constexpr int kCount = 20, kLost = 5;
  messenger().setReplyFaults(kCmdMessageSend, devserver::ReplyFaults::Plan{.dropRate = 1, .times = kLost});
  alice.start();
  bob.start();
  ASSERT_TRUE(alice.logIn(port()));
  ASSERT_TRUE(bob.logIn(port()));
  const KWChatObjectID toBob(kBob, MoxChat::kTypeBuddy);
  for (int i = 0; i < kCount; ++i) alice.chat().sendTextMessage("m" + std::to_string(i), toBob);
  auto count = [&](int16_t status) {
    auto rows = chatRows(alice, kBob);
    return std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.status == status; });
  };
  ASSERT_TRUE(waitFor([&] { return count(0) == kCount - kLost && count(1) == kLost; }, 30s));
  // The lost replies time out: those messages fail, although the relay has them.
  clock().advance(21s);
  ASSERT_TRUE(waitFor([&] { return count(2) == kLost; }, 10s));
  std::vector<MoxMessage> failed;
  auto& main = *alice.store().mainContext();
  main.performAndWait([&] {
    auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
    for (auto& o : *all)
      if (MoxMessage(o).statusValue() == 2) failed.emplace_back(o);
  });
  for (auto& m : failed) alice.chat().resendMessage(alice.chat().messageVMWithMoxMessage(m));
  ASSERT_TRUE(waitFor([&] { return count(0) == kCount; }, 30s));
  EXPECT_EQ(relay.repeatedSends(), size_t(kLost));
  EXPECT_EQ(relay.messages(kAlice, MoxChat::kTypeBuddy, kBob).size(), size_t(kCount));
  ASSERT_TRUE(waitFor([&] { return chatRows(bob, kAlice).size() == size_t(kCount); }, 10s));
  runUntilIdle();
  EXPECT_EQ(chatRows(alice, kBob), chatRows(bob, kAlice));
}

}  // namespace
}  // namespace chat_relay_test
}  // namespace tolvan
