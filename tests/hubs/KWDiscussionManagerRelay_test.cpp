// The discussion manager of signed-in users on the devserver: discussions
// created, renamed, joined, kicked from and left by this device, by the
// user's other device (its replays) and by other members (their notifies);
// the server's refusals; the login check; and the view models that follow
// the store.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "contacts/KWDiscussionManager.h"
#include "fixtures/KWChatTestSupport.h"
#include "net/MoxTCPError.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataDiscussionInfoModifyRequest.h"
#include "protocol/MoxDataDiscussionInfoNotifyRequest.h"
#include "protocol/MoxDataDiscussionInviteRequest.h"
#include "protocol/MoxDataDiscussionKickRequest.h"
#include "protocol/MoxDataDiscussionLeaveRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataUserListVersion.h"
#include "store/KWDiscussionVM.h"
#include "store/KWStoreObserver.h"
#include "store/MoxChat.h"
#include "store/MoxDiscussion.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace discussion_manager_relay_test {
namespace {

using namespace std::chrono_literals;
using IDs = std::vector<uint64_t>;

// Alice and Bob get running clients in SetUp. Carl is only an entry in the directory, so his side
// of a change is checked through the server's member list or another user's store.
constexpr uint64_t kAlice = 721;
constexpr uint64_t kBob = 722;
constexpr uint64_t kCarl = 723;

// Built from the byte range, so zero bytes inside a serialized message are kept.
std::string stringOf(const std::vector<uint8_t>& b) {
  return {b.begin(), b.end()};
}

// A copy of one discussion's row, detached from the store. Members are a set because their order
// in the store does not matter, and the defaulted comparison lets a test check a whole store with
// one EXPECT_EQ.
struct Stored {
  std::string name;
  std::set<uint64_t> members;
  uint64_t owner = 0;
  bool operator==(const Stored&) const = default;
};

// Runs a whole chat client for Alice and another for Bob against the devserver's messenger. A
// change can reach Alice's store in three ways: the answer to her own request, a replay of her
// other device's request, or a notify. The helpers below produce or observe one of these. After
// her own request the store can be read at once; for the other two a test has to poll with
// runUntil.
class KWDiscussionManagerRelayTest : public testing::KWChatRelayFixture {
 protected:
  // The other device signs in with Alice's uid but is not started here; most tests have no need of
  // it.
  KWDiscussionManagerRelayTest() : KWChatRelayFixture(kAlice, kBob), aliceOther{kAlice, "alice", "secret"} {}
  void SetUp() override {
    KWChatRelayFixture::SetUp();
    directory.setUser({.uid = kCarl, .username = "carl"});
    alice.start();
    bob.start();
    ASSERT_TRUE(alice.logIn(port()));
    ASSERT_TRUE(bob.logIn(port()));
  }
  // Runs after tests that never started the other device too, so stop() is also called on a client
  // without a connection. It goes before the base fixture's teardown.
  void TearDown() override {
    aliceOther.stop();
    KWChatRelayFixture::TearDown();
  }

