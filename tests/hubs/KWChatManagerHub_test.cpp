// The chat manager against scripted devserver handlers and the manual clock:
// message list chunks, sending with its confirmation and time-out, the echo
// of pending messages, syncs from this and other devices, the digest's keep
// and replace rules, sessions and flags, read marks, the sequence counter,
// drafts, and failing what a killed run left sending.
#include <algorithm>
#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/KWChatManager.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageInfoCodec.h"
#include "chat/KWMessageVM.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "fixtures/KWChatTestSupport.h"
#include "hub/KWSession.h"
#include "net/MoxTCPClientChat.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/Bytes.h"
#include "platform/store/FetchRequest.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageListGetReply.h"
#include "protocol/MoxDataMessageListGetRequest.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageReadRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataMessageSessionFlagUpdateReply.h"
#include "protocol/MoxDataMessageSessionInfo.h"
#include "protocol/MoxDataMessageSessionListGetReply.h"
#include "protocol/MoxDataMessageSessionNotifyRequest.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "protocol/MoxDataRequestInfo.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "store/KWUserManager.h"
#include "store/MoxChat.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxFailingSaves.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace chat_manager_hub_test {
namespace {

using namespace std::chrono_literals;
using testing::KWChatTestClient;
using Messenger = devserver::Messenger;

constexpr uint64_t kMe = 501;
constexpr uint64_t kPeer = 502;
// A buddy chat is keyed by the other user's uid, so what the peer sends and what this client sends
// him both carry session id 502.
const KWChatObjectID kPeerChat(kPeer, MoxChat::kTypeBuddy);

// Gives the serialized object as a string, the form in which the devserver's replies, notifies and
// syncs take their bodies.
std::string wire(const MoxProtobufObject& object) {
  return platform::toString(object.convertToData());
}

// Builds a message of message type 1 in a buddy chat; tests that need another session or message
// type overwrite the fields afterwards. A zero sender or unique id leaves the field unset rather
// than set to 0, so the client sees it as absent.
std::shared_ptr<MoxDataMessageInfo> textInfo(uint64_t chat, uint64_t id, uint64_t from,
                                             const std::string& body, uint32_t createTime,
                                             uint64_t uniqueID = 0) {
  auto info = std::make_shared<MoxDataMessageInfo>();
  info->setSessionId(chat);
  info->setSessionType(MoxChat::kTypeBuddy);
  info->setMessageId(id);
  if (from) info->setFromUid(from);
  info->setMessageType(1);
  info->setMessage(platform::toBytes(body));
  info->setCreateTime(createTime);
  if (uniqueID) info->setUniqueId(uniqueID);
  return info;
}

// Serves as both the request and the reply header of a sync, with result 0, so the synced command
// counts as having succeeded.
std::shared_ptr<MoxDataClientPacketHeader> header(uint32_t command) {
  auto h = std::make_shared<MoxDataClientPacketHeader>();
  h->setCommand(command);
  h->setResult(0);
  return h;
}

// Runs one real client against the devserver and records what its chat manager announces. The
// lists hold one entry per emission, except the deleted ids, which are flattened. Tests compare
// these lists with the store and with the commands the server received, so a change has to show up
// in all three places.
class KWChatManagerHubTest : public devserver::testing::NetTest {
 protected:
  // The account has to exist before the log-in, and the subscriptions come after it, so the lists
  // start empty and hold only what the test itself causes.
  void SetUp() override {
    NetTest::SetUp();
    messenger().addAccount("alice", "secret", kMe);
    me.start();
    ASSERT_TRUE(me.logIn(port()));
    manager().didReceiveNewMessages().subscribe(
        lifetime, [this](const KWChatManager::MessageVMList& vms) { newMessages.push_back(vms); });
    manager().didUpdateMessages().subscribe(
        lifetime, [this](const KWMessageUpdateInfo& info) { updates.push_back(info); });
    manager().didDeleteMessages().subscribe(lifetime, [this](const std::vector<KWMessageObjectID>& ids) {
      deleted.insert(deleted.end(), ids.begin(), ids.end());
    });
    manager().didUpdateChatFlag().subscribe(
        lifetime, [this](const std::vector<KWChatObjectID>& ids) { flagged.push_back(ids); });
  }
  void TearDown() override {
    // The subscriptions end first because their callbacks write into this fixture. The loop is
    // then drained while the server still exists, so work left over from the client does not run
    // into the next test.
    lifetime.end();
    me.stop();
    runUntilIdle();
    NetTest::TearDown();
  }
  Messenger& messenger() { return server().messenger(); }
  uint16_t port() { return static_cast<uint16_t>(server().port("messengerTCP")); }
  KWChatManager& manager() { return me.chat(); }

