// The chat relay against raw session packets of signed-in TCP clients.
#include "devserver/ChatRelay.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoPhotos.h"
#include "devserver/DemoSystemChat.h"
#include "devserver/FileServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/UserDirectory.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxPasswordCredentialsTestSupport.h"
#include "net/MoxPasswordHash.h"
#include "net/MoxRouterTables.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataEmptyPacket.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageListGetReply.h"
#include "protocol/MoxDataMessageListGetRequest.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataMessageRange.h"
#include "protocol/MoxDataMessageReadRequest.h"
#include "protocol/MoxDataMessageSendReply.h"
#include "protocol/MoxDataMessageSendRequest.h"
#include "protocol/MoxDataMessageSessionFlagUpdateReply.h"
#include "protocol/MoxDataMessageSessionFlagUpdateRequest.h"
#include "protocol/MoxDataMessageSessionInfo.h"
#include "protocol/MoxDataMessageSessionListGetReply.h"
#include "protocol/MoxDataMessageSessionListGetRequest.h"
#include "protocol/MoxDataMessageSessionNotifyRequest.h"
#include "protocol/MoxDataMessageTypeStatusNotify.h"
#include "protocol/MoxDataMessageTypeStatusSendRequest.h"
#include "protocol/MoxDataRequestInfo.h"
#include "protocol/MoxDataRequestProcessRequest.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

using platform::Bytes;
using Packet = MoxPacketRouter::TCPPacketPtr;

using PasswordCredentials = MoxTestPasswordCredentials;

// Stands in for the app on one client. The client asks it for the session key, which stays empty
// until signIn has decrypted the login reply, and its disconnect count lets a test wait for a
// failed or lost connection.
class Delegate : public MoxNetworkClientDelegate {
 public:
  std::optional<Bytes> sessionKeyForTCPClient(MoxTCPClient&) override { return sessionKey; }
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override { return login.signal(); }
  void tcpClientDidConnectToServer(MoxTCPClient&, const std::string&) override {}
  void tcpClientDidDisconnectWithError(MoxTCPClient&, const platform::Error&) override { ++disconnects; }
  std::optional<Bytes> sessionKey;
  int disconnects = 0;
  // Replays its last value, so whoever subscribes to the login signal after signIn has sent it
  // still learns of the login.
  rx::ReplaySubject<rx::Unit> login{1};
};

// One signed-in connection with what it received unasked.
struct Device {
  // Each Device has its own router, so two sign-ins of one account keep their replies, notifies
  // and syncs apart.
  std::shared_ptr<MoxPacketRouter> router = std::make_shared<MoxPacketRouter>();
  std::shared_ptr<MoxTCPClient> tcp;
  std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
  // What it read: every notify command and every sync command this client
  // reads, each with its own reader, as the managers register theirs.
  std::unique_ptr<platform::Lifetime> reading = std::make_unique<platform::Lifetime>();
  // In order of arrival, with the command kept beside the body because the body is stored under
  // its base type.
  std::vector<std::pair<std::uint32_t, std::shared_ptr<MoxProtobufObject>>> notifies;
  std::vector<std::shared_ptr<MoxDataRequestSyncRequest>> syncs;
  std::uint64_t uid = 0;

  // The readers capture this, so a Device has to stay at one address once this has run. That is
  // why signIn builds it on the heap and moves just the pointer.
  void readEverything() {
    for (const auto& [command, cls] : notifyCommandToClass()) {
      // Each reader needs its own copy of the command, as the reader runs long after the loop
      // variable is gone.
      const std::uint32_t c = command;
      router->onNotify<MoxProtobufObject>(
          c, *reading,
          [this, c](const std::shared_ptr<MoxProtobufObject>& body) { notifies.emplace_back(c, body); });
    }
    for (const auto& entry : moxSyncReaderTable())
      reading->add(router->syncReaders().add(
          entry.command, [this](const MoxSyncReaders::Sync& sync) { syncs.push_back(sync.envelope); }));
  }

  // Picks the bodies of one command, oldest first. The cast is unchecked: T must be the class the
  // notify table gives for that command, or the base class when a test only counts arrivals.
  template <class T>
  std::vector<std::shared_ptr<T>> notified(std::uint32_t command) const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& [c, body] : notifies)
      if (c == command) out.push_back(std::static_pointer_cast<T>(body));
    return out;
  }
};

// The outcome of one request: a packet on success or an error. body() dereferences the packet
// unchecked, so a test looks at the error first, and T must be the reply class of the command that
// was sent.
struct Answer {
  Packet packet;
  std::optional<platform::Error> error;
  template <class T>
  T& body() const {
    return static_cast<T&>(*packet->body());
  }
};