  // The handle from the hub is dropped on return, so the reference is good only while the hub
  // itself keeps the manager.
  static KWDiscussionManager& discussions(testing::KWChatTestClient& c) {
    return *c.hub->manager<KWDiscussionManager>();
  }
  // Reads the main context inside performAndWait and copies values out, so no store object leaves
  // the context. A fresh map is returned by each call: indexing it with an id the store lacks
  // gives an empty Stored, which lets a poll such as stored(bob)[id].name run before the row
  // exists.
  static std::map<uint64_t, Stored> stored(testing::KWChatTestClient& c) {
    std::map<uint64_t, Stored> out;
    auto& main = *c.store().mainContext();
    main.performAndWait([&] {
      for (auto& d : MoxDiscussion::allDiscussionContext(main)) {
        auto ids = MoxDiscussion::memberIDArrForDiscussion(d.discussionID(), main);
        out[d.discussionID()] = {d.nameValue(), {ids.begin(), ids.end()}, d.ownerIDContext(main)};
      }
    });
    return out;
  }
  // The chat is looked up by id and type together, so a chat of another type with the same number
  // does not count.
  static bool hasChat(testing::KWChatTestClient& c, uint64_t id) {
    bool found = false;
    auto& main = *c.store().mainContext();
    main.performAndWait([&] { found = bool(MoxChat::fetchChat({id, MoxChat::kTypeDiscussion}, main)); });
    return found;
  }
  // Writes through the private context and saves it, while hasChat reads through the main one.
  // Tests need this before a deletion, or there would be no chat whose removal could be seen.
  static void storeChat(testing::KWChatTestClient& c, uint64_t id) {
    auto& priv = *c.store().privateContext();
    priv.performAndWait([&] {
      (void)MoxChat::getOrCreateChat({id, MoxChat::kTypeDiscussion}, priv);
      ASSERT_TRUE(c.store().savePrivateContext().ok());
    });
  }
  template <class T>
  static auto wait(const rx::Signal<T>& signal) {
    // Values and error come back side by side, so a test can tell a signal that ended without a
    // value from one that failed.
    return rx::testing::wait(signal, 20s);
  }
  // Counts over the messenger's log of received commands, which the tests do not reset. A check in
  // the middle of a test therefore takes a base count first and compares the difference.
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  // Returns 0 when the request gave no value, so 0 marks failure. An invitationError beside the id
  // is not looked at here; the test of long lists reads it itself.
  uint64_t create(const std::string& name, IDs members) {
    auto made = wait(discussions(alice).createDiscussionWithName(name, std::move(members)));
    EXPECT_FALSE(made.error) << made.error->describe();
    return made.values.empty() ? 0 : made.values[0].discussionID;
  }
  // A request of Alice's other device; the server replays it to this one.
  void fromOtherDevice(uint32_t command, std::shared_ptr<MoxProtobufObject> body) {
    // The device is started at the first request and reused for later ones. A failed ASSERT leaves
    // only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    if (!aliceOther.client) {
      aliceOther.start(false);
      ASSERT_TRUE(aliceOther.logIn(port()));
    }
    // Waits for the server's answer to the other device only. The replay to Alice's first device
    // travels separately, so callers still have to poll her store.
    auto handle = aliceOther.client->sendPacketWithCommand(command, std::move(body));
    auto reply = rx::testing::wait(aliceOther.router->didReceiveTCPPacketWithRequest(handle), 10s);
    ASSERT_FALSE(reply.error) << reply.error->describe();
  }
  // Builds a replay by hand, which allows bodies that a real request would not produce, such as
  // empty or unreadable ones.
  void pushSync(uint32_t command, const std::vector<uint8_t>& request, const std::vector<uint8_t>& reply) {
    auto header = std::make_shared<MoxDataClientPacketHeader>();
    header->setCommand(command);
    header->setAnId(9);
    // A copy, not the same object: the reply header keeps the request's command and id, and
    // setting the result on it leaves the request header untouched.
    auto replyHeader = std::make_shared<MoxDataClientPacketHeader>(*header);
    replyHeader->setResult(0);
    MoxDataRequestSyncRequest sync;
    sync.setRequestHeader(header);
    sync.setRequestBody(request);
    sync.setReplyHeader(replyHeader);
    sync.setReplyBody(reply);
    messenger().pushToUser(kAlice, 496, stringOf(sync.convertToData()));
  }
  void pushNotify(const MoxDataDiscussionInfoNotifyRequest& notify) {
    messenger().pushToUser(kAlice, 375, stringOf(notify.convertToData()));
  }

  // Its client stays null until fromOtherDevice first starts it.
  testing::KWChatTestClient aliceOther;
};