  // Runs the main run loop until the condition holds, for at most 10 s, and returns false if it
  // never does. Replies and store changes are handled on that loop, so a plain check right after a
  // call would see the old state.
  bool waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, 10s);
  }
  // Waits for a signal in the same way and returns its values together with its error. Callers
  // check the error first, since the values may then be empty.
  template <class T>
  rx::testing::Recording<T> run(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, 10s);
  }

  // Replies to sends with ids from 9000 up and the create time 1000 + id.
  void answerSends() {
    messenger().setHandler(kCmdMessageSend,
                           [this](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
                             MoxDataMessageSendRequest request;
                             request.parseFromData(platform::toBytes(r.body));
                             MoxDataMessageSendReply reply;
                             // The first send gets id 9000 and create time 10000, the next one
                             // 9001 and 10001. The counter is atomic because it is taken before
                             // the lock.
                             const uint64_t id = nextServerID++;
                             reply.setMessageId(id);
                             reply.setCreateTime(static_cast<uint32_t>(1000 + id));
                             std::lock_guard lock(mutex);
                             sent.push_back(request.uniqueId().value_or(0));
                             return Messenger::Reply{0, wire(reply)};
                           });
  }
  // Answers message list requests with one message (from the peer) per range.
  void answerMessageLists() {
    messenger().setHandler(
        kCmdMessageListGet, [this](const Messenger::Request& r) -> std::optional<Messenger::Reply> {
          MoxDataMessageListGetRequest request;
          request.parseFromData(platform::toBytes(r.body));
          MoxDataMessageListGetReply reply;
          std::vector<std::shared_ptr<MoxDataMessageInfo>> infos;
          for (const auto& range : request.ranges()) {
            // Only the first id of a range is answered, whatever its end: a range of 41 to 49
            // yields message 41 alone. The sender is the session id, which is right for a buddy
            // chat, and the create time equals the message id.
            const uint64_t id = range->startMessageId().value_or(0);
            infos.push_back(textInfo(range->sessionId().value_or(0), id, range->sessionId().value_or(0),
                                     "m" + std::to_string(id), static_cast<uint32_t>(id)));
          }
          reply.setMessages(infos);
          std::lock_guard lock(mutex);
          // One entry per request, holding its number of ranges: the length of this list is the
          // number of requests, and its values show how they were cut.
          rangeCounts.push_back(request.ranges().size());
          return Messenger::Reply{0, wire(reply)};
        });
  }

  // Reads every message of every chat. The fetch has no sort order, so callers that depend on the
  // order sort the result first. A failed fetch gives an empty list, just like an empty store.
  std::vector<MoxMessage> storedMessages() {
    auto& main = *me.store().mainContext();
    std::vector<MoxMessage> out;
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (all.ok())
        for (auto& o : *all) out.emplace_back(o);
    });
    return out;
  }
  // Fetches the chat anew on each call, which is why the waits call it inside their condition
  // instead of holding one object. The result tests false when the store has no such chat.
  MoxChat storedChat(const KWChatObjectID& id) {
    auto& main = *me.store().mainContext();
    MoxChat chat;
    main.performAndWait([&] { chat = MoxChat::fetchChat(id, main); });
    return chat;
  }
  void push(const std::vector<std::shared_ptr<MoxDataMessageInfo>>& infos) {
    MoxDataMessageNotifyRequest notify;
    notify.setMessages(infos);
    messenger().pushNotify(kCmdMessageNotify, wire(notify));
  }
  // A sync replays a command another connection of the user made. A null request or reply leaves
  // that body unset: a read mark is carried by the request alone, a flag change by the reply
  // alone, a send needs both.
  void pushSync(uint32_t command, const MoxProtobufObject* request, const MoxProtobufObject* reply) {
    MoxDataRequestSyncRequest sync;
    sync.setRequestHeader(header(command));
    sync.setReplyHeader(header(command));
    if (request) sync.setRequestBody(request->convertToData());
    if (reply) sync.setReplyBody(reply->convertToData());
    messenger().pushSync(wire(sync));
  }
  // Counts since the server started, not since the last check, so a test compares with an earlier
  // count or expects the running total.
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  // Stores a message of the peer through a notify.
  bool isStored(uint64_t id) {
    auto stored = storedMessages();
    return std::any_of(stored.begin(), stored.end(),
                       [id](MoxMessage& m) { return m.messageIDValue() == int64_t(id); });
  }
  // Waits for that message (messages the pushed one jumped over may be
  // fetched beside it).
  void receive(uint64_t id, uint32_t createTime) {
    push({textInfo(kPeer, id, kPeer, "m" + std::to_string(id), createTime)});
    // A failed assertion here leaves only this helper; the test goes on and fails again at its
    // next check.
    ASSERT_TRUE(waitFor([&] { return isStored(id); }));
  }

  KWChatTestClient me{kMe, "alice", "secret"};
  rx::Lifetime lifetime;
  std::vector<KWChatManager::MessageVMList> newMessages;
  std::vector<KWMessageUpdateInfo> updates;
  std::vector<KWMessageObjectID> deleted;
  std::vector<std::vector<KWChatObjectID>> flagged;
  // The handlers take this lock when they append to the lists below.
  std::mutex mutex;
  std::vector<uint64_t> sent;
  std::vector<size_t> rangeCounts;
  std::atomic<uint64_t> nextServerID{9000};
};

TEST_F(KWChatManagerHubTest, MessageListGoesInChunksOfTheListLimitSentTogether) {
  answerMessageLists();
  KWChatManager::RangeList ranges;
  // With a list limit of 50, 120 single-message ranges become requests of 50, 50 and 20.
  for (uint64_t id = 1; id <= 120; ++id) {
    auto range = std::make_shared<MoxDataMessageRange>();
    range->setSessionType(MoxChat::kTypeBuddy);
    range->setSessionId(kPeer);
    range->setStartMessageId(id);
    range->setEndMessageId(id);
    ranges.push_back(range);
  }
  auto result = run(manager().requestMessageList(ranges));
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.values.size(), 1u);
  EXPECT_EQ(result.values[0].size(), 120u);
  // The chunks go out together, so the server may record them in any order; sorting a copy makes
  // the comparison independent of it.
  auto counts = rangeCounts;
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<size_t>{20, 50, 50}));
  EXPECT_EQ(storedMessages().size(), 120u);
  // Fetched again: overwritten in place, no second copy.
  ASSERT_FALSE(run(manager().requestMessageList({ranges.front()})).error);
  EXPECT_EQ(storedMessages().size(), 120u);
  // The gap to newer messages is asked only when there is one.
  auto vm = [&](uint64_t id) {
    return std::make_shared<KWMessageVM>(KWMessageObjectID(kPeerChat, id, 0),
                                         std::vector<KWMessageElement>{});
  };
  rangeCounts.clear();
  // The gap is the ids strictly between the two messages. Between 10 and 11 there is none, and 12
  // to 11 runs backwards; both give one empty list without an error and without a request.
  auto none = run(manager().fetchFromServerAfterMessage(vm(10), vm(11)));
  ASSERT_EQ(none.values.size(), 1u);
  EXPECT_TRUE(none.values[0].empty());
  EXPECT_TRUE(run(manager().fetchFromServerAfterMessage(vm(12), vm(11))).values.at(0).empty());
  EXPECT_TRUE(rangeCounts.empty());
  // The gap is 201 to 202, asked as one range, of which the handler answers only 201.
  auto gap = run(manager().fetchFromServerAfterMessage(vm(200), vm(203)));
  ASSERT_EQ(gap.values.size(), 1u);
  ASSERT_EQ(gap.values[0].size(), 1u);
  EXPECT_EQ(gap.values[0][0]->messageID().messageID(), 201u);
  // Message 201 moved the chat's newest verified message up from 120: the
  // ids it jumped over follow at once, in ranges of 20.
  ASSERT_TRUE(waitFor([&] { return rangeCounts.size() == 2; }));
  // The 1 is the gap request itself. The 4 are the 80 ids from 121 to 200 in ranges of 20:
  // 121-140, 141-160, 161-180 and 181-200, all in one request.
  EXPECT_EQ(rangeCounts, (std::vector<size_t>{1, 4}));
  const nlohmann::json limitOfOne = {{"REQUEST_LIST_SIZE_LIMIT", 1}};
  // The shared messenger limits cut the list (a limit of 1: one range each).
  MoxConstantObj::sharedInstance(me.hub->managerFile()->rootPath())->updateWithDictionary(&limitOfOne);
  rangeCounts.clear();
  ASSERT_FALSE(run(manager().requestMessageList({ranges[0], ranges[1]})).error);
  // Two ranges under a limit of 1 make two requests; under the former limit they would have shared
  // one.
  EXPECT_EQ(rangeCounts.size(), 2u);
}