// The fixture puts a fresh relay on the test server's messenger, with three accounts to sign in.
// Since gtest builds a new fixture for each test, message ids start from 1 again and no session is
// left over from another test.
class ChatRelayTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    relay_.install(messenger());
    // The password has to be the account's first letter plus "-secret", because signIn rebuilds it
    // from the name: "alice" gives "a-secret". Accounts that tests add themselves, such as "demo",
    // follow the same pattern.
    messenger().addAccount("alice", "a-secret", kAlice);
    messenger().addAccount("bob", "b-secret", kBob);
    messenger().addAccount("carol", "c-secret", kCarol);
  }
  void TearDown() override {
    // Drops the clients while the base fixture is still up. Left to the member destructors, they
    // would go only after NetTest::TearDown had run.
    devices_.clear();
    NetTest::TearDown();
  }
  devserver::Messenger& messenger() { return server().messenger(); }

  // Runs the whole login over a real TCP connection: connect, ask for the salt and verify code,
  // log in with them, then take the session key out of the encrypted reply. Calling it twice with
  // one account gives two connections of the same user, which is how the sync tests get their
  // second device.
  Device& signIn(const std::string& account) {
    auto d = std::make_unique<Device>();
    d->tcp = MoxTCPClient::create(d->router, true);
    d->router->setSessionClient(d->tcp);
    d->tcp->setDelegate(d->delegate);
    // The readers go in before the connection opens, so nothing the server pushes can arrive ahead
    // of them.
    d->readEverything();
    d->tcp->connectToAddress("127.0.0.1:" + std::to_string(server().port("messengerTCP")));
    EXPECT_TRUE(runUntil([&] { return d->tcp->isConnected(); }));
    PasswordCredentials credentials(account, account.substr(0, 1) + "-secret");
    auto pre = awaitReply(*d, requestPreLogin(*d->tcp, credentials));
    auto& preReply = pre.body<MoxDataLoginPrepareReply>();
    MoxDataLoginPrepareReplyData data;
    // This reply brings its own key along with the encrypted data. The salt and verify code inside
    // must be in the credentials before the login request is built from them.
    data.parseFromData(*decryptedXTEACBCWithData(*preReply.data(), *preReply.encryptKey()));
    credentials.salt = data.salt();
    credentials.verifyCode = data.verifyCode();
    auto login = awaitReply(*d, requestLogin(*d->tcp, credentials, Bytes(16, 7)));
    MoxDataLoginReplyData replyData;
    const Bytes derived = *credentials.encryptionKey();
    // The login reply is encrypted with the first 16 bytes of the key derived from the password,
    // 16 bytes being the key size of XTEA. A wrong salt or password would therefore show up here
    // as data that does not decrypt.
    replyData.parseFromData(*decryptedXTEACBCWithData(*login.body<MoxDataLoginReply>().data(),
                                                      Bytes(derived.begin(), derived.begin() + 16)));
    // The key is stored before the login is announced, so whatever reacts to the signal and asks
    // for the key finds it.
    d->delegate->sessionKey = replyData.sessionKey();
    d->uid = replyData.uid().value_or(0);
    d->delegate->login.sendNext(rx::unit);
    devices_.push_back(std::move(d));
    // The reference stays valid when later sign-ins make the vector grow, because the vector holds
    // pointers and the Device itself does not move.
    return *devices_.back();
  }

  // Waits until the reply signal of this one request ends or delivers, and keeps the first packet.
  // Without a packet the pointer is null and the error, if there was one, says why.
  Answer awaitReply(Device& d, const MoxPacketRouter::RequestHandle& handle) {
    auto r = rx::testing::wait(d.router->didReceiveTCPPacketWithRequest(handle));
    return {r.values.empty() ? nullptr : r.values.front(), r.error};
  }
  Answer call(Device& d, std::uint32_t command, std::shared_ptr<MoxProtobufObject> body) {
    return awaitReply(d, d.tcp->sendPacketWithCommand(command, std::move(body)));
  }

  // Builds a 355 without sending it, so that a test can send it by hand or change it first, as the
  // request-message test does with the message type. The type here is the session type: 1 for
  // one-to-one, 3 for a discussion, 4 for a system session.
  static std::shared_ptr<MoxDataMessageSendRequest> text(std::uint32_t type, std::uint64_t session,
                                                         const std::string& body, std::uint64_t unique) {
    auto r = std::make_shared<MoxDataMessageSendRequest>();
    r->setSessionType(type);
    r->setSessionId(session);
    r->setMessageType(1);
    r->setMessage(Bytes(body.begin(), body.end()));
    r->setUniqueId(unique);
    return r;
  }
  // Sends a one-to-one text that is expected to succeed, and returns once its reply is in, so
  // consecutive calls are handled in order and get ascending message ids.
  MoxDataMessageSendReply send(Device& d, std::uint64_t to, const std::string& body, std::uint64_t unique) {
    auto a = call(d, 355, text(1, to, body, unique));
    // gtest evaluates what follows << only when the expectation fails, so the error is
    // dereferenced only when there is one.
    EXPECT_FALSE(a.error) << a.error->describe();
    // After a failure the empty reply lets the test go on; its message id is absent and matches no
    // expected number.
    return a.packet ? a.body<MoxDataMessageSendReply>() : MoxDataMessageSendReply{};
  }
  // Reduces an answer to its result code: 0 for success, otherwise the result in the header of the
  // refused packet. An error that has no such header, for instance one raised on the client's
  // side, gives 0xFFFFFFFF, which matches none of the codes expected here.
  static std::uint32_t resultOf(const Answer& a) {
    if (!a.error) return 0;
    auto header = tcp_header(*a.error);
    return header ? header->result().value_or(0) : 0xFFFFFFFF;
  }
  // Whole seconds of the platform clock, the same source the relay dates messages from, so a
  // create time can be compared exactly instead of within a tolerance.
  std::uint32_t now() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(platform::clock().now().time_since_epoch()).count());
  }
  // An absent field and an empty one both read as "".
  static std::string textOf(const std::optional<Bytes>& b) {
    return b ? std::string(b->begin(), b->end()) : "";
  }

  // Lower uid first is how the relay names a one-to-one conversation, so a chat between alice and
  // bob is (1, 501, 502) whichever of them asks.
  static constexpr std::uint64_t kAlice = 501, kBob = 502, kCarol = 503;
  devserver::ChatRelay relay_;
  std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(ChatRelayTest, SendStoresNotifiesThePeerAndSyncsTheSendersOtherDevices) {
  Device& phone = signIn("alice");
  Device& tablet = signIn("alice");
  Device& bob = signIn("bob");
  // Moves the clock away from its value at sign-in, so a create time taken then would not pass for
  // the time of the send.
  advance(std::chrono::seconds(100));

  auto first = send(phone, kBob, "hello", 0x1000000000000101);
  EXPECT_EQ(first.messageId(), 1u);
  EXPECT_EQ(first.createTime(), now());
  // The reply to the phone says nothing about the other two connections, which are separate
  // sockets, so the test waits for both pushes before it reads them.
  ASSERT_TRUE(runUntil([&] {
    return bob.notified<MoxDataMessageNotifyRequest>(356).size() == 1 && tablet.syncs.size() == 1;
  }));
  // The peer sees the chat under the sender's id, with all that was sent.
  auto& info = *bob.notified<MoxDataMessageNotifyRequest>(356)[0]->messages().at(0);
  EXPECT_EQ(info.sessionType(), 1u);
  // Bob's view: the session is named by alice's id, while the sync to her tablet below names the
  // same chat by bob's.
  EXPECT_EQ(info.sessionId(), kAlice);
  EXPECT_EQ(info.fromUid(), kAlice);
  EXPECT_EQ(info.messageId(), 1u);
  EXPECT_EQ(info.messageType(), 1u);
  EXPECT_EQ(textOf(info.message()), "hello");
  EXPECT_EQ(info.uniqueId(), 0x1000000000000101u);
  EXPECT_EQ(info.createTime(), now());
  // The other device gets the request and its reply; the sending one nothing.
  const auto& sync = *tablet.syncs.at(0);
  EXPECT_EQ(sync.requestHeader()->command(), 355u);
  EXPECT_EQ(MoxDataMessageSendRequest::objectFromData(*sync.requestBody())->sessionId(), kBob);
  EXPECT_EQ(MoxDataMessageSendReply::objectFromData(*sync.replyBody())->messageId(), 1u);
  // Checked once the tablet and bob have theirs, so the phone's empty lists are not just the
  // result of looking too early.
  EXPECT_TRUE(phone.syncs.empty());
  EXPECT_TRUE(phone.notifies.empty());

  // One conversation, one id sequence for both directions.
  EXPECT_EQ(send(bob, kAlice, "hi", 0x1000000000000201).messageId(), 2u);
  ASSERT_TRUE(runUntil([&] { return phone.notified<MoxDataMessageNotifyRequest>(356).size() == 1; }));
  EXPECT_EQ(phone.notified<MoxDataMessageNotifyRequest>(356)[0]->messages().at(0)->sessionId(), kBob);

  // A resend of a stored unique id answers with the stored message and goes
  // nowhere; the same unique id from the other sender is its own message.
  advance(std::chrono::seconds(30));
  auto again = send(phone, kBob, "hello", 0x1000000000000101);
  EXPECT_EQ(again.messageId(), 1u);
  // Thirty seconds have passed since the first send, so equal times show that the stored message
  // is returned and not a newly dated one.
  EXPECT_EQ(again.createTime(), first.createTime());
  EXPECT_EQ(send(bob, kAlice, "echo", 0x1000000000000101).messageId(), 3u);
  EXPECT_EQ(send(phone, kBob, "next", 0x1000000000000102).messageId(), 4u);
  ASSERT_TRUE(runUntil([&] { return bob.notified<MoxDataMessageNotifyRequest>(356).size() == 2; }));
  // Bob's notifies are for ids 1 and 4. Ids 2 and 3 are his own messages, and a push of the resend
  // would have come before 4 and taken this place.
  EXPECT_EQ(bob.notified<MoxDataMessageNotifyRequest>(356)[1]->messages().at(0)->messageId(), 4u);
  EXPECT_EQ(relay_.repeatedSends(), 1u);
  // Other content under a used unique id is not taken for a resend.
  EXPECT_EQ(send(phone, kBob, "hello!", 0x1000000000000101).messageId(), 5u);
  // The five are "hello", "hi", "echo", "next" and "hello!", with ids 1 to 5; the resend added
  // none.
  EXPECT_EQ(relay_.messages(kAlice, 1, kBob).size(), 5u);
}