TEST_F(KWDiscussionManagerRelayTest, CreateRenameMembersAndLeaveReachEveryMember) {
  const uint64_t id = create("Trip", {kBob, kCarl});
  ASSERT_NE(id, 0u);
  // The creator is added to the invitees and becomes the owner: Bob and Carl are passed in, three
  // members are expected.
  const Stored all{"Trip", {kAlice, kBob, kCarl}, kAlice};
  EXPECT_EQ(stored(alice)[id], all);
  EXPECT_EQ(received(372), 0u);  // all fit into the create
  ASSERT_TRUE(runUntil([&] { return stored(bob).count(id) && stored(bob)[id] == all; }));

  // One view model per discussion, renamed in place by the store's report.
  auto vm = discussions(alice).discussionVMWithDiscussionID(id);
  ASSERT_TRUE(vm);
  // Compares the pointers, not the contents: the lookup by id and the list must hand out the same
  // object, or a rename would show in one place and not in the other.
  EXPECT_EQ(vm, discussions(alice).currentUserDiscussionVMArr().at(0));
  ASSERT_FALSE(wait(discussions(alice).updateDiscussionName("Trek", id)).error);
  ASSERT_TRUE(runUntil([&] { return vm->name() == "Trek"; }));
  ASSERT_TRUE(runUntil([&] { return stored(bob)[id].name == "Trek"; }));

  std::vector<IDs> membershipChanges;
  rx::Lifetime lifetime;
  discussions(alice).didUpdateDiscussionMembership().subscribe(
      lifetime, [&](const IDs& ids) { membershipChanges.push_back(ids); });
  ASSERT_FALSE(wait(discussions(alice).kickMembers({kCarl}, id)).error);
  EXPECT_EQ(stored(alice)[id].members, (std::set<uint64_t>{kAlice, kBob}));
  // One report holding one id: the kick is announced once, and already by the time its signal has
  // ended.
  EXPECT_EQ(membershipChanges, std::vector<IDs>{{id}});
  ASSERT_FALSE(wait(discussions(alice).addMembers({kCarl}, id)).error);
  // This comparison depends on order. Carl was kicked and invited again, so the server lists him
  // last.
  EXPECT_EQ(directory.discussion(id)->memberUids, (IDs{kAlice, kBob, kCarl}));

  // Bob leaves: his store drops it, Alice's follows the notify.
  std::vector<IDs> bobDeleted;
  discussions(bob).didDeleteDiscussion().subscribe(lifetime,
                                                   [&](const IDs& ids) { bobDeleted.push_back(ids); });
  ASSERT_FALSE(wait(discussions(bob).leaveDiscussion(id)).error);
  EXPECT_FALSE(stored(bob).count(id));
  EXPECT_EQ(bobDeleted, std::vector<IDs>{{id}});
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].members == std::set<uint64_t>{kAlice, kCarl}; }));
  EXPECT_EQ(directory.discussion(id)->memberUids, (IDs{kAlice, kCarl}));
}

TEST_F(KWDiscussionManagerRelayTest, RefusalsFailTheRequestAndLeaveTheStoreAsItWas) {
  // Bob is left out of the first discussion and is a plain member of the second, so the cases
  // below can refuse him once for not belonging and once for not being the owner.
  const uint64_t id = create("Ours", {kCarl});
  const uint64_t withBob = create("Both", {kBob, kCarl});
  const auto before = stored(alice);
  // Holds a function rather than a signal, so each request is made in its own turn of the loop.
  struct Case {
    const char* what;
    std::function<rx::Signal<rx::Unit>()> run;
    uint32_t code;
  };
  // The server answers 123 for a discussion that does not exist and 6 for a user who lacks the
  // right.
  const std::vector<Case> cases{
      {"rename of no discussion", [&] { return discussions(alice).updateDiscussionName("X", 999); }, 123},
      {"leave of no discussion", [&] { return discussions(alice).leaveDiscussion(999); }, 123},
      {"rename by a non-member", [&] { return discussions(bob).updateDiscussionName("X", id); }, 6},
      {"invite by a non-member", [&] { return discussions(bob).addMembers({kBob}, id); }, 6},
      {"kick by a member not the owner", [&] { return discussions(bob).kickMembers({kCarl}, withBob); }, 6},
  };
  for (const auto& c : cases) {
    auto r = wait(c.run());
    ASSERT_TRUE(r.error) << c.what;
    EXPECT_TRUE(isTCPErrorOfErrorCode(*r.error, c.code)) << c.what << ": " << r.error->describe();
  }
  // An invitee who blacklisted Alice; a discussion beyond the member limit.
  auto carl = directory.account(kCarl);
  carl.blacklist = {kAlice};
  directory.setAccount(kCarl, carl);
  // Carl has to be out of the discussion first, so that asking him back is a real invitation,
  // which his blacklist then stops with 120.
  ASSERT_FALSE(wait(discussions(alice).kickMembers({kCarl}, id)).error);
  auto blocked = wait(discussions(alice).addMembers({kCarl}, id));
  ASSERT_TRUE(blocked.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*blocked.error, 120));
  // With Alice as creator the new discussion would have three members, Alice, Bob and 900, one
  // more than the limit of 2.
  directory.setDiscussionMemberLimit(2);
  auto tooMany = wait(discussions(alice).createDiscussionWithName("Big", {kBob, 900}));
  ASSERT_TRUE(tooMany.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*tooMany.error, 10));

  // Of the requests after the snapshot only the kick of Carl succeeded, so that is the single
  // difference expected. A trace of the refused renames or of "Big" would break the comparison.
  auto after = before;
  after[id].members = {kAlice};
  EXPECT_EQ(stored(alice), after);
}

