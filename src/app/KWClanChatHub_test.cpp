// Clan chats through the production hub against the devserver's clan relay:
// two accounts in one clan, each on its own hub and connection.
#include <gtest/gtest.h>

#include "app/KWTwoAccountHubTestFixture.h"
#include "chat/KWChatManager.h"
#include "chat/KWMessageVM.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanChatVM.h"
#include "clans/KWClanManager.h"
#include "clans/KWClanVM.h"
#include "devserver/ClanRelay.h"
#include "devserver/DevServer.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kClan = 7001;
// Built from the clan's own id, so lookups by kChat and the relay's messages(kClan) concern the
// same conversation.
const KWChatObjectID kChat(kClan, 6);

class KWClanChatHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    clans_.install(messenger(), &server());
    clans_.setClan({.id = kClan, .name = "Owls", .members = {{kAlice, 1}, {kBob, 2}}});
    // Posted before either account logs in, so the relay's history starts at one message and the
    // counts in the tests include it.
    clans_.post(kBob, kClan, "first from bob");
  }
  // The ids keep the order of the manager's batch, so comparing two results checks order as well
  // as content.
  static std::vector<uint64_t> batchIDs(KWClientStream& hub) {
    std::vector<uint64_t> ids;
    for (const auto& m : hub.managerClanChat()->fetchFirstBatchFromMemory(kChat))
      ids.push_back(m->messageID().messageID());
    return ids;
  }
  std::vector<uint64_t> relayIDs() const {
    std::vector<uint64_t> ids;
    for (const auto& m : clans_.messages(kClan)) ids.push_back(m.messageID);
    return ids;
  }
  devserver::ClanRelay clans_;
};

TEST_F(KWClanChatHubTest, TwoMembersExchangeMessagesAndBothStoresAgree) {
  alice_ = logIn("alice");
  bob_ = logIn("bob");
  auto& aliceClans = *alice_->managerClanChat();
  // Waits for the clan's info and for its chat with a latest message, as the checks below need
  // both. On a timeout the packet counts and the state reached are printed.
  ASSERT_TRUE(waitFor([&] {
    auto clan = alice_->managerClan()->clanForClanID(kClan);
    return clan && clan->clanName() == "Owls" && aliceClans.clanChatVMForChatID(kChat) &&
           aliceClans.clanChatVMForChatID(kChat)->latestMsg();
  })) << received(502) << " " << received(503) << " " << received(4346) << " "
      << (alice_->managerClan()->clanForClanID(kClan) != nullptr) << " " << aliceClans.clanChatDict().size();
  EXPECT_EQ(alice_->managerClan()->clanForClanID(kClan)->owner()->memberID(), kAlice);
  // The latest message of the list notify counts as unread until read here.
  EXPECT_EQ(aliceClans.unreadChatCount(), 1u);
  alice_->managerChatNew()->updateToLatestForChat(kChat);
  // Checked without waiting, so updateToLatestForChat has to clear the count before it returns.
  EXPECT_EQ(aliceClans.unreadChatCount(), 0u);

  std::vector<int32_t> statuses;
  // Subscribed before the send, or the pending bubble's status would be missed.
  aliceClans.didReceiveNewClanMessage().subscribe(aliceClans.sessionLifetime(),
                                                  [&](const auto& m) { statuses.push_back(m->status()); });
  alice_->managerChatNew()->sendTextMessage("hello bob", kChat);
  bob_->managerChatNew()->sendTextMessage("hello alice", kChat);
  // The relay holds three messages, the seeded one and the two sent here, while each client's
  // batch holds just the new two. Which of them comes first is left open; both clients only have
  // to agree.
  ASSERT_TRUE(waitFor([&] {
    return clans_.messages(kClan).size() == 3 && batchIDs(*alice_).size() == 2 && batchIDs(*bob_).size() == 2 &&
           batchIDs(*alice_) == batchIDs(*bob_);
  }));
  auto relay = relayIDs();
  // Skips the relay's first id, the seeded message, which is not in the batch.
  EXPECT_EQ(batchIDs(*alice_), std::vector<uint64_t>(relay.begin() + 1, relay.end()));
  // Alice saw her bubble pending (id 0, status 1), then the server's copies.
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.front(), 1);
  auto latest = aliceClans.clanChatVMForChatID(kChat)->latestMsg();
  ASSERT_TRUE(latest);
  EXPECT_NE(latest->messageID().messageID(), 0u);
  // The count was 0 before the exchange, so Alice's own message must not have raised it.
  EXPECT_EQ(aliceClans.unreadChatCount(), 1u);  // bob's reply
}