TEST_F(ChatRelayTest, SendsThatAreRefused) {
  Device& alice = signIn("alice");
  // Discussion 900 exists without alice and 901 does not exist, which separates the two refusals:
  // 6 for a user who is not a member, 123 for an unknown discussion.
  relay_.setDiscussionMembers(900, {kBob, kCarol});
  struct Case {
    std::uint32_t type;
    std::uint64_t session;
    std::uint32_t result;
  };
  for (const auto& c : std::vector<Case>{{1, kAlice, 2},  // to oneself
                                         {1, 0, 2},
                                         {2, 77, 11},  // groups are not relayed
                                         {6, 77, 11},
                                         {3, 901, 123},  // no such discussion
                                         {3, 900, 6},    // not a member
                                         {4, 1, 6}}) {   // system sessions are read-only
    // Every case can use unique id 1, because a refused send stores nothing that the next one
    // could repeat.
    EXPECT_EQ(resultOf(call(alice, 355, text(c.type, c.session, "x", 1))), c.result)
        << c.type << "/" << c.session;
  }
  // A refusal must come before any session is made, or the user's list would show chats that hold
  // no message.
  EXPECT_TRUE(relay_.sessions(kAlice).empty());
}

TEST_F(ChatRelayTest, DiscussionMessagesReachEveryOtherMember) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  Device& carol = signIn("carol");
  relay_.setDiscussionMembers(900, {kAlice, kBob, kCarol});
  auto a = call(alice, 355, text(3, 900, "all", 9));
  ASSERT_FALSE(a.error);
  // A discussion has the same session id for all its members, unlike a one-to-one chat, so the
  // expected values do not depend on who receives.
  for (Device* d : {&bob, &carol}) {
    ASSERT_TRUE(runUntil([&] { return d->notified<MoxDataMessageNotifyRequest>(356).size() == 1; }));
    auto& info = *d->notified<MoxDataMessageNotifyRequest>(356)[0]->messages().at(0);
    EXPECT_EQ(info.sessionType(), 3u);
    EXPECT_EQ(info.sessionId(), 900u);
    EXPECT_EQ(info.fromUid(), kAlice);
  }
  // The sender's own connection is left out. By now both other members have been notified, so a
  // push to alice would have been sent as well.
  EXPECT_TRUE(alice.notified<MoxDataMessageNotifyRequest>(356).empty());
}

TEST_F(ChatRelayTest, SessionListAnswersWhatChangedSinceTheVersionAsked) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  Device& carol = signIn("carol");
  advance(std::chrono::seconds(50));
  send(alice, kBob, "1", 1);
  send(bob, kAlice, "2", 2);
  send(carol, kAlice, "3", 3);

  // Asks for the sessions changed after a version and returns a copy of the reply, which outlives
  // the packet it came in.
  auto list = [&](std::uint32_t version) {
    auto ask = std::make_shared<MoxDataMessageSessionListGetRequest>();
    ask->setSessionInfoVersion(version);
    auto a = call(alice, 353, ask);
    EXPECT_FALSE(a.error);
    return a.body<MoxDataMessageSessionListGetReply>();
  };
  auto all = list(0);
  // Three messages make two sessions, since the first two belong to the same chat in opposite
  // directions.
  ASSERT_EQ(all.sessions().size(), 2u);
  const std::uint32_t version = all.sessionInfoVersion().value_or(0);
  EXPECT_EQ(version, relay_.sessionListVersion(kAlice));
  std::map<std::uint64_t, std::shared_ptr<MoxDataMessageSessionInfo>> byPeer;
  // Keyed by the other user, so the checks do not depend on the order of the sessions in the
  // reply.
  for (auto& s : all.sessions()) byPeer[s->sessionId().value_or(0)] = s;
  ASSERT_TRUE(byPeer.count(kBob) && byPeer.count(kCarol));
  // Ids count per conversation: the chat with bob has reached 2, the one with carol only 1.
  EXPECT_EQ(byPeer[kBob]->latestMessageId(), 2u);
  EXPECT_EQ(byPeer[kBob]->latestMessageTime(), now());
  EXPECT_EQ(byPeer[kCarol]->latestMessageId(), 1u);
  // A session nobody has read carries no read mark at all; a mark sent as 0 would fail here.
  EXPECT_FALSE(byPeer[kBob]->readMessageId());

  // Nothing new: no sessions, the same version.
  auto same = list(version);
  EXPECT_TRUE(same.sessions().empty());
  EXPECT_EQ(same.sessionInfoVersion(), version);
  // A message from bob changes only that session; a version the relay never
  // gave asks for everything again.
  send(bob, kAlice, "4", 4);
  auto changed = list(version);
  // The session with carol last changed at or before the version asked for, so it is left out and
  // bob's alone comes back, now at message 3.
  ASSERT_EQ(changed.sessions().size(), 1u);
  EXPECT_EQ(changed.sessions()[0]->sessionId(), kBob);
  EXPECT_EQ(changed.sessions()[0]->latestMessageId(), 3u);
  EXPECT_GT(changed.sessionInfoVersion().value_or(0), version);
  EXPECT_EQ(list(version + 1000).sessions().size(), 2u);
}