TEST_F(KWDiscussionManagerRelayTest, LongListsGoInPiecesAndAFailedInvitationIsReportedWithTheID) {
  IDs many(120);
  // The ids run from 5000 to 5119, clear of the three named users.
  for (size_t i = 0; i < many.size(); ++i) many[i] = 5000 + i;
  const uint64_t id = create("Crowd", many);
  EXPECT_EQ(received(368), 1u);
  EXPECT_EQ(received(372), 2u);  // 50 and 20 after the 50 of the create
  // The 120 invited and Alice herself.
  EXPECT_EQ(stored(alice)[id].members.size(), 121u);

  // The invitation of the rest fails: the discussion stays, with the first
  // piece, and the caller learns of the failure beside the id.
  messenger().setErrorResult(372, 6);
  // Of 60 ids the create carries 50 and the invitation the other 10. The invitation fails, which
  // leaves 50 and Alice, 51 members. The signal itself does not fail, since the discussion exists.
  auto partial =
      wait(discussions(alice).createDiscussionWithName("Half", IDs(many.begin(), many.begin() + 60)));
  ASSERT_FALSE(partial.error);
  ASSERT_EQ(partial.values.size(), 1u);
  ASSERT_TRUE(partial.values[0].invitationError);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*partial.values[0].invitationError, 6));
  EXPECT_EQ(stored(alice)[partial.values[0].discussionID].members.size(), 51u);
  messenger().setErrorResult(372, std::nullopt);

  const size_t kicks = received(374);
  // Kicks are cut at 50 too: 51 ids make two requests, of 50 and 1, and 121 members become 70.
  ASSERT_FALSE(wait(discussions(alice).kickMembers(IDs(many.begin(), many.begin() + 51), id)).error);
  EXPECT_EQ(received(374), kicks + 2);
  EXPECT_EQ(stored(alice)[id].members.size(), 70u);
  // No ids: nothing is sent; an add gives one value, a kick none.
  EXPECT_EQ(wait(discussions(alice).addMembers({}, id)).values.size(), 1u);
  auto noKick = wait(discussions(alice).kickMembers({}, id));
  EXPECT_TRUE(noKick.values.empty());
  EXPECT_FALSE(noKick.error);
  EXPECT_EQ(received(374), kicks + 2);
}