TEST_F(KWChatManagerHubTest, SendStoresSendingBeforeThePacketAndTheReplyConfirmsIt) {
  answerSends();
  // The server takes the packet but keeps its reply back, which holds the message in the state
  // between sending and confirmation.
  messenger().setHeld(kCmdMessageSend, true);
  manager().sendTextMessage("", kPeerChat);  // nothing
  manager().sendTextMessage("hello", kPeerChat);
  // A held reply proves the packet has arrived. Whatever the store holds now was therefore written
  // without any help from the reply.
  ASSERT_TRUE(waitFor([&] { return messenger().heldReplies() == 1; }));
  ASSERT_EQ(newMessages.size(), 1u);
  auto local = storedMessages();
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].statusValue(), MoxMessage::kStatusSending);
  // Until the server answers there is no message id; the sequence id alone identifies the message.
  // Its top four bits are 1 in ids made on this device.
  EXPECT_EQ(local[0].messageIDValue(), 0);
  EXPECT_EQ(static_cast<uint64_t>(local[0].seqIDValue()) >> 60, 1u);

  messenger().releaseHeld();
  ASSERT_TRUE(waitFor([&] { return updates.size() == 1; }));
  EXPECT_TRUE(updates[0].isMySendingMessage());
  ASSERT_EQ(updates[0].messageArr().size(), 1u);
  EXPECT_EQ(updates[0].messageArr()[0]->status(), 0);
  EXPECT_EQ(updates[0].messageArr()[0]->messageID().messageID(), 9000u);
  // The reply fills in the stored message instead of adding another: one message before and after,
  // with the same sequence id, now carrying server id 9000.
  auto confirmed = storedMessages();
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0].messageIDValue(), 9000);
  EXPECT_EQ(confirmed[0].statusValue(), MoxMessage::kStatusNormal);
  EXPECT_EQ(confirmed[0].seqIDValue(), local[0].seqIDValue());
  EXPECT_EQ(newMessages.size(), 1u);  // nothing new beyond the bubble itself
  // Sending also counts as having read the chat up to the sent message. The mark may be written
  // after the update is announced, hence the wait.
  ASSERT_TRUE(waitFor([&] {
    auto chat = storedChat(kPeerChat);
    return chat.lastReadMessage() && chat.lastReadMessage().messageIDValue() == 9000;
  }));
  EXPECT_EQ(storedChat(kPeerChat).latestVerifiedMessage().messageIDValue(), 9000);
}

TEST_F(KWChatManagerHubTest, SendTimeOutLeavesTheMessageFailedAndAResendDeliversItOnce) {
  answerSends();
  // Silent means no reply ever comes, unlike a held one that could still be released, so only the
  // time-out can end this send.
  messenger().setSilent(kCmdMessageSend, true);
  manager().sendTextMessage("lost", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return received(kCmdMessageSend) == 1; }));
  // The two steps bracket the time-out: after 19 s the message is still sending, after 21 s it has
  // failed. The clock is manual, so no real time passes.
  clock().advance(19s);
  runUntilIdle();
  EXPECT_EQ(storedMessages().at(0).statusValue(), MoxMessage::kStatusSending);
  clock().advance(2s);
  ASSERT_TRUE(waitFor([&] { return storedMessages().at(0).statusValue() == MoxMessage::kStatusFailed; }));
  // The bubble shown at once is the cached view model, updated in place.
  ASSERT_EQ(newMessages.size(), 1u);
  EXPECT_TRUE(waitFor([&] { return newMessages[0].at(0)->status() == MoxMessage::kStatusFailed; }));

  // A message without sendable content errs at once and sends nothing.
  auto none = run(manager().requestSendMessage(MoxMessage()));
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->code(), 1);

  messenger().setSilent(kCmdMessageSend, false);
  // Made before the resend, because the resend reports the failed message's id as deleted and the
  // test compares with that id.
  auto failed = manager().messageVMWithMoxMessage(storedMessages().at(0));
  manager().resendMessage(failed);
  ASSERT_TRUE(waitFor([&] { return updates.size() == 1; }));
  auto stored = storedMessages();
  // Still one message: the resend takes the place of the failed one. The store therefore never
  // shows the text twice, while a chat screen hears of both the deletion and the new bubble.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].statusValue(), MoxMessage::kStatusNormal);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0], failed->messageID());
  EXPECT_EQ(received(kCmdMessageSend), 2u);
  EXPECT_EQ(kwUnarchiveElements(stored[0].messageValue()).at(0).runs.at(0).text, "lost");
}

TEST_F(KWChatManagerHubTest, AMessageWhoseSaveFailsIsShownFailedAndNotSent) {
  answerSends();
  // Set only now, after the log-in has done its own saves; from here on no save of this store
  // succeeds.
  ASSERT_TRUE(testing::failEverySave(me.store().store()->path()));
  manager().sendTextMessage("kept", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return !newMessages.empty(); }));
  ASSERT_EQ(newMessages[0].size(), 1u);
  const auto& shown = newMessages[0][0];
  // The text must not vanish with the failed save: it is announced from memory, already failed, so
  // the user can see it was not sent. Sending it anyway would leave a message on the server with
  // no local copy to confirm.
  EXPECT_EQ(shown->status(), MoxMessage::kStatusFailed);
  EXPECT_EQ(shown->elements().at(0).runs.at(0).text, "kept");
  EXPECT_FALSE(shown->objectID());  // in no store
  runUntilIdle();
  EXPECT_TRUE(storedMessages().empty());
  EXPECT_EQ(received(kCmdMessageSend), 0u);
}

TEST_F(KWChatManagerHubTest, TheHubsChatManagerDrivesTheChatsRedDot) {
  // Uses the red-dot manager the hub itself made and replaces no hooks, so the wiring between the
  // two managers is what is tested.
  auto& dots = *me.hub->manager<KWRedDotManager>();
  const std::string dot = KWRedDotManager::chatRedDotID();
  EXPECT_FALSE(dots.isShowing(dot));
  // News counts from after the moment the dot was last seen.
  advance(std::chrono::seconds(1));
  receive(41, 41);
  ASSERT_TRUE(waitFor([&] { return dots.isShowing(dot); }));
  ASSERT_FALSE(run(manager().updateAllToLatest()).error);
  EXPECT_TRUE(waitFor([&] { return !dots.isShowing(dot); }));
}