TEST_F(ChatRelayTest, ReadMarksMoveForwardAndSyncToTheOtherDevices) {
  Device& alice = signIn("alice");
  Device& tablet = signIn("alice");
  Device& bob = signIn("bob");
  // The unique ids are 10 to 12 and the message ids 1 to 3. The read marks below use message ids,
  // so 4 is the first one that does not exist.
  for (int i = 0; i < 3; ++i) send(bob, kAlice, "m" + std::to_string(i), 10 + i);
  auto read = [&](std::uint64_t id) {
    auto ask = std::make_shared<MoxDataMessageReadRequest>();
    ask->setSessionType(1);
    ask->setSessionId(kBob);
    ask->setMessageId(id);
    return resultOf(call(alice, 357, ask));
  };
  EXPECT_EQ(read(2), 0u);
  EXPECT_EQ(read(1), 0u);  // behind the mark: accepted, changes nothing
  EXPECT_EQ(read(4), 7u);  // no such message
  EXPECT_EQ(read(0), 7u);
  ASSERT_EQ(relay_.sessions(kAlice).size(), 1u);
  EXPECT_EQ(relay_.sessions(kAlice)[0].readMessageID, 2u);
  EXPECT_EQ(relay_.sessions(kBob)[0].readMessageID, 0u);  // read marks are each user's own
  // Two of the four reads were accepted, and both are synced, even the one behind the mark. A
  // client that gets such a sync has to keep its own mark from moving back.
  ASSERT_TRUE(runUntil([&] { return tablet.syncs.size() == 2; }));
  const auto& sync = *tablet.syncs[0];
  EXPECT_EQ(sync.requestHeader()->command(), 357u);
  EXPECT_EQ(MoxDataMessageReadRequest::objectFromData(*sync.requestBody())->messageId(), 2u);

  // A session notify carries the state on demand.
  relay_.pushSessionNotify(kAlice);
  // Both of alice's connections belong to the uid the notify goes to; reading it on the tablet
  // shows it reaches a device that did not set the mark.
  ASSERT_TRUE(runUntil([&] { return !tablet.notified<MoxDataMessageSessionNotifyRequest>(366).empty(); }));
  auto& session = *tablet.notified<MoxDataMessageSessionNotifyRequest>(366)[0]->sessions().at(0);
  EXPECT_EQ(session.readMessageId(), 2u);
  EXPECT_EQ(session.latestMessageId(), 3u);
}

TEST_F(ChatRelayTest, MessageListsAnswerEachRangeAndRefuseMoreRangesThanTheLimit) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  Device& carol = signIn("carol");
  // Alice and bob take turns, alice first, so ids 1 to 6 hold "m1" to "m6", and a correct list has
  // to mix both senders.
  for (int i = 0; i < 6; ++i)
    send(i % 2 ? bob : alice, i % 2 ? kAlice : kBob, "m" + std::to_string(i + 1), 20 + i);
  // This is message 1 of another conversation, so a relay that looked up ids without the session
  // would return "m1" in its place.
  send(carol, kAlice, "c1", 30);
  auto range = [](std::uint64_t session, std::uint64_t start, std::uint64_t end) {
    auto r = std::make_shared<MoxDataMessageRange>();
    r->setSessionType(1);
    r->setSessionId(session);
    r->setStartMessageId(start);
    r->setEndMessageId(end);
    return r;
  };
  auto list = [&](Device& d, std::vector<std::shared_ptr<MoxDataMessageRange>> ranges) {
    auto ask = std::make_shared<MoxDataMessageListGetRequest>();
    ask->setRanges(std::move(ranges));
    return call(d, 354, ask);
  };
  // Flattens the reply into texts in the order received, so one comparison checks content, order
  // and count together.
  auto texts = [&](const Answer& a) {
    std::vector<std::string> out;
    if (a.packet)
      for (auto& m : a.body<MoxDataMessageListGetReply>().messages()) out.push_back(textOf(m->message()));
    return out;
  };
  using Texts = std::vector<std::string>;
  // Ranges are answered in the order asked: 2 to 3 gives m2 and m3, 5 to 5 gives m5 because both
  // bounds count, and carol's range gives c1.
  EXPECT_EQ(texts(list(alice, {range(kBob, 2, 3), range(kBob, 5, 5), range(kCarol, 1, 1)})),
            (Texts{"m2", "m3", "m5", "c1"}));
  EXPECT_EQ(texts(list(alice, {range(kBob, 5, 0)})), (Texts{"m5", "m6"}));  // end 0: to the newest
  // Neither a range that ends before it starts nor one that lies wholly past the newest id, 6
  // here, yields a message.
  EXPECT_EQ(texts(list(alice, {range(kBob, 4, 2), range(kBob, 7, 9)})), Texts{});
  EXPECT_EQ(texts(list(bob, {range(kCarol, 1, 1)})), Texts{});  // not bob's conversation
  // The peer's view names the same messages under the other id.
  auto mine = list(bob, {range(kAlice, 1, 1)});
  ASSERT_EQ(mine.body<MoxDataMessageListGetReply>().messages().size(), 1u);
  EXPECT_EQ(mine.body<MoxDataMessageListGetReply>().messages()[0]->sessionId(), kAlice);

  // Fifty entries that share one range object. Overlapping ranges are not merged, so message 1
  // comes back fifty times, and fifty is still within the default limit.
  std::vector<std::shared_ptr<MoxDataMessageRange>> fifty(50, range(kBob, 1, 1));
  EXPECT_EQ(texts(list(alice, fifty)).size(), 50u);
  // The fifty-first range crosses the limit, and the whole request is refused with 9 instead of
  // being cut down to fifty.
  fifty.push_back(range(kBob, 1, 1));
  EXPECT_EQ(resultOf(list(alice, fifty)), 9u);
}

