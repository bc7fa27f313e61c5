// Two devices chat through the app's hubs while the devserver resets every
// connection again and again: what one sent while the other was down (or
// still logging in again) reaches the other's store through the steps after
// the reconnect, with no chat screen paging over the gap.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "rx/SignalTesting.h"
#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"
#include "util/KWLog.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace reconnect_gaps_hub_test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kCmdSessionList = 353;

using KWReconnectGapsHubTest = testing::KWTwoAccountHubTest;

// The messages of `peer` the server holds in its chat with `uid` that the
// store of `hub` lacks.
std::vector<uint64_t> missingFromPeer(devserver::ChatRelay& relay, KWClientStream& hub, uint64_t uid,
                                      uint64_t peer) {
  auto stored = testing::KWTwoAccountHubTest::storedIDs(hub, peer);
  std::vector<uint64_t> missing;
  for (const auto& m : relay.messages(uid, MoxChat::kTypeBuddy, peer))
    if (m.fromUID == peer && !stored.contains(m.messageID)) missing.push_back(m.messageID);
  return missing;
}

// Both ends chat while the server resets every connection again and again.
// What the peer sent while an end was down (or still logging in) is held by
// the server alone: right after each reset the server also takes a message
// from each side that reaches nobody. The steps after each reconnect bring
// all of it into the store, with no chat screen paging over the gap.
TEST_F(KWReconnectGapsHubTest, MessagesPushedWhileTheLinkWasDownReachTheStoreAfterTheReconnect) {
  constexpr int kPerSide = 260;
  constexpr int kResets = 13;
  alice_ = logIn("alice");
  bob_ = logIn("bob");
  const KWChatObjectID toBob(kBob, MoxChat::kTypeBuddy), toAlice(kAlice, MoxChat::kTypeBuddy);
  // The chat is under way on both devices before the first reset (a chat
  // that starts while a device is down brings only its latest message, its
  // history being the chat screen's to page in).
  alice_->manager<KWChatManager>()->sendTextMessage("hello", toBob);
  bob_->manager<KWChatManager>()->sendTextMessage("hi", toAlice);
  ASSERT_TRUE(
      waitFor([&] { return storedIDs(*alice_, kBob).size() == 2 && storedIDs(*bob_, kAlice).size() == 2; }));
  auto loggedIn = [&] {
    return alice_->manager<KWLoginManager>()->isTCPLoggedIn() &&
           bob_->manager<KWLoginManager>()->isTCPLoggedIn();
  };
  // A reconnect that fails waits a few seconds on the clock before the next.
  auto drive = [&](const std::function<bool()>& until) {
    return waitFor([&] {
      if (until()) return true;
      if (!loggedIn()) advance(500ms);
      return false;
    });
  };
  int resets = 0;
  for (int i = 0; i < kPerSide; ++i) {
    alice_->manager<KWChatManager>()->sendTextMessage("a" + std::to_string(i), toBob);
    bob_->manager<KWChatManager>()->sendTextMessage("b" + std::to_string(i), toAlice);
    if (i % 5 == 4) platform::RunLoop::main().runUntilIdle();
    if (i % (kPerSide / kResets) == kPerSide / kResets - 1 && resets < kResets) {
      // Each reset finds both ends logged in; sending goes on at once while
      // they log in again.
      ASSERT_TRUE(drive(loggedIn));
      ++resets;
      messenger().dropConnections();
      relay_.post(kBob, MoxChat::kTypeBuddy, kAlice, 1, "while down " + std::to_string(resets));
      relay_.post(kAlice, MoxChat::kTypeBuddy, kBob, 1, "while down " + std::to_string(resets));
    }
  }
  ASSERT_EQ(resets, kResets);
  auto settled = [&] {
    return loggedIn() && missingFromPeer(relay_, *alice_, kAlice, kBob).empty() &&
           missingFromPeer(relay_, *bob_, kBob, kAlice).empty();
  };
  EXPECT_TRUE(drive(settled));
  EXPECT_EQ(missingFromPeer(relay_, *alice_, kAlice, kBob), std::vector<uint64_t>{});
  EXPECT_EQ(missingFromPeer(relay_, *bob_, kBob, kAlice), std::vector<uint64_t>{});
  // Each reset found both ends logged in, and their logins after it
  // refreshed the chat sessions.
  EXPECT_GT(received(kCmdSessionList), size_t(kResets));
}

}  // namespace
}  // namespace reconnect_gaps_hub_test
}  // namespace tolvan