TEST_F(KWChatManagerHubTest, AManagerHeldPastItsSessionDigestsNothingOfTheNext) {
  // This shared pointer keeps the old manager alive after the hub has dropped it, which is the
  // case under test.
  auto held = me.hub->manager<KWChatManager>();  // as a screen still showing the chat might hold it
  int heardByHeld = 0;
  held->didReceiveNewMessages().subscribe(lifetime,
                                          [&](const KWChatManager::MessageVMList&) { ++heardByHeld; });
  // The session ends and another one starts on this hub; its store is new.
  me.hub->setSession(std::make_shared<KWSessionUser>(kMe + 100));
  ASSERT_NE(me.hub->manager<KWChatManager>(), held);
  EXPECT_TRUE(held->hasSessionEnded());
  int heardByCurrent = 0;
  me.hub->manager<KWChatManager>()->didReceiveNewMessages().subscribe(
      lifetime, [&](const KWChatManager::MessageVMList&) { ++heardByCurrent; });
  push({textInfo(kPeer, 71, kPeer, "for the new session", 71)});
  ASSERT_TRUE(waitFor([&] { return heardByCurrent == 1 && storedMessages().size() == 1; }));
  // Gives the old manager every chance to react before the count of zero is checked; without it
  // the check could pass merely by being early.
  runUntilIdle();
  EXPECT_EQ(heardByHeld, 0);
  EXPECT_EQ(storedMessages().size(), 1u);
  // What it is still asked to do ends with the cancellation error, not in the new store.
  auto late = run(held->requestUpdateAllSessionInfo());
  ASSERT_TRUE(late.error);
  EXPECT_TRUE(late.error->isCancelled());
}

TEST_F(KWChatManagerHubTest, NotifyEchoOfAPendingMessageReplacesItAndAChangedBodyIsNew) {
  // Every send is refused, so both messages end up failed. They still have no server id, and that
  // is what lets a later notify match them.
  messenger().setErrorResult(kCmdMessageSend, 1);
  manager().sendTextMessage("echo", kPeerChat);
  manager().sendTextMessage("other", kPeerChat);
  ASSERT_TRUE(waitFor([&] {
    auto all = storedMessages();
    return all.size() == 2 && std::all_of(all.begin(), all.end(), [](const MoxMessage& m) {
             return m.statusValue() == MoxMessage::kStatusFailed;
           });
  }));
  auto local = storedMessages();
  // Sequence ids grow with each send, so sorting by them restores the sending order: "echo" first,
  // then "other".
  std::sort(local.begin(), local.end(), [](auto& a, auto& b) { return a.seqIDValue() < b.seqIDValue(); });
  // The wire form of the local message carries its unique id and body; with a server id and time
  // added, it is what the server would push back for it.
  auto echo = kwMessageInfo(local[0]);
  echo->setMessageId(700);
  echo->setCreateTime(1700);
  auto changed = kwMessageInfo(local[1]);
  changed->setMessageId(701);
  changed->setCreateTime(1701);
  auto body = *changed->message();
  // Flips one bit of the last byte. The unique id still matches the pending message but the body
  // does not, and the digest needs both to match before it replaces anything.
  body.back() ^= 1;
  changed->setMessage(body);
  const size_t newBefore = newMessages.size();
  push({echo, changed});
  ASSERT_TRUE(waitFor([&] { return newMessages.size() == newBefore + 1 && updates.size() == 1; }));
  // An echo that comes in a notify is announced as an update, yet not as the outcome of a send of
  // this device, which only a send reply or a send sync is.
  EXPECT_FALSE(updates[0].isMySendingMessage());
  ASSERT_EQ(updates[0].messageArr().size(), 1u);
  EXPECT_EQ(updates[0].messageArr()[0]->messageID().messageID(), 700u);
  ASSERT_EQ(newMessages.back().size(), 1u);
  EXPECT_EQ(newMessages.back()[0]->messageID().messageID(), 701u);
  auto stored = storedMessages();
  EXPECT_EQ(stored.size(), 3u);  // the echo replaced its local copy; the changed body is a second message
  // The one still failed is the local "other"; the failed "echo" has become message 700.
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](auto& m) { return m.statusValue() == 2; }), 1);

  // A notify whose messages all match pending ones announces nothing new.
  manager().sendTextMessage("again", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return storedMessages().size() == 4 && newMessages.size() == newBefore + 2; }));
  MoxMessage pending;
  // Looks at the text as well as the missing server id, because the failed "other" from above has
  // no server id either.
  for (auto& m : storedMessages())
    if (m.messageIDValue() == 0 && kwUnarchiveElements(m.messageValue()).at(0).runs.at(0).text == "again")
      pending = m;
  ASSERT_TRUE(waitFor([&] { return pending.statusValue() == 2 || storedMessages().size() == 4; }));
  auto info = kwMessageInfo(pending);
  info->setMessageId(702);
  push({info});
  ASSERT_TRUE(waitFor([&] { return updates.size() == 2; }));
  runUntilIdle();
  // The pushed copy of "again" took the place of the pending one, so neither the announcements nor
  // the stored messages grow.
  EXPECT_EQ(newMessages.size(), newBefore + 2);
  EXPECT_EQ(storedMessages().size(), 4u);
}

TEST_F(KWChatManagerHubTest, RemovingAPendingMessageMatchesItsSenderAsWellAsItsSequenceID) {
  // Holding the reply keeps the own message without a server id, so its removal has to go by the
  // sequence id.
  messenger().setHeld(kCmdMessageSend, true);
  manager().sendTextMessage("mine", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return messenger().heldReplies() == 1; }));
  auto mine = storedMessages().at(0);
  // A failed message of the peer's under the same sequence id, without a server id.
  auto& priv = *me.store().privateContext();
  // Writes straight into the store, past the chat manager: the same sequence id and no server id,
  // but the peer as sender. Removal by sequence id alone would take both messages.
  priv.performAndWait([&] {
    MoxMessage theirs(priv.insertNewObject(MoxMessage::kEntityName));
    theirs.setChatIDValue(int64_t(kPeer));
    theirs.setChatTypeValue(MoxChat::kTypeBuddy);
    theirs.setFromUserIDValue(int64_t(kPeer));
    theirs.setSeqIDValue(mine.seqIDValue());
    theirs.setStatusValue(MoxMessage::kStatusFailed);
    theirs.setCreateTimeValue(platform::WallTime(50s));
    ASSERT_TRUE(me.store().savePrivateContext().ok());
  });
  // Lets the main context take over what the private one saved; the reads below use the main
  // context.
  runUntilIdle();
  ASSERT_EQ(storedMessages().size(), 2u);
  manager().removeMessage(manager().messageVMWithMoxMessage(mine));
  ASSERT_TRUE(waitFor([&] { return deleted.size() == 1; }));
  auto left = storedMessages();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].fromUserIDValue(), int64_t(kPeer));
  manager().removeMessage(manager().messageVMWithMoxMessage(left[0]));
  ASSERT_TRUE(waitFor([&] { return deleted.size() == 2; }));
  EXPECT_TRUE(storedMessages().empty());
}