TEST_F(ChatRelayTest, BlockingMutingAndTyping) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  Device& bobsTablet = signIn("bob");
  // Bob changes the flag he keeps on his chat with alice. Alice has a flag of her own on it, which
  // is why he can still write to her at the end.
  auto flag = [&](std::uint32_t action) {
    auto ask = std::make_shared<MoxDataMessageSessionFlagUpdateRequest>();
    ask->setSessionType(1);
    ask->setSessionId(kAlice);
    ask->setAction(action);
    return call(bob, 360, ask);
  };
  auto typing = [&](bool on) {
    auto ask = std::make_shared<MoxDataMessageTypeStatusSendRequest>();
    ask->setSessionType(1);
    ask->setSessionId(kBob);
    ask->setTyping(on);
    EXPECT_FALSE(call(alice, 363, ask).error);
  };
  // An action and the complete flag expected after it.
  struct Step {
    std::uint32_t action;
    std::uint32_t flag;
  };
  // Each action sets or clears its own bits and leaves the others: block gives 257, mute adds 1536
  // to make 1793, unblock leaves 1536, unmute leaves 0. The last mute stays on for the part below.
  for (const auto& s : std::vector<Step>{{1, 257}, {3, 257 | 1536}, {2, 1536}, {4, 0}, {3, 1536}}) {
    auto a = flag(s.action);
    ASSERT_FALSE(a.error);
    auto& reply = a.body<MoxDataMessageSessionFlagUpdateReply>();
    EXPECT_EQ(reply.flag(), s.flag) << s.action;
    EXPECT_EQ(reply.sessionId(), kAlice);
    EXPECT_EQ(reply.sessionType(), 1u);
  }
  // An unknown action is refused before it touches the flag, so bob stays muted at 1536.
  EXPECT_EQ(resultOf(flag(9)), 2u);
  // One sync for each of the five accepted steps; the refused action is not among them.
  ASSERT_TRUE(runUntil([&] { return bobsTablet.syncs.size() == 5; }));
  EXPECT_EQ(MoxDataMessageSessionFlagUpdateReply::objectFromData(*bobsTablet.syncs[0]->replyBody())->flag(),
            257u);

  // Muted, not blocked: messages and typing get through.
  typing(true);
  send(alice, kBob, "hey", 40);
  ASSERT_TRUE(runUntil([&] { return bob.notified<MoxDataMessageTypeStatusNotify>(364).size() == 1; }));
  auto& t = *bob.notified<MoxDataMessageTypeStatusNotify>(364)[0];
  EXPECT_EQ(t.sessionType(), 1u);
  EXPECT_EQ(t.sessionId(), kAlice);
  EXPECT_EQ(t.fromUid(), kAlice);
  EXPECT_EQ(t.typing(), true);

  // Blocked: sends are refused and typing stays with the relay.
  ASSERT_FALSE(flag(1).error);
  // Blocking is the receiver's flag, yet the sender is the one who hears of it, through result 120
  // on her request.
  EXPECT_EQ(resultOf(call(alice, 355, text(1, kBob, "let me in", 41))), 120u);
  // The helper expects no error, so unlike a send, typing towards a user who has blocked the
  // sender is still accepted.
  typing(false);
  // The relay records both typing requests, including the one it did not pass on, so this list
  // shows what clients asked for and not what was delivered.
  EXPECT_EQ(relay_.typingEvents().size(), 2u);
  EXPECT_EQ(relay_.messages(kBob, 1, kAlice).size(), 1u);
  // Bob can still write to alice.
  EXPECT_EQ(send(bob, kAlice, "sorry", 42).messageId(), 2u);
  // There is no event to wait for when nothing should arrive. Running until idle gives a stray 364
  // the chance to come in before the count is taken.
  runUntilIdle();
  EXPECT_EQ(bob.notified<MoxDataMessageTypeStatusNotify>(364).size(), 1u);
}

