// The buddy manager of two signed-in users on the devserver: buddy requests
// and their acceptance, renames, deletes and blacklisting reach both stores
// through the replies, the buddy notifies and the replays of the user's
// other connections; a discussion of the two stays the same in both stores.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "contacts/KWBuddyErrors.h"
#include "contacts/KWBuddyManager.h"
#include "contacts/KWDiscussionManager.h"
#include "fixtures/KWChatTestSupport.h"
#include "net/MoxTCPError.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataBuddyDeleteRequest.h"
#include "protocol/MoxDataBuddyRenameRequest.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "store/KWChatObjectID.h"
#include "store/KWUserVM.h"
#include "store/MoxBuddyList.h"
#include "store/MoxChat.h"
#include "store/MoxDiscussion.h"
#include "store/MoxTag.h"
#include "store/MoxUser.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace buddy_manager_relay_test {
namespace {

using namespace std::chrono_literals;

constexpr uint64_t kAlice = 701;
constexpr uint64_t kBob = 702;
constexpr uint64_t kCarl = 703;

std::string stringOf(const std::vector<uint8_t>& b) {
  return {b.begin(), b.end()};
}

class KWBuddyManagerRelayTest : public testing::KWChatRelayFixture {
 protected:
  KWBuddyManagerRelayTest() : KWChatRelayFixture(kAlice, kBob) {}
  void SetUp() override {
    KWChatRelayFixture::SetUp();
    directory.setUser({.uid = kCarl, .username = "carl", .nickname = "Carl"});
    alice.start();
    bob.start();
    ASSERT_TRUE(alice.logIn(port()));
    ASSERT_TRUE(bob.logIn(port()));
  }

  static KWBuddyManager& buddies(testing::KWChatTestClient& c) { return *c.hub->manager<KWBuddyManager>(); }
  // id -> alias of the stored buddies.
  static std::map<uint64_t, std::string> stored(testing::KWChatTestClient& c) {
    std::map<uint64_t, std::string> out;
    auto& main = *c.store().mainContext();
    main.performAndWait([&] {
      for (auto& user : MoxBuddyList::buddiesInContext(main)) out[user.userID()] = user.renameValue();
    });
    return out;
  }
  template <class T>
  static auto wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, 20s);
  }
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  // A request another device of the user made, as the server replays it.
  void replay(uint64_t uid, uint32_t command, const MoxProtobufObject& request) {
    auto header = std::make_shared<MoxDataClientPacketHeader>();
    header->setCommand(command);
    header->setAnId(9);
    auto replyHeader = std::make_shared<MoxDataClientPacketHeader>(*header);
    replyHeader->setResult(0);
    MoxDataRequestSyncRequest sync;
    sync.setRequestHeader(header);
    sync.setRequestBody(request.convertToData());
    sync.setReplyHeader(replyHeader);
    messenger().pushToUser(uid, 496, stringOf(sync.convertToData()));
  }
  void makeBuddies() {
    ASSERT_FALSE(wait(buddies(alice).addBuddy(kBob, std::string("hi bob"))).error);
    ASSERT_TRUE(directory.acceptBuddyRequest(kAlice, kBob));
    ASSERT_TRUE(runUntil([&] { return stored(alice).count(kBob) && stored(bob).count(kAlice); }));
  }
};

TEST_F(KWBuddyManagerRelayTest, AnAcceptedRequestMakesBothBuddiesAndADeleteEndsItOnBothSides) {
  int updates = 0;
  rx::Lifetime lifetime;
  buddies(alice).didUpdateBuddyList().subscribe(lifetime, [&](const rx::Unit&) { ++updates; });
  EXPECT_TRUE(buddies(alice).buddies().empty());

  auto added = wait(buddies(alice).addBuddy(kBob, std::string("hi bob")));
  ASSERT_FALSE(added.error) << added.error->describe();
  auto pending = directory.pendingBuddyRequests();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].message, "hi bob");
  EXPECT_TRUE(stored(alice).empty());  // a request stores nothing

  ASSERT_TRUE(directory.acceptBuddyRequest(kAlice, kBob));
  ASSERT_TRUE(runUntil([&] { return stored(alice).count(kBob) && stored(bob).count(kAlice); }));
  // The view models follow the store, with the details the notify fetched.
  ASSERT_TRUE(runUntil([&] { return buddies(alice).buddyMap().count(kBob) == 1; }));
  EXPECT_GT(updates, 0);
  EXPECT_EQ(buddies(alice).buddies().size(), 1u);

  // A discussion of the two: both stores hold it; once Bob leaves, both
  // agree he is gone (his store drops it, hers follows the notify).
  auto& aliceDiscussions = *alice.hub->manager<KWDiscussionManager>();
  auto made = wait(aliceDiscussions.createDiscussionWithName("Pair", {kBob}));
  ASSERT_FALSE(made.error) << made.error->describe();
  const uint64_t discussionID = made.values.at(0).discussionID;
  auto members = [&](testing::KWChatTestClient& c) {
    std::set<uint64_t> ids;
    auto& main = *c.store().mainContext();
    main.performAndWait([&] {
      if (MoxDiscussion::fetchDiscussion(discussionID, main))
        for (auto id : MoxDiscussion::memberIDArrForDiscussion(discussionID, main)) ids.insert(id);
    });
    return ids;
  };
  const std::set<uint64_t> both{kAlice, kBob};
  ASSERT_TRUE(runUntil([&] { return members(alice) == both && members(bob) == both; }));
  ASSERT_FALSE(wait(bob.hub->manager<KWDiscussionManager>()->leaveDiscussion(discussionID)).error);
  ASSERT_TRUE(runUntil([&] { return members(alice) == std::set<uint64_t>{kAlice}; }));
  EXPECT_TRUE(members(bob).empty());

  // Bob ends it: his reply removes Alice, her notify removes Bob.
  ASSERT_FALSE(wait(buddies(bob).deleteBuddy(kAlice)).error);
  EXPECT_TRUE(stored(bob).empty());
  ASSERT_TRUE(runUntil([&] { return stored(alice).empty(); }));
  ASSERT_TRUE(runUntil([&] { return buddies(alice).buddyMap().empty(); }));
}