TEST_F(KWChatManagerHubTest, SendSyncsFromOtherDevicesAreNewAndFromThisDeviceConfirm) {
  // Sent from another device: stored, read mark moved, announced as new.
  MoxDataMessageSendRequest request;
  request.setSessionId(kPeer);
  request.setSessionType(MoxChat::kTypeBuddy);
  request.setMessageType(1);
  request.setMessage(platform::toBytes("from my phone"));
  // No stored message has this unique id, so the sync cannot be a confirmation and must come from
  // another device.
  request.setUniqueId(0x1000000000000123ULL);
  MoxDataMessageSendReply reply;
  reply.setMessageId(800);
  reply.setCreateTime(1800);
  // The content comes from the request half, the id 800 and the time from the reply half. The
  // request names no sender; the client fills in its own uid, as checked below.
  pushSync(kCmdMessageSend, &request, &reply);
  ASSERT_TRUE(waitFor([&] { return newMessages.size() == 1; }));
  EXPECT_EQ(newMessages[0].at(0)->messageID().messageID(), 800u);
  EXPECT_EQ(newMessages[0].at(0)->fromUserID(), kMe);
  ASSERT_TRUE(waitFor([&] {
    auto chat = storedChat(kPeerChat);
    return chat.lastReadMessage() && chat.lastReadMessage().messageIDValue() == 800;
  }));

  // Sent from this device and still pending: the sync confirms it.
  messenger().setHeld(kCmdMessageSend, true);
  // The handler stays set but its reply is held for the rest of the test, so the confirmation with
  // id 801 can only have come from the sync.
  answerSends();
  manager().sendTextMessage("mine", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return messenger().heldReplies() == 1; }));
  MoxMessage local;
  for (auto& m : storedMessages())
    if (m.messageIDValue() == 0) local = m;
  ASSERT_TRUE(local);
  auto info = kwMessageInfo(local);
  MoxDataMessageSendRequest mine;
  mine.setSessionId(kPeer);
  mine.setSessionType(MoxChat::kTypeBuddy);
  mine.setMessageType(1);
  // Body and unique id are copied from the pending message, since these tie the sync to it.
  mine.setMessage(info->message());
  mine.setUniqueId(info->uniqueId());
  MoxDataMessageSendReply mineReply;
  mineReply.setMessageId(801);
  mineReply.setCreateTime(1801);
  pushSync(kCmdMessageSend, &mine, &mineReply);
  ASSERT_TRUE(waitFor([&] { return updates.size() == 1; }));
  EXPECT_TRUE(updates[0].isMySendingMessage());
  EXPECT_EQ(newMessages.size(), 2u);  // the first sync and the bubble, nothing more
  // The message from the phone and the confirmed own one; a sync not recognised as a confirmation
  // would have left a third.
  EXPECT_EQ(storedMessages().size(), 2u);
}

TEST_F(KWChatManagerHubTest, DigestKeepsTheNewestRequestMessageAndTheLatestMessageRule) {
  // Makes different messages about the same request, number 77, in the system chat. Only the
  // newest message of a request may stay in the store.
  auto request = [](uint64_t messageID) {
    MoxDataRequestInfo r;
    r.setRequestId(77);
    auto info = textInfo(kMe, messageID, 0, "", static_cast<uint32_t>(messageID));
    info->setSessionType(MoxChat::kTypeSystem);
    info->setMessageType(12);
    info->setMessage(r.convertToData());
    return info;
  };
  auto ids = [&] {
    std::vector<int64_t> out;
    for (auto& m : storedMessages()) out.push_back(m.messageIDValue());
    std::sort(out.begin(), out.end());
    return out;
  };
  // Within one batch 12 wins over 10. The older 11 that follows is dropped, and 15 then replaces
  // 12.
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({request(10), request(12)})).error);
  EXPECT_EQ(ids(), (std::vector<int64_t>{12}));
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({request(11)})).error);
  EXPECT_EQ(ids(), (std::vector<int64_t>{12}));
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({request(15)})).error);
  EXPECT_EQ(ids(), (std::vector<int64_t>{15}));
  // Only 12 is reported as deleted: 10 and 11 lost before they were ever shown, so no screen has
  // anything to remove.
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].messageID(), 12u);

  // Answering the request: the stored element takes the answer once the server took it.
  messenger().setErrorResult(kCmdRequestProcess, 5);
  auto stored = storedMessages().at(0);
  auto element = std::make_shared<KWMessageElementVM>(manager().messageVMWithMoxMessage(stored), 0);
  ASSERT_EQ(element->messageElement().request->requestID, 77u);
  EXPECT_TRUE(run(manager().processMessageRequest(element, true)).error);
  EXPECT_EQ(kwUnarchiveElements(storedMessages().at(0).messageValue()).at(0).request->status, 0u);
  // Clears the forced error first, so that the handler set next decides the reply.
  messenger().setErrorResult(kCmdRequestProcess, std::nullopt);
  messenger().setHandler(kCmdRequestProcess,
                         [](const Messenger::Request&) -> std::optional<Messenger::Reply> {
                           return Messenger::Reply{0, ""};
                         });
  ASSERT_FALSE(run(manager().processMessageRequest(element, false)).error);
  EXPECT_EQ(kwUnarchiveElements(storedMessages().at(0).messageValue()).at(0).request->status, 4u);

  // Latest message: by time, then by server id on equal times; verified by id.
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({textInfo(kPeer, 20, kPeer, "a", 500)})).error);
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({textInfo(kPeer, 25, kPeer, "b", 400)})).error);
  auto chat = storedChat(kPeerChat);
  EXPECT_EQ(chat.latestMessage().messageIDValue(), 20);
  EXPECT_EQ(chat.latestVerifiedMessage().messageIDValue(), 25);
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({textInfo(kPeer, 21, kPeer, "c", 500)})).error);
  EXPECT_EQ(storedChat(kPeerChat).latestMessage().messageIDValue(), 21);

  // A hidden chat shows again with a new message.
  ASSERT_FALSE(run(manager().removeChatFromChatList(kPeerChat)).error);
  EXPECT_EQ(storedChat(kPeerChat).statusValue(), MoxChat::kStatusHidden);
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({textInfo(kPeer, 30, kPeer, "d", 600)})).error);
  EXPECT_EQ(storedChat(kPeerChat).statusValue(), MoxChat::kStatusShown);
  // Group chats are not kept.
  auto group = textInfo(9, 31, kPeer, "g", 600);
  group->setSessionType(2);
  // An unsupported chat type is not an error: the digest succeeds with an empty list, so one such
  // message does not fail the batch it came in.
  auto kept = run(manager().digestMoxDataMessageInfoArr({group}));
  ASSERT_EQ(kept.values.size(), 1u);
  EXPECT_TRUE(kept.values[0].empty());
}