TEST_F(ChatRelayTest, RequestMessagesAreAnsweredOnceByTheirVerifier) {
  // The answer's sync reaches the verifier's other device, whose client
  // reads no such command: dropped, and said so.
  KWLogCapture log;
  Device& bob = signIn("bob");
  Device& bobsTablet = signIn("bob");
  Device& alice = signIn("alice");
  MoxDataRequestInfo request;
  request.setRequestId(77);
  request.setRequestType(1);
  request.setRequesterUid(kAlice);
  request.setVerifierUid(kBob);
  request.setStatus(1);
  const auto bytes = request.convertToData();
  // A message of type 12 posted to a system session carries a serialized request, and posting it
  // is what opens request 77 for its verifier to answer. The bytes must therefore parse as a
  // request info.
  relay_.postSystem(kBob, 10, 12, std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(runUntil([&] { return bob.notified<MoxDataMessageNotifyRequest>(356).size() == 1; }));
  auto& info = *bob.notified<MoxDataMessageNotifyRequest>(356)[0]->messages().at(0);
  EXPECT_EQ(info.sessionType(), 4u);
  EXPECT_EQ(info.sessionId(), 10u);
  EXPECT_EQ(info.messageType(), 12u);

  auto answer = [&](Device& d, std::uint64_t id, std::uint64_t status) {
    auto ask = std::make_shared<MoxDataRequestProcessRequest>();
    ask->setRequestId(id);
    ask->setStatus(status);
    return resultOf(call(d, 400, ask));
  };
  EXPECT_EQ(answer(alice, 77, 3), 6u);  // not hers to answer
  // The id is looked up first, so an unknown request gives 117 and not a verdict on the status or
  // the verifier.
  EXPECT_EQ(answer(bob, 78, 3), 117u);
  // Status 5 is no answer and gets 119 while the request is still open. It must not use the
  // request up, as the next line answers it successfully.
  EXPECT_EQ(answer(bob, 77, 5), 119u);
  EXPECT_EQ(answer(bob, 77, 3), 0u);
  EXPECT_EQ(answer(bob, 77, 4), 119u);  // answered already
  // A request message a user sends makes nothing answerable.
  request.setRequestId(88);
  const auto forged = request.convertToData();
  auto message = text(1, kBob, std::string(forged.begin(), forged.end()), 5);
  message->setMessageType(12);
  // The send itself succeeds as an ordinary message. What it must not do is open request 88, or a
  // user could make up requests in another's name.
  ASSERT_FALSE(call(alice, 355, message).error);
  EXPECT_EQ(answer(bob, 88, 3), 117u);
  // Six attempts were made and one was accepted, so refused answers leave no record.
  ASSERT_EQ(relay_.requestAnswers().size(), 1u);
  EXPECT_EQ(relay_.requestAnswers()[0].status, 3u);
  ASSERT_TRUE(runUntil([&] { return log.contains("Sync of command 400 has no reader"); }));
  // The log line shows that the sync did arrive and was dropped, so the empty list is not a matter
  // of timing.
  EXPECT_TRUE(bobsTablet.syncs.empty());
}

// The demo world: accepting Freya's request (as the system chat's Accept
// does) makes her and the demo account buddies; declining would not. The
// stranger to find keeps a uid of her own.
TEST_F(ChatRelayTest, TheDemoBuddyRequestAcceptedMakesBothBuddies) {
  devserver::UserDirectory directory;
  directory.install(messenger());
  devserver::addDemoAccount(directory);
  devserver::addDemoSystemChat(relay_, directory);
  // Gives the demo user a messenger login under the password pattern that signIn expects; the
  // directory holds the profile and the buddy lists.
  messenger().addAccount("demo", "d-secret", devserver::kDemoUID);
  EXPECT_NE(devserver::kDemoRequesterUID, devserver::kDemoStrangerUID);
  ASSERT_TRUE(directory.user(devserver::kDemoStrangerUID));
  EXPECT_EQ(directory.user(devserver::kDemoStrangerUID)->username, "farida");

  Device& demo = signIn("demo");
  // Looks in one user's list only. Buddies are stored on both sides, so the test asks in both
  // directions.
  auto isBuddy = [&](std::uint64_t owner, std::uint64_t other) {
    for (const auto& b : directory.account(owner).buddies)
      if (b.uid == other) return true;
    return false;
  };
  EXPECT_FALSE(isBuddy(devserver::kDemoUID, devserver::kDemoRequesterUID));
  // Taken before the answer, so that the comparison below shows the list version rose because of
  // it. A client compares versions to learn that its list is out of date.
  const auto versionBefore = directory.account(devserver::kDemoUID).buddyListVersion;
  auto ask = std::make_shared<MoxDataRequestProcessRequest>();
  ask->setRequestId(devserver::kDemoBuddyRequestID);
  ask->setStatus(3);
  ASSERT_EQ(resultOf(call(demo, 400, ask)), 0u);
  EXPECT_TRUE(isBuddy(devserver::kDemoUID, devserver::kDemoRequesterUID));
  EXPECT_TRUE(isBuddy(devserver::kDemoRequesterUID, devserver::kDemoUID));
  EXPECT_GT(directory.account(devserver::kDemoUID).buddyListVersion, versionBefore);
  // The demo account hears of its new buddy (326).
  EXPECT_TRUE(runUntil([&] { return !demo.notified<MoxProtobufObject>(326).empty(); }));
  // The directory is local to this test and is destroyed before the fixture's relay, so the
  // listener that changes it is taken out first.
  relay_.setRequestAnswerListener({});
}

// Seeded faults: a lost reply whose message was stored, a resend that finds
// it, errors that store nothing, and late replies.
TEST_F(ChatRelayTest, LostErroneousAndLateRepliesOfSends) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  // Drops every reply to 355. The request is still handled, so the message is stored and pushed
  // while the sender hears nothing.
  messenger().setReplyFaults(355, devserver::ReplyFaults::Plan{.dropRate = 1});
  // Sent by hand, because send() would wait for the reply that is being dropped.
  auto lost = alice.tcp->sendPacketWithCommand(355, text(1, kBob, "lost reply", 50));
  rx::testing::Recorder<Packet> wait(alice.router->didReceiveTCPPacketWithRequest(lost));
  // Bob's notify proves that the server has handled the send. Moving the clock before that could
  // time the request out with the message not yet stored.
  ASSERT_TRUE(runUntil([&] { return bob.notified<MoxDataMessageNotifyRequest>(356).size() == 1; }));
  advance(MoxPacketRouter::kReplyTimeout);
  ASSERT_TRUE(runUntil([&] { return wait->terminated(); }));
  EXPECT_TRUE(wait->error);

  messenger().setReplyFaults(355, std::nullopt);
  // The same sender, unique id and content lead back to message 1, so the client's retry after a
  // timeout does not double the message.
  EXPECT_EQ(send(alice, kBob, "lost reply", 50).messageId(), 1u);
  EXPECT_EQ(relay_.messages(kAlice, 1, kBob).size(), 1u);

  // An injected error differs from a drop: the request is turned away before the relay stores it,
  // so the count below stays at one.
  messenger().setReplyFaults(355, devserver::ReplyFaults::Plan{.errorRate = 1, .errorResult = 5});
  EXPECT_EQ(resultOf(call(alice, 355, text(1, kBob, "refused", 51))), 5u);
  EXPECT_EQ(relay_.messages(kAlice, 1, kBob).size(), 1u);

  // Every reply held for one to four ticks: they come back out of order,
  // each with its own id, once enough frames have passed.
  messenger().setReplyFaults(355, devserver::ReplyFaults::Plan{.delayRate = 1, .maxDelay = 4});
  std::vector<MoxPacketRouter::RequestHandle> handles;
  std::vector<std::unique_ptr<rx::testing::Recorder<Packet>>> replies;
  std::vector<std::uint64_t> arrival;
  // Sees every packet on the connection in the order it arrives, and is subscribed before the
  // first send so that no reply is missed.
  rx::testing::Recorder<Packet> all(alice.router->didReceiveTCPPacket());
  // Unique ids 60 to 71. With one message already stored, the twelve get message ids 2 to 13 in
  // the order they are sent.
  for (int i = 0; i < 12; ++i) {
    handles.push_back(
        alice.tcp->sendPacketWithCommand(355, text(1, kBob, "late " + std::to_string(i), 60 + i)));
    replies.push_back(std::make_unique<rx::testing::Recorder<Packet>>(
        alice.router->didReceiveTCPPacketWithRequest(handles.back())));
  }
  // The one message from before plus these twelve. Storing does not wait for the held replies.
  ASSERT_TRUE(runUntil([&] { return relay_.messages(kAlice, 1, kBob).size() == 13; }));
  // The clock moves a tick at a time until every reply is back: a reply the
  // messenger holds only after a tick has passed (its message already stored)
  // still comes out.
  ASSERT_TRUE(runUntil([&] {
    // The condition does work of its own: each poll moves the reply clock one tick further.
    messenger().advanceReplyClock(1);
    return std::all_of(replies.begin(), replies.end(), [](auto& r) { return (*r)->terminated(); });
  }));
  for (int i = 0; i < 12; ++i) {
    ASSERT_FALSE((*replies[i])->error);
    // However late a reply is, it has to reach the request it answers: the first send gets id 2,
    // the twelfth id 13.
    EXPECT_EQ(static_cast<MoxDataMessageSendReply&>(*(*replies[i])->values[0]->body()).messageId(), 2u + i);
  }
  std::vector<std::uint64_t> order;
  // The recorder sees pushes as well, so the list is narrowed to replies of 355, and their request
  // ids are collected in order of arrival.
  for (auto& p : all->values)
    if (p->header()->command() == 355u) order.push_back(p->header()->anId().value_or(0));
  ASSERT_EQ(order.size(), 12u);
  EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
  // Nothing may stay held once every reply is out, or it would surface later, in the middle of
  // other traffic.
  EXPECT_EQ(messenger().heldReplies(), 0u);
}