TEST_F(KWDiscussionManagerRelayTest, TheOtherDevicesRequestsAndOtherMembersNotifiesReachTheStore) {
  std::vector<IDs> deleted;
  // Declared after the vector its callback writes to, and so destroyed before it.
  rx::Lifetime lifetime;
  discussions(alice).didDeleteDiscussion().subscribe(lifetime,
                                                     [&](const IDs& ids) { deleted.push_back(ids); });

  auto create = std::make_shared<MoxDataDiscussionCreateRequest>();
  create->setName("Elsewhere");
  create->setUids({kBob});
  ASSERT_NO_FATAL_FAILURE(fromOtherDevice(368, create));
  ASSERT_TRUE(runUntil([&] { return stored(alice).size() == 1; }));
  // The server chose the id, so it is read back from the store, where this is the only discussion.
  const uint64_t id = stored(alice).begin()->first;
  EXPECT_EQ(stored(alice)[id], (Stored{"Elsewhere", {kAlice, kBob}, kAlice}));

  auto rename = std::make_shared<MoxDataDiscussionInfoModifyRequest>();
  auto info = std::make_shared<MoxDataDiscussionInfo>();
  info->setDiscussionId(id);
  info->setName("Renamed");
  rename->setDiscussion(info);
  ASSERT_NO_FATAL_FAILURE(fromOtherDevice(370, rename));
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].name == "Renamed"; }));

  auto invite = std::make_shared<MoxDataDiscussionInviteRequest>();
  invite->setDiscussionId(id);
  invite->setInviteeUids({kCarl});
  ASSERT_NO_FATAL_FAILURE(fromOtherDevice(372, invite));
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].members.count(kCarl) == 1; }));

  // Bob, a member, leaves: Alice hears it by notify.
  ASSERT_FALSE(wait(discussions(bob).leaveDiscussion(id)).error);
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].members == std::set<uint64_t>{kAlice, kCarl}; }));

  auto kick = std::make_shared<MoxDataDiscussionKickRequest>();
  kick->setDiscussionId(id);
  kick->setKickUids({kCarl});
  ASSERT_NO_FATAL_FAILURE(fromOtherDevice(374, kick));
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].members == std::set<uint64_t>{kAlice}; }));

  // The other device leaves: the discussion goes with its chat.
  storeChat(alice, id);
  auto leave = std::make_shared<MoxDataDiscussionLeaveRequest>();
  leave->setDiscussionId(id);
  ASSERT_NO_FATAL_FAILURE(fromOtherDevice(373, leave));
  // The store empties before the chat and the deletion signal follow.
  ASSERT_TRUE(runUntil([&] { return stored(alice).empty() && !deleted.empty(); }));
  EXPECT_FALSE(hasChat(alice, id));
  // Exactly one deletion is announced over the whole sequence: the kick and Bob's leaving are
  // membership changes and must not show up here.
  EXPECT_EQ(deleted, std::vector<IDs>{{id}});

  // A disbanded discussion goes for every member.
  const uint64_t shared = this->create("Short-lived", {kBob});
  // Bob's store is empty after he left the first discussion. Without waiting for the new one to
  // arrive, the check for emptiness below could pass before the disbanding reached him.
  ASSERT_TRUE(runUntil([&] { return stored(bob).count(shared) == 1; }));
  directory.disbandDiscussion(shared);
  ASSERT_TRUE(runUntil([&] { return stored(alice).empty() && stored(bob).empty(); }));
}