TEST_F(KWChatManagerHubTest, SessionsSetMarksAndFlagsAndTheListSyncFetchesOnlyWhatIsMissing) {
  answerMessageLists();
  // Ten missing messages across four chats: one request of ten ranges.
  MoxDataMessageSessionListGetReply list;
  list.setSessionInfoVersion(44);
  std::vector<std::shared_ptr<MoxDataMessageSessionInfo>> sessions;
  // Ids run on from 100: chats 600 to 602 take a latest and a read message each (100 to 105), chat
  // 603 only a latest one (106), and its three copies below 107 to 109. That is ten missing
  // messages.
  uint64_t id = 100;
  for (uint64_t chat = 600; chat < 604; ++chat) {
    auto s = std::make_shared<MoxDataMessageSessionInfo>();
    s->setSessionId(chat);
    s->setSessionType(MoxChat::kTypeBuddy);
    s->setLatestMessageId(id++);
    if (chat < 606 && chat != 603) s->setReadMessageId(id++);
    sessions.push_back(s);
  }
  for (int extra = 0; extra < 3; ++extra) {
    auto s = std::make_shared<MoxDataMessageSessionInfo>(*sessions[3]);
    s->setLatestMessageId(id++);
    sessions.push_back(s);
  }
  list.setSessions(sessions);
  messenger().setHandler(kCmdMessageSessionListGet,
                         [&](const Messenger::Request&) -> std::optional<Messenger::Reply> {
                           return Messenger::Reply{0, wire(list)};
                         });
  auto result = run(manager().requestUpdateAllSessionInfo());
  ASSERT_FALSE(result.error);
  // Latest and read messages of all sessions are collected first and fetched in a single request,
  // not one per chat.
  EXPECT_EQ(rangeCounts, (std::vector<size_t>{10}));
  EXPECT_EQ(me.hub->manager<KWUserManager>()->currentMoxUser().chatListVersion(), 44u);
  EXPECT_EQ(storedChat(KWChatObjectID(600, 1)).lastVerifiedReadMessage().messageIDValue(), 101);
  ASSERT_FALSE(newMessages.empty());

  // The same sessions again ask for nothing; no sessions keep the version.
  rangeCounts.clear();
  ASSERT_FALSE(run(manager().requestUpdateAllSessionInfo()).error);
  EXPECT_TRUE(rangeCounts.empty());
  // A reply without sessions carries version 45, but the stored version stays at 44.
  list.setSessions({});
  list.setSessionInfoVersion(45);
  ASSERT_FALSE(run(manager().requestUpdateAllSessionInfo()).error);
  EXPECT_EQ(me.hub->manager<KWUserManager>()->currentMoxUser().chatListVersion(), 44u);

  // A read mark behind the local one moves only the verified mark; flags announce changes.
  receive(90, 90);
  receive(95, 95);
  // Puts both marks at 95. The notify then says 90: the server's word counts for the verified
  // mark, but the local mark must not fall back, or messages already read would show as unread.
  ASSERT_FALSE(run(manager().digestReadMessage(KWMessageObjectID(kPeerChat, 95, 0))).error);
  auto session = std::make_shared<MoxDataMessageSessionInfo>();
  session->setSessionId(kPeer);
  session->setSessionType(MoxChat::kTypeBuddy);
  session->setReadMessageId(90);
  // 257 is 0x101, the two flag bits 0x100 and 0x001 together; the chat counts as blocked.
  session->setFlag(257);
  session->setLatestMessageTime(10);
  MoxDataMessageSessionNotifyRequest notify;
  notify.setSessions({session});
  messenger().pushNotify(kCmdMessageSessionNotify, wire(notify));
  ASSERT_TRUE(waitFor([&] { return flagged.size() == 1; }));
  auto chat = storedChat(kPeerChat);
  EXPECT_EQ(chat.lastVerifiedReadMessage().messageIDValue(), 90);
  EXPECT_EQ(chat.lastReadMessage().messageIDValue(), 95);
  EXPECT_EQ(chat.latestMessageTimeValue(), platform::WallTime(10s));
  EXPECT_TRUE(manager().isChatBlocked(kPeerChat));
  ASSERT_FALSE(run(manager().digestMoxDataMessageSessionInfoArr({session})).error);
  EXPECT_EQ(flagged.size(), 1u);  // the same flag again: nothing

  // Blocking a blocked chat sends nothing; a flag reply for a chat not stored creates it.
  ASSERT_FALSE(run(manager().chatBlock(kPeerChat, true)).error);
  EXPECT_EQ(received(kCmdMessageSessionFlagUpdate), 0u);
  MoxDataMessageSessionFlagUpdateReply flagReply;
  flagReply.setSessionId(777);
  flagReply.setSessionType(MoxChat::kTypeBuddy);
  flagReply.setFlag(512);
  // Only the reply half is given: chat, type and new flag are all in it. Chat 777 is not stored
  // yet and is created to hold the flag, 512, which reads back as muted.
  pushSync(kCmdMessageSessionFlagUpdate, nullptr, &flagReply);
  ASSERT_TRUE(waitFor([&] { return flagged.size() == 2; }));
  EXPECT_TRUE(manager().isChatMuted(KWChatObjectID(777, 1)));
}