TEST_F(ChatRelayTest, LateNotifiesAndSyncsToTheRequestingConnection) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  // The plan is set for the notify command, so the pushes to bob are held while the replies to
  // alice come back at once.
  messenger().setReplyFaults(356, devserver::ReplyFaults::Plan{.delayRate = 1, .maxDelay = 5});
  for (int i = 0; i < 8; ++i) send(alice, kBob, "n" + std::to_string(i), 80 + i);
  // Five ticks are the longest delay in the plan, enough to release whatever is being held.
  messenger().advanceReplyClock(5);
  ASSERT_TRUE(runUntil([&] { return bob.notified<MoxDataMessageNotifyRequest>(356).size() == 8; }));
  std::vector<std::uint64_t> ids;
  for (auto& n : bob.notified<MoxDataMessageNotifyRequest>(356))
    ids.push_back(n->messages().at(0)->messageId().value_or(0));
  EXPECT_FALSE(std::is_sorted(ids.begin(), ids.end()));
  // Once sorted, the ids must be exactly 1 to 8, which shows that the delays neither lost nor
  // doubled a notify.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  // Syncs can be made to reach the sending connection too.
  relay_.setSyncsToRequester(true);
  // Ids 1 to 8 are taken by the delayed messages, so the echoed reply must name 9.
  EXPECT_EQ(send(alice, kBob, "echo", 90).messageId(), 9u);
  ASSERT_TRUE(runUntil([&] { return alice.syncs.size() == 1; }));
  EXPECT_EQ(MoxDataMessageSendReply::objectFromData(*alice.syncs[0]->replyBody())->messageId(), 9u);
}