TEST_F(KWDiscussionManagerRelayTest, OddNotifiesAndReplaysChangeOnlyWhatTheyName) {
  const uint64_t id = create("Kept", {kBob});
  const auto before = stored(alice);

  // A disband flag carried as false is a plain notify; an info without an
  // owner keeps the stored one.
  MoxDataDiscussionInfoNotifyRequest plain;
  plain.setDiscussionId(id);
  plain.setIsDisband(false);
  plain.setMemberListVersion(7);
  auto info = std::make_shared<MoxDataDiscussionInfo>();
  info->setDiscussionId(id);
  info->setName("Still here");
  plain.setDiscussion(info);
  pushNotify(plain);
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].name == "Still here"; }));
  // Read only after the new name has appeared, so the notify has been applied and an owner or
  // member lost to it would show.
  EXPECT_EQ(stored(alice)[id].owner, kAlice);
  EXPECT_EQ(stored(alice)[id].members, before.at(id).members);

  // Without a discussion id: dropped, nothing made for discussion 0.
  MoxDataDiscussionInfoNotifyRequest nameless;
  nameless.setTheNewUids({kCarl});
  pushNotify(nameless);
  // Replays of lookups, and an unreadable replay, change nothing.
  pushSync(369, {}, {});
  pushSync(371, {}, {});
  pushSync(372, {0xff, 0xff, 0xff}, {});
  // A notify adding a member already there and removing another.
  MoxDataDiscussionInfoNotifyRequest members;
  members.setDiscussionId(id);
  // Bob stands in both lists and ends up outside: the removal wins over the addition.
  members.setTheNewUids({kBob, kCarl});
  members.setDeletedUids({kBob});
  pushNotify(members);
  ASSERT_TRUE(runUntil([&] { return stored(alice)[id].members == std::set<uint64_t>{kAlice, kCarl}; }));
  // The dropped and unreadable pushes above give nothing to wait for. The members notify sent
  // after them does, and once it has taken effect the store must still hold one discussion.
  EXPECT_EQ(stored(alice).size(), 1u);

  // A notify naming Alice among the removed ends it for her.
  MoxDataDiscussionInfoNotifyRequest out;
  out.setDiscussionId(id);
  out.setDeletedUids({kAlice});
  pushNotify(out);
  ASSERT_TRUE(runUntil([&] { return stored(alice).empty(); }));
}

TEST_F(KWDiscussionManagerRelayTest, TheLoginCheckBringsTheStoreInLineWithTheServer) {
  // The server knows 801 (Alice and Carl); the store holds 555, gone from
  // the server, with its chat.
  auto account = directory.account(kAlice);
  // Put into the directory after Alice has logged in, so her store learns of it only through the
  // check below.
  account.discussions = {{.id = 801,
                          .infoVersion = 2,
                          .listVersion = 3,
                          .name = "Club",
                          .ownerUid = kCarl,
                          .memberUids = {kAlice, kCarl}}};
  directory.setAccount(kAlice, account);
  auto& priv = *alice.store().privateContext();
  priv.performAndWait([&] {
    auto gone = MoxDiscussion::getOrCreateDiscussion(555, priv);
    gone.addMemberArr({kAlice, kBob}, priv);
    ASSERT_TRUE(alice.store().savePrivateContext().ok());
  });
  storeChat(alice, 555);

  // Makes the version list the login would carry, with the same 2 and 3 as the server's entry. It
  // names 801 only, which is what marks 555 as gone.
  auto versions = [] {
    auto v = std::make_shared<MoxDataUserListVersion>();
    v->setAnId(801);
    v->setInfoVersion(2);
    v->setListVersion(3);
    return std::vector<std::shared_ptr<MoxDataUserListVersion>>{v};
  };
  std::vector<IDs> deleted;
  rx::Lifetime lifetime;
  discussions(alice).didDeleteDiscussion().subscribe(lifetime,
                                                     [&](const IDs& ids) { deleted.push_back(ids); });
  auto check = wait(discussions(alice).checkAndUpdateDiscussions(versions()));
  ASSERT_FALSE(check.error) << check.error->describe();
  ASSERT_EQ(check.values.size(), 1u);
  // The check hands out a signal as its value. The outer one only delivers it; the store is
  // compared after the inner one has ended as well.
  ASSERT_FALSE(wait(check.values[0]).error);
  EXPECT_EQ(stored(alice), (std::map<uint64_t, Stored>{{801, {"Club", {kAlice, kCarl}, kCarl}}}));
  EXPECT_FALSE(hasChat(alice, 555));
  EXPECT_EQ(deleted, std::vector<IDs>{{555}});

  // Equal versions ask nothing.
  const size_t asked = received(369) + received(371);
  auto again = wait(discussions(alice).checkAndUpdateDiscussions(versions()));
  ASSERT_EQ(again.values.size(), 1u);
  ASSERT_FALSE(wait(again.values[0]).error);
  EXPECT_EQ(received(369) + received(371), asked);

  // Fetching one: id 0 is refused before anything is sent; a stored one is
  // fetched again and handed out as the shared view model.
  auto none = wait(discussions(alice).updatedDiscussion(0));
  ASSERT_TRUE(none.error);
  // The manager makes this error itself, under its own domain; it is not a result code from the
  // server.
  EXPECT_EQ(none.error->code(), 2457);
  EXPECT_EQ(none.error->domain(), "KWDiscussionManager nil param error");
  auto fetched = wait(discussions(alice).updatedDiscussionVM(801));
  ASSERT_FALSE(fetched.error);
  ASSERT_EQ(fetched.values.size(), 1u);
  EXPECT_EQ(fetched.values[0], discussions(alice).discussionVMWithDiscussionID(801));
  EXPECT_EQ(fetched.values[0]->name(), "Club");
}