TEST_F(KWClanChatHubTest, HistoryPagesWithTheIMTokenAndFailedSendsResend) {
  // With the seeded message this makes 25: a first page of 20, then a second of 5.
  for (int i = 0; i < 24; ++i) clans_.post(kBob, kClan, "old " + std::to_string(i));
  alice_ = logIn("alice");
  auto& manager = *alice_->managerClanChat();
  auto page = rx::testing::wait(manager.fetchWithStartID(0, platform::clock().now(), std::nullopt, 0, kChat), 20s);
  ASSERT_FALSE(page.error) << page.error->describe();
  ASSERT_EQ(page.values.size(), 1u);
  const auto& first = page.values[0];
  ASSERT_EQ(first.size(), 20u);
  // Of 25 ids the page must start at index 5, which is "old 4", and end with the last.
  auto relay = relayIDs();
  // Oldest first, the newest 20.
  EXPECT_EQ(first.front()->messageID().messageID(), relay[relay.size() - 20]);
  EXPECT_EQ(first.back()->messageID().messageID(), relay.back());
  ASSERT_FALSE(first.back()->elements().empty());
  EXPECT_EQ(first.back()->elements()[0].runs[0].text, "old 23");
  // The next page starts at the oldest shown; the token is reused.
  auto second = rx::testing::wait(
      manager.fetchWithStartID(first.front()->messageID().messageID(), first.front()->createTime(), std::nullopt, 0,
                               kChat),
      20s);
  ASSERT_FALSE(second.error);
  // The five older than the first page: the start message itself is not delivered again.
  EXPECT_EQ(second.values[0].size(), 5u);
  // Counted after both pages, so asking for a second token would make it 2.
  EXPECT_EQ(received(511), 1u);
  EXPECT_EQ(clans_.refusedHistoryRequests(), 0u);
  // Start id 0 without a time gives no point to page from, and the fetch must end in an error.
  EXPECT_TRUE(rx::testing::wait(manager.fetchWithStartID(0, std::nullopt, std::nullopt, 0, kChat), 1s).error);

  // A refused send turns its bubble failed; a resend goes through.
  messenger().setErrorResult(505, 6);
  std::vector<KWClanMessageSendStatusBuilder> failed;
  std::shared_ptr<KWMessageVM> pending;
  manager.didUpdateMessageStatus().subscribe(manager.sessionLifetime(), [&](const auto& s) { failed.push_back(s); });
  // Keeps the bubble that still has id 0, because the resend below needs that very message object.
  manager.didReceiveNewClanMessage().subscribe(manager.sessionLifetime(), [&](const auto& m) {
    if (m->messageID().messageID() == 0) pending = m;
  });
  alice_->managerChatNew()->sendTextMessage("try me", kChat);
  ASSERT_TRUE(waitFor([&] { return failed.size() == 1; }));
  ASSERT_TRUE(pending);
  EXPECT_EQ(failed[0].status, 2);
  EXPECT_EQ(failed[0].messageID, pending->messageID());
  // Lifted only after the failure has arrived; earlier, the first send might be accepted and no
  // bubble would fail.
  messenger().setErrorResult(505, std::nullopt);
  // Taken just before the resend, so the wait looks for exactly one more message, whatever the
  // relay held.
  const size_t before = clans_.messages(kClan).size();
  alice_->managerChatNew()->resendMessage(pending);
  ASSERT_TRUE(waitFor([&] { return clans_.messages(kClan).size() == before + 1; }));
  // The resend must carry the bubble's own sequence id, not a new one; the low 32 bits are
  // compared.
  EXPECT_EQ(uint32_t(clans_.messages(kClan).back().sequenceID), uint32_t(pending->seqID()));
}

}  // namespace
}  // namespace tolvan