// Out of reach and back: what was stored stays, and a resend over the new
// connection finds the message whose reply the old one never got.
TEST_F(ChatRelayTest, ResendAfterTheMessengerWasOutOfReachFindsTheStoredMessage) {
  Device& alice = signIn("alice");
  Device& bob = signIn("bob");
  messenger().setReplyFaults(355, devserver::ReplyFaults::Plan{.dropRate = 1});
  auto lost = alice.tcp->sendPacketWithCommand(355, text(1, kBob, "once", 70));
  rx::testing::Recorder<Packet> wait(alice.router->didReceiveTCPPacketWithRequest(lost));
  // Waits on the store itself, since the reply is dropped. Cutting the connections earlier could
  // lose the request and leave nothing for the resend to find.
  ASSERT_TRUE(runUntil([&] { return relay_.messages(kAlice, 1, kBob).size() == 1; }));
  messenger().setReplyFaults(355, std::nullopt);

  // Existing connections are closed as well, and new ones fail until this is turned off again.
  messenger().setUnreachable(true);
  ASSERT_TRUE(runUntil([&] { return !alice.tcp->isConnected() && !bob.tcp->isConnected(); }));
  ASSERT_TRUE(runUntil([&] { return wait->terminated(); }));  // the wait fails with the connection
  auto retry = MoxTCPClient::create(alice.router, true);
  // A delegate of its own, so that its count covers this attempt and not the connection alice has
  // just lost.
  auto retryDelegate = std::make_shared<Delegate>();
  retry->setDelegate(retryDelegate);
  retry->connectToAddress("127.0.0.1:" + std::to_string(server().port("messengerTCP")));
  ASSERT_TRUE(runUntil([&] { return retryDelegate->disconnects == 1; }));
  EXPECT_EQ(messenger().loggedInConnections(), 0u);

  messenger().setUnreachable(false);
  Device& back = signIn("alice");
  // A resend is recognised by the sender's uid, the conversation, the unique id and the content.
  // The connection plays no part, so the new sign-in finds message 1.
  EXPECT_EQ(send(back, kBob, "once", 70).messageId(), 1u);
  EXPECT_EQ(relay_.messages(kAlice, 1, kBob).size(), 1u);
  EXPECT_EQ(relay_.repeatedSends(), 1u);
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// The demo buddies answer the demo account from tables of their own: typing
// first, the reply after the answer delay, a photograph now and then; the
// offline buddy's sends fail and a buddy without a table says nothing.
TEST_F(ChatRelayTest, DemoBuddiesTypeThenAnswerFromTheirOwnReplies) {
  constexpr std::uint64_t kDemo = 10001, kAino = 10002, kChidi = 10004, kEmeka = 10006;
  messenger().addAccount("demo", "d-secret", kDemo);
  struct Later {
    std::chrono::milliseconds delay;
    std::function<void()> task;
  };
  // Holds what the buddies want done later. The test runs these tasks itself, in order, so it can
  // look at the state between typing and answer without waiting for real time.
  std::vector<Later> pending;
  devserver::addDemoBuddyAnswers(relay_, &server().fileServer(),
                                 [&](std::chrono::milliseconds delay, std::function<void()> task) {
                                   pending.push_back({delay, std::move(task)});
                                 });
  Device& demo = signIn("demo");
  // The conversation holds both directions, so the demo user's own messages are filtered out by
  // sender.
  auto answersOf = [&](std::uint64_t buddy) {
    std::vector<devserver::ChatRelay::Message> out;
    for (const auto& m : relay_.messages(kDemo, 1, buddy))
      if (m.fromUID == buddy) out.push_back(m);
    return out;
  };
  // Sends one message and runs what the buddy does about it, in time order.
  auto say = [&](std::uint64_t buddy, const std::string& text, std::uint64_t unique) {
    // Leftovers from the message before would spoil the count of two below.
    pending.clear();
    send(demo, buddy, text, unique);
    // One task for typing and one for the answer. A failed ASSERT here leaves only this lambda;
    // the test goes on after it.
    ASSERT_TRUE(runUntil([&] { return pending.size() == 2; }));
    EXPECT_EQ(pending[0].delay, devserver::kDemoTypingDelay);
    EXPECT_EQ(pending[1].delay, devserver::kDemoAnswerDelay);
    const auto before = answersOf(buddy).size();
    pending[0].task();
    ASSERT_FALSE(relay_.typingEvents().empty());
    const auto typing = relay_.typingEvents().back();
    EXPECT_EQ(typing.fromUID, buddy);
    EXPECT_TRUE(typing.typing);
    EXPECT_EQ(answersOf(buddy).size(), before) << "typing comes before the answer";
    pending[1].task();
    // The answer task also ends the typing, so the buddy does not appear to go on writing after
    // the reply has come.
    EXPECT_FALSE(relay_.typingEvents().back().typing);
  };

  const auto& aino = devserver::demoRepliesOf(kAino);
  // The test uses the first three replies; a shorter table would make the indexes below run past
  // its end.
  ASSERT_GE(aino.size(), 3u);
  say(kAino, "Hello Aino", 1);
  ASSERT_EQ(answersOf(kAino).size(), 1u);
  EXPECT_EQ(answersOf(kAino)[0].message, std::string(aino[0].text));
  EXPECT_NE(answersOf(kAino)[0].message, std::string("Hello Aino")) << "no echo";
  say(kAino, "Fine, you?", 2);
  // A buddy goes through the table one reply per message, so the second message gets entry 1
  // whatever it says.
  EXPECT_EQ(answersOf(kAino).back().message, std::string(aino[1].text));
  // Her third reply carries a photograph: a picture message whose file is on
  // the file server.
  ASSERT_TRUE(aino[2].photo);
  say(kAino, "What are you doing?", 3);
  const auto third = answersOf(kAino);
  // One answer each to the first two messages and two to the third: its text and, as a message of
  // its own, the picture.
  ASSERT_EQ(third.size(), 4u);
  EXPECT_EQ(third[2].message, std::string(aino[2].text));
  ASSERT_TRUE(third[3].message);
  EXPECT_NE(third[3].message->find("<img"), std::string::npos);
  // Skips the five characters of md5=" and takes the 32 hex digits that follow.
  const auto md5 = third[3].message->substr(third[3].message->find("md5=\"") + 5, 32);
  const auto& photo = devserver::DemoPhotos::shared().named(aino[2].photo).picture;
  const auto name = devserver::FileServer::fileNameFor(photo.jpeg);
  // File names start with the MD5 text of the content, so this ties the picture message to the
  // very bytes the file server must hold.
  EXPECT_EQ(name.substr(0, 32), md5);
  EXPECT_EQ(server().fileServer().file(name), photo.jpeg);

  // Chidi answers in words of his own.
  say(kChidi, "Hello Chidi", 4);
  // Chidi starts at his first reply although Aino is already past her third: the place in the
  // table is kept per buddy.
  ASSERT_EQ(answersOf(kChidi).size(), 1u);
  EXPECT_EQ(answersOf(kChidi)[0].message, std::string(devserver::demoRepliesOf(kChidi)[0].text));
  EXPECT_NE(answersOf(kChidi)[0].message, answersOf(kAino)[0].message);

  // Bastian is offline: the send fails, nobody types. Emeka has no replies.
  pending.clear();
  // Sent with call(), since send() would count the refusal as a test failure.
  EXPECT_NE(resultOf(call(demo, 355, text(1, devserver::kDemoOfflineBuddyUID, "there?", 5))), 0u);
  send(demo, kEmeka, "hi", 6);
  // Lets anything the send set off come in first, so that an empty list means nobody scheduled an
  // answer.
  runUntilIdle();
  EXPECT_TRUE(pending.empty());
  EXPECT_TRUE(devserver::demoRepliesOf(kEmeka).empty());
}

// The photographs come from the packaged set, scaled to the sizes served;
// a folder without any is a clear error.
TEST(DemoPhotosTest, PhotographsAreScaledAndAMissingSetIsNamed) {
  const auto& photos = devserver::DemoPhotos::shared();
  ASSERT_GT(photos.size(), 2u);
  for (std::size_t i = 0; i < photos.size(); ++i) {
    const auto& set = photos.at(i);
    // The longer side is scaled to 640, so the check holds for upright and wide photographs alike.
    EXPECT_EQ(std::max(set.picture.width, set.picture.height), 640u) << set.picture.name;
    EXPECT_EQ(set.avatar.width, 240u);
    EXPECT_EQ(set.thumbnail.height, 96u);
    EXPECT_EQ(set.picture.jpeg.substr(0, 2), "\xff\xd8") << "a JPEG";
  }
  // Every photograph the demo names is in the set (a missing name would
  // quietly fall back to the first).
  std::vector<std::string> used{"LadyBird", "Garden", "YellowFlower", "GreenMeadow", "Aqua", "Dune"};
  for (std::uint64_t buddy : {10002u, 10004u, 10005u})
    for (const auto& reply : devserver::demoRepliesOf(buddy))
      if (reply.photo) used.push_back(reply.photo);
  for (const auto& name : used) EXPECT_EQ(photos.named(name).picture.name, name);
  // The centred crop: a 4 x 2 picture, left half black, right half white,
  // scaled to 1 x 1 averages the middle two columns.
  std::vector<std::uint8_t> rgb;
  // Row by row, three bytes per pixel: the two left columns are 0, the two right ones 200.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 3; ++c) rgb.push_back(x < 2 ? 0 : 200);
  // The target is square, so the 4 x 2 picture is cut to its middle 2 x 2, columns 1 and 2. Their
  // values 0 and 200 average to 100; a crop from the left edge would give 0.
  const auto one = devserver::DemoPhotos::scaled(rgb, 4, 2, 1, 1);
  ASSERT_EQ(one.size(), 3u);
  EXPECT_EQ(one[0], 100);
  const auto empty = std::filesystem::temp_directory_path() / "tolvan-no-demo-photos";
  // The folder exists but holds nothing, so the error tested is the one for missing photographs
  // and not for a missing folder.
  std::filesystem::create_directories(empty);
  try {
    (void)devserver::DemoPhotos::load(empty, 4);
    ADD_FAILURE() << "an empty folder loads";
  } catch (const std::runtime_error& e) {
    // The message has to name what was looked for, so that whoever runs the server can tell what
    // to install.
    EXPECT_NE(std::string(e.what()).find("mate-backgrounds"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// With the file server, the second demo clan's screenshot is a photograph
// it serves, named by its content and carrying its MD5.
TEST(DemoClansTest, TheScreenshotIsAPhotographOnTheFileServer) {
  // A plain TEST without the network fixture: the clan relay and the file server are used
  // directly, with no messenger or client.
  devserver::ClanRelay clans;
  devserver::FileServer files;
  devserver::addDemoClans(clans, &files);
  const auto messages = clans.messages(devserver::kDemoSecondClanID);
  const auto shot = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
    return m.attachment.find("/download/") != std::string::npos;
  });
  // Must come before the iterator is used, as there may be no such message.
  ASSERT_NE(shot, messages.end());
  const std::string prefix = "https://files.tolvan.test/fileserver/download/";
  // rfind with position 0 matches at the start or not at all, so 0 means the attachment begins
  // with the prefix.
  ASSERT_EQ(shot->attachment.rfind(prefix, 0), 0u) << shot->attachment;
  // The file name is the 64 characters after the prefix.
  const std::string name = shot->attachment.substr(prefix.size(), 64);
  const auto bytes = files.file(name);
  ASSERT_TRUE(bytes);
  // Naming the bytes afresh gives the same name, so it really comes from the content.
  EXPECT_EQ(devserver::FileServer::fileNameFor(*bytes), name);
  // After the prefix, the name fills positions 0 to 63, a separator stands at 64, and the rest
  // from 65 on is the MD5, equal to the first 32 characters of the name.
  EXPECT_EQ(shot->attachment.substr(prefix.size() + 65), name.substr(0, 32));
}

}  // namespace
}  // namespace tolvan