TEST_F(KWDiscussionManagerRelayTest, ViewModelsAreSharedSortedSearchedAndDropped) {
  auto& priv = *alice.store().privateContext();
  priv.performAndWait([&] {
    // The names tell the sort rules apart: a case-sensitive sort would put "Beta" first, and so
    // would a sort by id, as 22 is the lowest. Only a sort by name that ignores case gives alpha,
    // Beta, gamma.
    for (auto [id, name] :
         std::vector<std::pair<uint64_t, std::string>>{{3121, "gamma"}, {22, "Beta"}, {33, "alpha"}}) {
      auto d = MoxDiscussion::getOrCreateDiscussion(id, priv);
      d.setNameValue(name);
      if (id != 33) d.addMemberArr({kAlice}, priv);  // alpha lacks Alice's row
    }
    ASSERT_TRUE(alice.store().savePrivateContext().ok());
  });
  auto& manager = discussions(alice);
  auto sorted = manager.currentUserDiscussionVMArr();
  // Alpha is listed here although it lacks Alice's row; only the search below asks for that row.
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->name(), "alpha");
  EXPECT_EQ(sorted[1]->name(), "Beta");
  EXPECT_EQ(sorted[2]->name(), "gamma");
  EXPECT_EQ(sorted[1], manager.discussionVMWithDiscussionID(22));

  // The id's digits find a discussion whose name lacks them; one without
  // Alice's row is not hers to find.
  auto found = manager.discussionVMArrForCurrentUserWithSearchString("12");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->discussionID(), 3121u);
  EXPECT_TRUE(manager.discussionVMArrForCurrentUserWithSearchString("alp").empty());
  // An id the store lacks is left out of the result rather than filled with a null entry.
  EXPECT_EQ(manager.discussionVMArrWithDiscussionIDArr({22, 999}).size(), 1u);

  // The store's reports refill a cached view model in place; a report of
  // inserted discussions refreshes nothing.
  auto beta = manager.discussionVMWithDiscussionID(22);
  priv.performAndWait([&] {
    MoxDiscussion::fetchDiscussion(22, priv).setNameValue("Bravo");
    ASSERT_TRUE(alice.store().savePrivateContext().ok());
  });
  ASSERT_TRUE(runUntil([&] { return beta->name() == "Bravo"; }));
  auto& main = *alice.store().mainContext();
  platform::store::ObjectPtr alpha;
  main.performAndWait([&] { alpha = MoxDiscussion::fetchDiscussion(33, main).object(); });
  // The report deliberately pairs id 22 with the row of 33, so a refill becomes visible as a wrong
  // name. Reported as inserted, it leaves "Bravo"; reported as updated, the same pair turns the
  // cached view model's name into "alpha".
  manager.processDiscussionChanges({{KWStoreChangeKind::Inserted, {{22, alpha}}}});
  EXPECT_EQ(beta->name(), "Bravo");
  manager.processDiscussionChanges({{KWStoreChangeKind::Updated, {{22, alpha}}}});
  EXPECT_EQ(beta->name(), "alpha");

  // Removed: the view model leaves the cache and a lookup finds nothing.
  ASSERT_FALSE(wait(manager.deleteDiscussionAndAssociate(22)).error);
  EXPECT_FALSE(manager.discussionVMWithDiscussionID(22));
}

}  // namespace
}  // namespace discussion_manager_relay_test
}  // namespace tolvan