TEST_F(KWChatManagerHubTest, ReadMarksOnlyMoveForwardAndASyncedMarkFetchesAMissingMessage) {
  answerMessageLists();
  for (uint64_t id : {40, 50, 60}) receive(id, static_cast<uint32_t>(id));
  ASSERT_FALSE(run(manager().digestReadMessage(KWMessageObjectID(kPeerChat, 60, 0))).error);
  // The verified mark back at 40, the local one at 60.
  auto session = std::make_shared<MoxDataMessageSessionInfo>();
  session->setSessionId(kPeer);
  session->setSessionType(MoxChat::kTypeBuddy);
  session->setReadMessageId(40);
  // The session info may lower the verified mark, here from 60 to 40, while the local one stays at
  // 60.
  ASSERT_FALSE(run(manager().digestMoxDataMessageSessionInfoArr({session})).error);
  // Reading up to 50 now lies ahead of the verified mark but behind the local one, so only the
  // verified mark moves, from 40 to 50.
  ASSERT_FALSE(run(manager().digestReadMessage(KWMessageObjectID(kPeerChat, 50, 0))).error);
  auto chat = storedChat(kPeerChat);
  EXPECT_EQ(chat.lastReadMessage().messageIDValue(), 60);
  EXPECT_EQ(chat.lastVerifiedReadMessage().messageIDValue(), 50);
  // Older than the read mark: nothing.
  ASSERT_FALSE(run(manager().updateToLatestReadToMessage(KWMessageObjectID(kPeerChat, 40, 0))).error);
  EXPECT_EQ(storedChat(kPeerChat).lastReadMessage().messageIDValue(), 60);

  // A mark from another device for a message the store lacks.
  MoxDataMessageReadRequest read;
  read.setSessionId(kPeer);
  read.setSessionType(MoxChat::kTypeBuddy);
  read.setMessageId(70);
  // Message 70 is not stored, and a mark points to a stored message, so the client has to fetch 70
  // before it can set the mark.
  pushSync(kCmdMessageRead, &read, nullptr);
  ASSERT_TRUE(waitFor([&] {
    auto c = storedChat(kPeerChat);
    return c.lastVerifiedReadMessage() && c.lastVerifiedReadMessage().messageIDValue() == 70;
  }));
  // 41-49 and 51-59 (the newest verified message jumped over them), the
  // message of the mark, then 61-69 it jumped over in turn.
  // (This handler answers the first id of each range.)
  ASSERT_TRUE(waitFor([&] { return isStored(61); }));
  EXPECT_EQ(rangeCounts, (std::vector<size_t>{1, 1, 1, 1}));
  for (const auto& batch : newMessages)  // stored, not announced as new
    for (const auto& vm : batch) EXPECT_NE(vm->messageID().messageID(), 70u);

  // Marking the chat read sends the newest verified message once.
  receive(80, 80);
  messenger().setHandler(kCmdMessageRead, [](const Messenger::Request&) -> std::optional<Messenger::Reply> {
    return Messenger::Reply{0, ""};
  });
  // The marks stand at 70 and the newest verified message is 80, so one read packet goes out.
  // After it both agree, and the second call finds nothing to send.
  ASSERT_FALSE(run(manager().updateToLatestForChat(kPeerChat)).error);
  EXPECT_EQ(received(kCmdMessageRead), 1u);
  EXPECT_EQ(storedChat(kPeerChat).lastVerifiedReadMessage().messageIDValue(), 80);
  ASSERT_FALSE(run(manager().updateToLatestForChat(kPeerChat)).error);
  EXPECT_EQ(received(kCmdMessageRead), 1u);
}

TEST_F(KWChatManagerHubTest, ASendBehindAServerClockAheadIsNotTheLatestButItsResendIs) {
  // The peer's message dated a year after the device's clock.
  const auto ahead =
      std::chrono::duration_cast<std::chrono::seconds>(clock().now().time_since_epoch()).count() +
      365 * 86400;
  receive(5, static_cast<uint32_t>(ahead));
  messenger().setErrorResult(kCmdMessageSend, 1);
  manager().sendTextMessage("behind", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return storedMessages().size() == 2 && storedChat(kPeerChat).latestMessage(); }));
  // The send must have failed before it can be resent. If no message without a server id exists
  // yet, the condition is false and the wait goes on.
  ASSERT_TRUE(waitFor([&] {
    for (auto& m : storedMessages())
      if (m.messageIDValue() == 0) return m.statusValue() == MoxMessage::kStatusFailed;
    return false;
  }));
  // The own message carries the device's time, a year before the peer's, and the latest message
  // goes by time.
  EXPECT_EQ(storedChat(kPeerChat).latestMessage().messageIDValue(), 5);
  MoxMessage failed;
  for (auto& m : storedMessages())
    if (m.messageIDValue() == 0) failed = m;
  const size_t before = newMessages.size();
  // Read before the resend, which may change or replace the stored message. The resent one has to
  // carry the same sequence id.
  const int64_t seq = failed.seqIDValue();
  manager().resendMessage(manager().messageVMWithMoxMessage(failed));
  ASSERT_TRUE(waitFor([&] { return newMessages.size() == before + 1; }));
  auto latest = storedChat(kPeerChat).latestMessage();
  // Still without a server id, as the server goes on refusing sends: the message leads the chat
  // from the moment of the resend, not from its confirmation.
  EXPECT_EQ(latest.messageIDValue(), 0);
  EXPECT_EQ(latest.seqIDValue(), seq);
}

TEST_F(KWChatManagerHubTest, MarkingAllChatsReadLeavesBlockedAndHiddenChatsUnread) {
  messenger().setHandler(kCmdMessageRead, [](const Messenger::Request&) -> std::optional<Messenger::Reply> {
    return Messenger::Reply{0, ""};
  });
  const KWChatObjectID shown(601, 1), hidden(602, 1), blocked(603, 1);
  // Three chats with one unread message each, so the only differences between them are the hiding
  // and the blocking that follow.
  ASSERT_FALSE(run(manager().digestMoxDataMessageInfoArr({textInfo(601, 11, 601, "s", 100),
                                                          textInfo(602, 12, 602, "h", 100),
                                                          textInfo(603, 13, 603, "b", 100)}))
                   .error);
  ASSERT_FALSE(run(manager().removeChatFromChatList(hidden)).error);
  MoxDataMessageSessionFlagUpdateReply flag;
  flag.setSessionId(603);
  flag.setSessionType(1);
  flag.setFlag(1);  // 0x001 alone counts as blocked
  ASSERT_FALSE(run(manager().digestMoxDataMessageSessionFlagUpdateReply(
                       std::make_shared<MoxDataMessageSessionFlagUpdateReply>(flag)))
                   .error);
  // Makes sure the flag has taken effect; otherwise the missing read mark at the end would prove
  // nothing about blocking.
  ASSERT_TRUE(manager().isChatBlocked(blocked));
  ASSERT_FALSE(run(manager().updateAllToLatest()).error);
  // One packet for chat 601 alone. The other two get no mark at all, not even a local one.
  EXPECT_EQ(received(kCmdMessageRead), 1u);
  EXPECT_EQ(storedChat(shown).lastReadMessage().messageIDValue(), 11);
  EXPECT_EQ(storedChat(shown).lastVerifiedReadMessage().messageIDValue(), 11);
  EXPECT_FALSE(storedChat(hidden).lastReadMessage());
  EXPECT_FALSE(storedChat(blocked).lastReadMessage());
}