TEST_F(KWBuddyManagerRelayTest, RenameChecksReservedNamesAndAGoneBuddyIsRemovedLocally) {
  ASSERT_NO_FATAL_FAILURE(makeBuddies());
  buddies(alice).setReservedNicknames({"admin"});
  const size_t renames = received(323);
  auto reserved = wait(buddies(alice).setRename("admin", kBob));
  ASSERT_TRUE(reserved.error);
  EXPECT_TRUE(isBuddyErrorOfCode(*reserved.error, kBuddyErrorReservedNickname));
  EXPECT_EQ(received(323), renames);  // nothing sent

  ASSERT_FALSE(wait(buddies(alice).setRename("Admin", kBob)).error);  // another case is allowed
  EXPECT_EQ(stored(alice)[kBob], "Admin");
  EXPECT_EQ(directory.account(kAlice).buddies.at(0).rename, "Admin");

  // The server no longer has Bob as Alice's buddy: the rename fails and Bob
  // leaves her list; a delete of him then succeeds all the same.
  auto account = directory.account(kAlice);
  account.buddies.clear();
  directory.setAccount(kAlice, account);
  auto gone = wait(buddies(alice).setRename("B", kBob));
  ASSERT_TRUE(gone.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*gone.error, 115));
  ASSERT_TRUE(runUntil([&] { return stored(alice).empty(); }));
  EXPECT_FALSE(wait(buddies(alice).requestDeleteBuddy(kBob)).error);
  // A user the store does not hold is refused before anything is sent.
  auto unknown = wait(buddies(alice).deleteBuddy(999));
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->code(), 1);
}

TEST_F(KWBuddyManagerRelayTest, ReplaysOfOtherDevicesRenameAndDeleteAndDeletesDropTags) {
  ASSERT_NO_FATAL_FAILURE(makeBuddies());
  // A rename replayed for a user who is not yet a buddy makes him one.
  MoxDataBuddyRenameRequest rename;
  rename.setBuddyUid(kCarl);
  rename.setRename("C");
  replay(kAlice, 323, rename);
  ASSERT_TRUE(runUntil([&] { return stored(alice)[kCarl] == "C"; }));
  EXPECT_FALSE(stored(bob).count(kCarl));  // Bob's connections never saw it

  // Tag Carl, then replay a delete: he leaves the list and the tag.
  auto& priv = *alice.store().privateContext();
  priv.performAndWait([&] {
    auto tag = MoxTag::getOrCreateTags({5}, priv).at(5);
    tag.addTaggedUser(MoxUser::fetchUser(kCarl, priv));
    ASSERT_TRUE(alice.store().savePrivateContext().ok());
  });
  MoxDataBuddyDeleteRequest del;
  del.setBuddyUid(kCarl);
  replay(kAlice, 324, del);
  ASSERT_TRUE(runUntil([&] { return !stored(alice).count(kCarl); }));
  auto& main = *alice.store().mainContext();
  main.performAndWait([&] { EXPECT_TRUE(MoxUser::fetchUser(kCarl, main).taggedAs().empty()); });
}

TEST_F(KWBuddyManagerRelayTest, BlacklistingABuddyBlocksHisChatAndAStrangerIsOnlyBlocked) {
  ASSERT_NO_FATAL_FAILURE(makeBuddies());
  auto blocked = [&](testing::KWChatTestClient& c, uint64_t uid) {
    bool out = false;
    auto& main = *c.store().mainContext();
    main.performAndWait([&] {
      auto chat = MoxChat::fetchChat(KWChatObjectID{uid, MoxChat::kTypeBuddy}, main);
      out = chat && (chat.flagValue() & MoxChat::kBlockedFlags) == MoxChat::kBlockedFlags;
    });
    return out;
  };
  ASSERT_FALSE(wait(buddies(alice).blacklistBuddy(kBob)).error);
  EXPECT_TRUE(stored(alice).empty());
  EXPECT_TRUE(blocked(alice, kBob));
  EXPECT_EQ(received(325), 1u);

  // Carl is no buddy: no blacklist request, his chat is blocked instead.
  auto stranger = wait(buddies(alice).blacklistBuddy(kCarl));
  ASSERT_FALSE(stranger.error) << stranger.error->describe();
  EXPECT_EQ(received(325), 1u);
  ASSERT_TRUE(runUntil([&] { return blocked(alice, kCarl); }));
}

TEST_F(KWBuddyManagerRelayTest, AListReplyWithoutBodyFailsAndKeepsTheStoredBuddies) {
  ASSERT_NO_FATAL_FAILURE(makeBuddies());
  ASSERT_FALSE(wait(buddies(alice).requestBuddyUidList()).error);
  EXPECT_TRUE(stored(alice).count(kBob));
  for (uint32_t command : {321u, 322u}) {
    messenger().setHandler(command, [](const devserver::Messenger::Request&) {
      return std::optional<devserver::Messenger::Reply>(devserver::Messenger::Reply{0, {}});
    });
  }
  EXPECT_TRUE(wait(buddies(alice).requestBuddyUidList()).error);
  EXPECT_TRUE(wait(buddies(alice).requestBuddyInfoList()).error);
  EXPECT_EQ(stored(alice).count(kBob), 1u);
}

}  // namespace
}  // namespace buddy_manager_relay_test
}  // namespace tolvan