TEST_F(KWChatManagerHubTest, SequenceCounterWrapsAndDraftsTypingAndRedDotFollowTheRules) {
  auto& priv = *me.store().privateContext();
  std::vector<uint64_t> seqs;
  priv.performAndWait([&] {
    auto chat = MoxChat::getOrCreateChat(kPeerChat, priv);
    // One below the counter's highest value, 32767. The three ids take 32766, 32767 and 0, and the
    // chat is left with 1 for the next message.
    chat.setCurrentSeqValue(32766);
    const platform::WallTime now(std::chrono::seconds(1'700'000'000));
    for (int i = 0; i < 3; ++i) seqs.push_back(KWChatManager::seqIDFromChat(chat, now, 0xab));
    EXPECT_EQ(chat.currentSeqValue(), 1);
  });
  // The id is put together from a 1 in the top four bits, the time in seconds from bit 24 up, the
  // counter from bit 8 up and the last argument in the low byte. With the time above the counter,
  // ids of later seconds sort higher even after the counter wraps.
  EXPECT_EQ(seqs[0], 0x1000000000000000ULL | (1'700'000'000ULL << 24) | (32766ULL << 8) | 0xab);
  EXPECT_EQ((seqs[1] >> 8) & 0xffff, 32767u);
  EXPECT_EQ((seqs[2] >> 8) & 0xffff, 0u);

  manager().saveDraft(KWChatManager::Draft{KWRichTextRun::plain("half")}, kPeerChat);
  ASSERT_TRUE(manager().draftForNonSystemChatID(kPeerChat));
  manager().saveDraft(KWChatManager::Draft{KWRichTextRun::plain("x")}, std::nullopt);
  // Saving an empty draft clears the stored one, so the chat no longer reports a draft.
  manager().saveDraft(KWChatManager::Draft{}, kPeerChat);
  EXPECT_FALSE(manager().draftForNonSystemChatID(kPeerChat));

  // A typing notify passes unchanged, whatever its chat type.
  std::vector<std::shared_ptr<MoxDataMessageTypeStatusNotify>> typing;
  manager().didUpdateTypingStatus().subscribe(lifetime, [&](const auto& n) { typing.push_back(n); });
  MoxDataMessageTypeStatusNotify notify;
  notify.setSessionType(6);
  notify.setSessionId(3);
  notify.setFromUid(kPeer);
  notify.setTyping(true);
  messenger().pushNotify(kCmdMessageTypeStatusNotify, wire(notify));
  ASSERT_TRUE(waitFor([&] { return typing.size() == 1; }));
  EXPECT_EQ(*typing[0], notify);

  std::vector<bool> dots;
  size_t clanUnread = 0;
  // Starts from a copy of the bound hooks and replaces single ones, because a debug build refuses
  // a set that lacks the red-dot hooks.
  auto hooks = manager().hooks();
  hooks.clanUnreadChatCount = [&] { return clanUnread; };
  hooks.setChatRedDot = [&](bool set, platform::WallTime) { dots.push_back(set); };
  manager().setHooks(hooks);
  // No chat has unread messages and the clan count is 0, so the dot is set to false. The hook
  // reads the local variable by reference, and raising it to 1 is enough to turn the dot on at the
  // next recount.
  manager().updateGlobalChatRedDot();
  clanUnread = 1;
  manager().updateGlobalChatRedDot();
  EXPECT_EQ(dots, (std::vector<bool>{false, true}));
}

TEST_F(KWChatManagerHubTest, RedDotIsRecountedUnlessOnlyTheOpenChatChanged) {
  int recounts = 0;
  auto hooks = manager().hooks();
  hooks.setChatRedDot = [&](bool, platform::WallTime) { ++recounts; };
  manager().setHooks(hooks);
  receive(1, 100);  // the chat is inserted: recounted
  ASSERT_TRUE(waitFor([&] { return recounts >= 1; }));
  manager().chatBecomesActive(kPeerChat);
  // Opening the chat may cause recounts of its own; they have to be over before the baseline is
  // taken.
  runUntilIdle();
  const int whileOpen = recounts;
  receive(2, 101);  // only the open chat changes
  runUntilIdle();
  EXPECT_EQ(recounts, whileOpen);
  // Uid 503 opens a second chat, not the open one, so its unread message does concern the dot.
  push({textInfo(kPeer + 1, 3, kPeer + 1, "other", 102)});  // another chat
  ASSERT_TRUE(waitFor([&] { return recounts > whileOpen; }));
  manager().chatBecomesInactive();
  EXPECT_FALSE(manager().activeChatID());
}

// The assembly's manager has its red-dot hooks; one made or rebound without
// them would leave the chats dot dark without a word.
TEST_F(KWChatManagerHubTest, MissingRedDotHooksAreCaught) {
  ASSERT_TRUE(manager().hooks().setChatRedDot && manager().hooks().clanUnreadChatCount);
#if defined(TOLVAN_DEBUG_CHECKS)
  // The client and the devserver use threads, and a plain fork would copy only one of them. This
  // style starts the test binary anew for each death check and runs the test up to that statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The session's own manager ends first: a sync command has one reader.
  EXPECT_DEATH(
      {
        manager().endSession();
        KWManager::make<KWChatManager>(*me.hub, KWChatManager::Hooks{});
      },
      "red-dot hooks are bound");
  EXPECT_DEATH(manager().setHooks(KWChatManager::Hooks{}), "red-dot hooks stay bound");
#endif
}

TEST_F(KWChatManagerHubTest, MessagesLeftSendingByAKilledRunAreFailedAtTheNextLaunch) {
  // The server never answers and the clock is not advanced, so both messages are still sending
  // when the client stops.
  messenger().setSilent(kCmdMessageSend, true);
  manager().sendTextMessage("one", kPeerChat);
  manager().sendTextMessage("two", kPeerChat);
  ASSERT_TRUE(waitFor([&] { return received(kCmdMessageSend) == 2; }));
  lifetime.end();
  me.stop();  // no reply, no time-out: the app is gone
  runUntilIdle();
  // Starts the client on the same store without logging in: the clean-up belongs to the launch and
  // must not wait for a connection. Without it these messages would show as sending forever, since
  // no reply or time-out of the old run can reach them.
  me.start();
  ASSERT_TRUE(waitFor([&] {
    auto all = storedMessages();
    return all.size() == 2 &&
           std::all_of(all.begin(), all.end(), [](auto& m) { return m.statusValue() == 2; });
  }));
}

}  // namespace
}  // namespace chat_manager_hub_test
}  // namespace tolvan
