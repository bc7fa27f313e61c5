// The user manager's user information against the devserver: batched
// requests, the refresh rules on the manual clock, notifies, syncs and the
// server's user query, on a real hub and store.
#include <algorithm>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/UserDirectory.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxPasswordCredentialsTestSupport.h"
#include "net/MoxPasswordHash.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPClientUser.h"
#include "net/MoxTCPError.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/Encoding.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataBuddyBlackListRequest.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataFbUserInfo.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxDataUserAccountInfoGetReply.h"
#include "protocol/MoxDataUserAccountUpdateRequest.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserInfoQueryReply.h"
#include "protocol/MoxDataUserInfoUpdateReply.h"
#include "protocol/MoxDataUserKppInfoNotifyRequest.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxDataUserStatusUpdateRequest.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"
#include "store/KWChatObjectID.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxBuddyList.h"
#include "store/MoxChat.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxFailingSaves.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::Bytes;
using Kind = KWUserManager::InfoKind;

// Stands in for the app's side of the TCP client: hands out the session key and announces the
// login. Until logIn() has stored a key, sessionKeyForTCPClient answers nullopt. The connect and
// disconnect callbacks do nothing, as the tests watch the client itself.
class Delegate : public MoxNetworkClientDelegate {
 public:
  std::optional<Bytes> sessionKeyForTCPClient(MoxTCPClient&) override { return sessionKey; }
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override { return login.signal(); }
  void tcpClientDidConnectToServer(MoxTCPClient&, const std::string&) override {}
  void tcpClientDidDisconnectWithError(MoxTCPClient&, const platform::Error&) override {}
  std::optional<Bytes> sessionKey;
  // Replays the last login to whoever subscribes later, so a manager created only when a test
  // first asks the hub for it still learns that the user is logged in.
  rx::ReplaySubject<rx::Unit> login{1};
};

// Runs one hub against the in-process devserver as account 501. The directory scripts what the
// server answers, the tests call the user manager, and both ends are then checked: the rows in the
// store and the requests the server logged.
class KWUserInfoHubTest : public devserver::testing::NetTest {
 protected:
  // The account and the directory's handlers are in place before logIn() sends anything. A fatal
  // failure inside logIn() returns from that helper only, but gtest then skips the test body, so
  // no test runs half logged in.
  void SetUp() override {
    NetTest::SetUp();
    messenger().addAccount("alice", "secret", 501);
    directory.install(messenger());
    hub = KWClientStream::create();
    router = std::make_shared<MoxPacketRouter>();
    client = MoxTCPClient::create(router, true);
    router->setSessionClient(client);
    delegate = std::make_shared<Delegate>();
    client->setDelegate(delegate);
    // The hub has to hold this router and client before a test first asks for a manager, since
    // packets are sent on this client and the tests await replies on this router.
    KWTestHub::install(*hub, &KWClientStream::moxPacketRouter, router);
    KWTestHub::install(*hub, &KWClientStream::moxTCPClient, client);
    // The session's id is the id the server knows alice by. Rows the manager writes for the
    // current user are therefore found under stored(501).
    hub->setSession(std::make_shared<KWSessionUser>(501));
    logIn();
  }
  // The hub goes first, while the client and router its managers work with still exist. Running
  // the loop until idle then lets work already queued finish before the base fixture shuts down.
  void TearDown() override {
    hub.reset();
    client.reset();
    router.reset();
    runUntilIdle();
    NetTest::TearDown();
  }
  devserver::Messenger& messenger() { return server().messenger(); }
  KWUserManager& manager() { return *hub->manager<KWUserManager>(); }

  // Returns the reply packet to the given request, or null when the wait ended without one, so
  // callers assert on the result before reading its body.
  MoxPacketRouter::TCPPacketPtr await(const MoxRequestHandle& handle) {
    auto r = rx::testing::wait(router->didReceiveTCPPacketWithRequest(handle));
    return r.values.empty() ? nullptr : r.values.front();
  }
  // Logs in by hand in two round trips: the prepare reply yields the salt and verify code, which
  // the credentials need to derive the key for the real login. It returns void because ASSERT
  // macros can only be used in void functions.
  void logIn() {
    client->connectToAddress("127.0.0.1:" + std::to_string(server().port("messengerTCP")));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return client->isConnected(); }, 10s));
    MoxTestPasswordCredentials credentials("alice", "secret");
    auto pre = await(requestPreLogin(*client, credentials));
    ASSERT_TRUE(pre);
    auto& preReply = static_cast<MoxDataLoginPrepareReply&>(*pre->body());
    MoxDataLoginPrepareReplyData data;
    // The prepare reply brings the key for its own data along. The login reply below does not: its
    // data opens only with the key derived from the password.
    data.parseFromData(*decryptedXTEACBCWithData(*preReply.data(), *preReply.encryptKey()));
    credentials.salt = data.salt();
    credentials.verifyCode = data.verifyCode();
    auto login = await(requestLogin(*client, credentials, Bytes(16, 7)));
    ASSERT_TRUE(login);
    MoxDataLoginReplyData replyData;
    // Read only after the salt and verify code are set, as the key is derived from them. The first
    // 16 bytes alone serve as the key for the login reply, so a longer derived key is cut.
    const Bytes derived = *credentials.encryptionKey();
    replyData.parseFromData(*decryptedXTEACBCWithData(*static_cast<MoxDataLoginReply&>(*login->body()).data(),
                                                      Bytes(derived.begin(), derived.begin() + 16)));
    // The key is stored before the login is announced: a subscriber may send a packet at once, and
    // the client asks the delegate for the key.
    delegate->sessionKey = replyData.sessionKey();
    delegate->login.sendNext(rx::unit);
  }

  // Subscribes and turns the main loop until the signal ends or 20 seconds pass. The recording
  // keeps the values and the error apart, so tests can tell a success with no value from a
  // failure.
  template <class T>
  rx::testing::Recording<T> run(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, 20s);
  }
  // Stored users on the main context.
  MoxUser stored(uint64_t id) {
    auto& main = *hub->moxStorage()->mainContext();
    MoxUser user;
    main.performAndWait([&] { user = MoxUser::fetchUser(id, main); });
    return user;
  }
  // The users come back in the order of the ids asked for; the map fetched from the store is only
  // used for lookup.
  std::vector<MoxUser> storedUsers(const std::vector<uint64_t>& ids) {
    auto& main = *hub->moxStorage()->mainContext();
    std::vector<MoxUser> users;
    main.performAndWait([&] {
      auto map = MoxUser::fetchUserArrMap(ids, main);
      for (auto id : ids) users.push_back(map[id]);
    });
    return users;
  }
  // Counts since the server started, not since the last call. A test that may have sent the
  // command before takes the count first and compares with that number plus one.
  size_t received(uint32_t command) {
    auto all = messenger().receivedCommands();
    return static_cast<size_t>(std::count(all.begin(), all.end(), command));
  }
  // Turns the main loop while it waits, so pushed packets are handled meanwhile. It returns false
  // after ten seconds, hence the ASSERT around each call.
  bool waitFor(const std::function<bool()>& condition) {
    return platform::RunLoop::main().runUntil(condition, 10s);
  }

  // The server's users and accounts, and a log of what each command asked for. Changing an entry
  // alone tells the client nothing; a push or a request has to carry it over.
  devserver::UserDirectory directory;
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<MoxPacketRouter> router;
  std::shared_ptr<MoxTCPClient> client;
  std::shared_ptr<Delegate> delegate;
};

// With 120 users and chunks of 50, three requests go out: 50, 50 and 20. The caller still gets a
// single value, once all chunks are stored.
TEST_F(KWUserInfoHubTest, BatchedRequestsGoInChunksOfTheLimitAndWriteOnlyTheirUsers) {
  std::vector<uint64_t> ids;
  for (uint64_t id = 1000; id < 1120; ++id) {
    ids.push_back(id);
    directory.setUser({.uid = id, .username = "u" + std::to_string(id), .basicVersion = 2});
  }
  ASSERT_FALSE(run(manager().digestMoxDataUserStatusArr({})).error);  // nothing to write
  // Users the store holds, without basic info yet.
  std::vector<std::shared_ptr<MoxDataUserStatus>> statuses;
  for (auto id : ids) {
    auto s = std::make_shared<MoxDataUserStatus>();
    s->setUid(id);
    statuses.push_back(s);
  }
  // A status is enough to create a row. These users therefore exist with no username and no basic
  // info version, and what is found there later must come from the request under test.
  ASSERT_FALSE(run(manager().digestMoxDataUserStatusArr(statuses)).error);
  auto users = storedUsers(ids);

  auto result = run(manager().requestUpdatedUserInfoForUserArr(Kind::Basic, users));
  ASSERT_FALSE(result.error) << result.error->describe();
  EXPECT_EQ(result.values.size(), 1u);
  // 289 is the command that Kind::Basic sends, and 291 the one for Kind::Full. The log holds one
  // list of ids per request.
  auto asked = directory.requestedUsers(289);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].size() + asked[1].size() + asked[2].size(), 120u);
  std::vector<size_t> sizes{asked[0].size(), asked[1].size(), asked[2].size()};
  // Sorted because the order in which the chunks reach the server is no part of the contract; only
  // their sizes are.
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<size_t>{20, 50, 50}));
  EXPECT_EQ(stored(1000).usernameValue(), "u1000");
  EXPECT_EQ(stored(1119).basicInfoVersionValue(), 2);

  // No list fails at once; an empty one sends nothing.
  auto missing = run(manager().requestUpdatedUserInfoForUserArr(Kind::Basic, std::nullopt));
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->code(), 2457);
  auto empty = run(manager().requestUpdatedUserInfoForUserArr(Kind::Full, std::vector<MoxUser>{}));
  EXPECT_FALSE(empty.error);
  EXPECT_EQ(empty.values.size(), 1u);
  EXPECT_TRUE(directory.requestedUsers(291).empty());

  // A server error fails the whole request once every chunk has finished.
  const nlohmann::json limitOfOne = {{"REQUEST_LIST_SIZE_LIMIT", 1}};
  // The shared messenger limits cut the list (a limit of 1: one user each).
  MoxConstantObj::sharedInstance(hub->managerFile()->rootPath())->updateWithDictionary(&limitOfOne);
  messenger().setErrorResult(291, 5);
  auto failed = run(manager().requestUpdatedUserInfoForUserArr(Kind::Full, storedUsers({1000, 1001})));
  EXPECT_TRUE(failed.error);
  // Two users at a limit of one make two requests, and both arrive although each is refused: the
  // failure of one chunk does not hold back the other.
  EXPECT_EQ(received(291), 2u);
}

// The clock moves only through advance(), so the times can be followed: 7 is asked for at 0 s,
// both ids are refreshed at 600 s, and the last basic refresh comes at 1201 s.
TEST_F(KWUserInfoHubTest, RefreshRulesAskOncePerTenMinutesAndMakeUnknownUsers) {
  directory.setUser({.uid = 7, .username = "jo", .nickname = "Jo", .basicVersion = 3});
  directory.setUser({.uid = 8, .username = "kim", .basicVersion = 1});

  auto first = run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {7}));
  ASSERT_FALSE(first.error);
  ASSERT_EQ(first.values.size(), 1u);
  ASSERT_EQ(first.values[0].size(), 1u);
  EXPECT_EQ(first.values[0][0].userID(), 7u);
  EXPECT_EQ(stored(7).nicknameValue(), "Jo");
  EXPECT_EQ(directory.requestedUsers(289).size(), 1u);

  // Within ten minutes: no packet. A refresh where only 8 is due asks for 8
  // alone and stamps both.
  advance(600s);
  ASSERT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {7, 8})).error);
  auto asked = directory.requestedUsers(289);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], (std::vector<uint64_t>{8}));
  ASSERT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {7})).error);
  EXPECT_EQ(directory.requestedUsers(289).size(), 2u);  // 7 was stamped again with 8
  // This makes 1201 s, which is 601 after the stamp at 600 s. The age has to exceed ten minutes,
  // so 7 is now due again and a third request goes out.
  advance(601s);
  ASSERT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {7})).error);
  EXPECT_EQ(directory.requestedUsers(289).size(), 3u);

  // A failed refresh stamps nothing: the next call asks again. Its user
  // stays stored.
  messenger().setErrorResult(291, 5);
  // The row for 9 is made before the request is sent, which is why it outlives the refusal. The
  // missing stamp is what lets the next call ask again without any advance of the clock.
  EXPECT_TRUE(run(manager().updatedInfoUsersForUserIDs(Kind::Full, {9})).error);
  EXPECT_TRUE(stored(9));
  messenger().setErrorResult(291, std::nullopt);
  EXPECT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Full, {9})).error);
  // One refused request and one answered. User 9 was never given to the directory, and the second
  // refresh succeeds all the same.
  EXPECT_EQ(received(291), 2u);
}

// Covers both places where a save can fail: making the row for an unknown user (7), and writing
// the server's answer into an existing row (9).
TEST_F(KWUserInfoHubTest, AFailedSaveFailsTheRefreshAndStampsNobody) {
  devserver::UserDirectory::User al;
  al.uid = 9;
  al.username = "al";
  al.nickname = "Al";
  al.basicVersion = 2;
  directory.setUser(al);
  auto& priv = *hub->moxPrivateContext();
  priv.performAndWait([&] {
    MoxUser::getOrCreateUser(9, &priv);  // stored, never refreshed
    // Saving belongs inside the block, on the private context's own queue. Row 9 must be on disk
    // before saves start to fail, or it would be just another unknown user.
    ASSERT_TRUE(hub->moxStorage()->savePrivateContext().ok());
  });
  runUntilIdle();
  ASSERT_TRUE(testing::failEverySave(hub->moxStorage()->store()->path()));

  // An unknown user cannot be made, and the answer for a stored one cannot
  // be kept: each refresh fails and marks nobody refreshed, so the next one
  // asks again.
  EXPECT_TRUE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {7})).error);
  // The row made in memory must not linger after its save failed, or later calls would take 7 for
  // a stored user.
  EXPECT_FALSE(stored(7));
  EXPECT_TRUE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {9})).error);
  // Counted after the first failed refresh, so the one request added by the second shows that no
  // stamp was left behind. The clock has not moved, so a stamp would have suppressed it.
  const size_t asked = directory.requestedUsers(289).size();
  EXPECT_TRUE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {9})).error);
  EXPECT_EQ(directory.requestedUsers(289).size(), asked + 1);
  EXPECT_NE(stored(9).nicknameValue(), "Al");
  // A digest of the current user fails the same way, rather than answering success.
  EXPECT_TRUE(run(manager().updateCurrentUserFacebookConnectedStatus(true)).error);
}

// Three ways a change arrives without this client asking: a user info notify, a sync of a request
// made elsewhere, and a sync whose reply holds the data.
TEST_F(KWUserInfoHubTest, NotifiesAndSyncsReachTheStore) {
  directory.setUser({.uid = 8, .username = "kim", .nickname = "Kim"});
  directory.renameUser(8, "Kimmy");
  directory.pushUserInfoNotify({8});  // an unknown user is made
  // The row does not exist until the notify is handled, so the condition tests for the user before
  // it reads the nickname.
  ASSERT_TRUE(waitFor([&] { return stored(8) && stored(8).nicknameValue() == "Kimmy"; }));
  EXPECT_EQ(stored(8).basicInfoVersionValue(), 2);

  // A platform-info notify without its entry changes nothing.
  messenger().pushNotify(kCmdUserKppInfoNotify,
                         platform::toString(MoxDataUserKppInfoNotifyRequest().convertToData()));

  // One builder serves request and reply headers. The result of 0 marks the synced request as one
  // the server accepted.
  auto header = [](uint32_t command) {
    auto h = std::make_shared<MoxDataClientPacketHeader>();
    h->setCommand(command);
    h->setResult(0);
    return h;
  };
  // A status update made on another device.
  auto status = std::make_shared<MoxDataUserStatus>();
  status->setUid(8);
  status->setStatus(MoxUser::kStatusPcOnline);
  MoxDataUserStatusUpdateRequest statusRequest;
  statusRequest.setStatus(status);
  // The sync repeats a request of another device together with the header of its reply. For a
  // status the new value is in the request body, so no reply body is set.
  MoxDataRequestSyncRequest statusSync;
  statusSync.setRequestHeader(header(kCmdUserStatusUpdate));
  statusSync.setRequestBody(statusRequest.convertToData());
  statusSync.setReplyHeader(header(kCmdUserStatusUpdate));
  messenger().pushSync(platform::toString(statusSync.convertToData()));
  ASSERT_TRUE(waitFor([&] { return stored(8).statusValue() == int32_t(MoxUser::kStatusPcOnline); }));

  // An info update: the reply's full info is written.
  auto basic = std::make_shared<MoxDataUserBasicInfo>();
  basic->setUid(8);
  basic->setVersion(5);
  basic->setUsername("kim");
  auto full = std::make_shared<MoxDataUserFullInfo>();
  full->setBasicInfo(basic);
  full->setLocation("Oslo");
  MoxDataUserInfoUpdateReply updateReply;
  updateReply.setUser(full);
  // Here it is the other way round: the request body is left out and the user is taken from the
  // reply body.
  MoxDataRequestSyncRequest infoSync;
  infoSync.setRequestHeader(header(kCmdUserInfoUpdate));
  infoSync.setReplyHeader(header(kCmdUserInfoUpdate));
  infoSync.setReplyBody(updateReply.convertToData());
  messenger().pushSync(platform::toString(infoSync.convertToData()));
  // Only the version is waited for. The location and nickname are checked right after it, so all
  // fields of the reply have to become visible in the main context together.
  ASSERT_TRUE(waitFor([&] { return stored(8).basicInfoVersionValue() == 5; }));
  EXPECT_EQ(stored(8).locationValue(), "Oslo");
  EXPECT_EQ(stored(8).nicknameValue(), "");  // an absent nickname clears it
}

// The first part runs the server's query by id, username and email; the second replaces the
// server's answer to feed the manager an incomplete entry.
TEST_F(KWUserInfoHubTest, ServerSearchStoresTheFoundUsers) {
  directory.setUser({.uid = 8, .username = "kim", .nickname = "Kim", .email = "kim@example.org"});
  struct Case {
    std::string text;
    uint32_t type;
    size_t found;
  };
  // "KIM" finds the user stored as "kim", so the username query ignores case. The last case finds
  // nobody and takes the error branch below.
  for (const auto& c : std::vector<Case>{{"8", kUserQueryByID, 1},
                                         {"KIM", kUserQueryByUsername, 1},
                                         {"kim@example.org", kUserQueryByEmail, 1},
                                         {"nobody", kUserQueryByUsername, 0}}) {
    auto result = run(manager().requestSearchUserByString(c.text, c.type));
    if (c.found == 0) {
      // Nobody found is the server's ERROR_ACCOUNT_NOT_EXIST, passed on.
      ASSERT_TRUE(result.error) << c.text;
      EXPECT_TRUE(isTCPErrorOfErrorCode(*result.error, 101));
      continue;
    }
    ASSERT_FALSE(result.error) << c.text;
    ASSERT_EQ(result.values.size(), 1u);
    ASSERT_EQ(result.values[0].size(), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(result.values[0][0].nicknameValue(), "Kim");
    }
  }

  // A reply entry without a user id names nobody: no row for it, least of all user 0.
  messenger().setHandler(kCmdUserInfoQuery, [](const devserver::Messenger::Request&) {
    // From here on this handler answers the user query in place of the directory, whatever text is
    // asked for.
    auto named = std::make_shared<MoxDataUserBasicInfo>();
    named->setUid(9);
    named->setNickname("Nine");
    auto nameless = std::make_shared<MoxDataUserBasicInfo>();
    nameless->setNickname("Nobody");
    MoxDataUserInfoQueryReply reply;
    std::vector<std::shared_ptr<MoxDataUserFullInfo>> users;
    // The entry without an id comes first, so the test also shows that skipping it does not end
    // the digest: 9 is still stored and returned.
    for (const auto& basic : {nameless, named}) {
      users.push_back(std::make_shared<MoxDataUserFullInfo>());
      users.back()->setBasicInfo(basic);
    }
    reply.setUsers(users);
    return std::optional<devserver::Messenger::Reply>(
        devserver::Messenger::Reply{0, platform::toString(reply.convertToData())});
  });
  auto result = run(manager().requestSearchUserByString("N", kUserQueryByUsername));
  ASSERT_FALSE(result.error);
  ASSERT_EQ(result.values.size(), 1u);
  ASSERT_EQ(result.values[0].size(), 1u);
  EXPECT_EQ(result.values[0][0].userID(), 9u);
  EXPECT_FALSE(stored(0));
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// --- the current user's own changes ---------------------------------------------------------

TEST_F(KWUserInfoHubTest, AccountPushesReachTheStoreAndBlacklistingDropsABuddy) {
  // The first half checks that pushes are written to the store. The second sends the blacklist
  // packet directly through the client and checks the server's account alone: 9 leaves the
  // buddies, joins the blacklist, and the list version rises by one.
  devserver::UserDirectory::Account account;
  account.vorns = 77;
  account.buddies = {{.uid = 9}, {.uid = 10}};
  directory.setAccount(501, account);
  directory.pushAccountingNotify(501);
  ASSERT_TRUE(waitFor([&] { return stored(501).vornsValue() == 77; }));
  directory.pushUserStatusNotify({{501, MoxUser::kStatusPcOnline}});
  ASSERT_TRUE(waitFor([&] { return stored(501).statusValue() == int32_t(MoxUser::kStatusPcOnline); }));

  auto request = std::make_shared<MoxDataBuddyBlackListRequest>();
  request->setBuddyUid(9);
  // The reply has to arrive before the account is read, or the server might not have handled the
  // request yet.
  ASSERT_TRUE(await(client->sendPacketWithCommand(325, request)));
  auto after = directory.account(501);
  EXPECT_EQ(after.blacklist, std::vector<uint64_t>{9});
  ASSERT_EQ(after.buddies.size(), 1u);
  EXPECT_EQ(after.buddies[0].uid, 10u);
  EXPECT_EQ(after.buddyListVersion, account.buddyListVersion + 1);
}

// The two updates take their stored value from different sides: profile fields come from the
// server's reply, the status from the request once it was accepted.
TEST_F(KWUserInfoHubTest, ProfileAndStatusChangesStoreWhatTheServerAnswers) {
  directory.setUser({.uid = 501, .username = "alice", .nickname = "Al", .signature = "old"});
  // No nickname sends an empty one; the stored one is the server's answer.
  ASSERT_FALSE(run(manager().updateNickname(std::nullopt)).error);
  EXPECT_EQ(directory.user(501)->nickname, "");
  EXPECT_EQ(stored(501).nicknameValue(), "");
  EXPECT_EQ(stored(501).basicInfoVersionValue(), 2);
  ASSERT_FALSE(run(manager().updateSignature("hello")).error);
  EXPECT_EQ(stored(501).signatureValue(), "hello");

  // A reply without the user's info succeeds and writes nothing.
  messenger().setHandler(kCmdUserInfoUpdate, [](const devserver::Messenger::Request&) {
    return std::optional<devserver::Messenger::Reply>(devserver::Messenger::Reply{});
  });
  // The store keeps the empty nickname, not "Zed". Were the argument written instead of the reply,
  // this is where it would show.
  auto silent = run(manager().updateNickname("Zed"));
  ASSERT_FALSE(silent.error);
  EXPECT_EQ(silent.values.size(), 1u);
  EXPECT_EQ(stored(501).nicknameValue(), "");

  // The status written is the one sent, once the server took it; a refused
  // one is not written.
  ASSERT_FALSE(run(manager().requestUpdateUserStatus(MoxUser::kStatusPcOnline, 501)).error);
  EXPECT_EQ(stored(501).statusValue(), int32_t(MoxUser::kStatusPcOnline));
  EXPECT_EQ(directory.user(501)->status, MoxUser::kStatusPcOnline);
  // Refusing the change to offline must leave the earlier online status in place, so the status
  // may not be written before the reply is in.
  messenger().setErrorResult(kCmdUserStatusUpdate, 5);
  EXPECT_TRUE(run(manager().requestUpdateUserStatus(MoxUser::kStatusOffline, 501)).error);
  EXPECT_EQ(stored(501).statusValue(), int32_t(MoxUser::kStatusPcOnline));
}

// The dot follows the quotas: one username change left and no password change is enough to show
// it, and with both at 0 it goes out.
TEST_F(KWUserInfoHubTest, AccountQuotasAreStoredAndDriveTheAccountRedDot) {
  const std::string dot = KWRedDotManager::accountStatusRedDotID();
  auto& redDots = *hub->manager<KWRedDotManager>();
  devserver::UserDirectory::Account account;
  account.usernameQuota = 1;
  directory.setAccount(501, account);
  auto open = run(manager().updateUserAccountInfo());
  ASSERT_FALSE(open.error);
  ASSERT_EQ(open.values.size(), 1u);
  EXPECT_EQ(open.values[0]->usernameQuota(), std::optional<uint32_t>(1));
  EXPECT_EQ(stored(501).usernameQuotaValue(), 1);
  EXPECT_EQ(stored(501).passwordQuotaValue(), 0);
  EXPECT_TRUE(redDots.isShowing(dot));

  // A failed request touches neither the quotas nor the dot.
  messenger().setErrorResult(kCmdUserAccountInfoGet, 5);
  EXPECT_TRUE(run(manager().updateUserAccountInfo()).error);
  EXPECT_EQ(stored(501).usernameQuotaValue(), 1);
  EXPECT_TRUE(redDots.isShowing(dot));
  // Clears the forced error; without this the next update would fail too and the dot would stay
  // on.
  messenger().setErrorResult(kCmdUserAccountInfoGet, std::nullopt);

  directory.setAccount(501, {});
  ASSERT_FALSE(run(manager().updateUserAccountInfo()).error);
  EXPECT_EQ(stored(501).usernameQuotaValue(), 0);
  EXPECT_FALSE(redDots.isShowing(dot));
}

TEST_F(KWUserInfoHubTest, AccountNameChangesStoreTheUsernameButNeverThePassword) {
  directory.setUser({.uid = 501, .username = "alice"});
  devserver::UserDirectory::Account quotas;
  quotas.usernameQuota = 1;
  quotas.passwordQuota = 1;
  directory.setAccount(501, quotas);
  // Digests a request directly, without sending it, as happens for a change from another device:
  // its username goes into the store.
  ASSERT_FALSE(run(manager().digestMoxDataUserAccountUpdateRequest([] {
                 auto r = std::make_shared<MoxDataUserAccountUpdateRequest>();
                 r->setUsername("alice");
                 return r;
               }()))
                   .error);
  // With no username given, the stored one must survive; an absent name means no change here,
  // unlike the absent nickname, which clears.
  ASSERT_FALSE(run(manager().requestUpdateAccountUsername(std::nullopt, "hunter2")).error);
  EXPECT_EQ(stored(501).usernameValue(), "alice");
  ASSERT_FALSE(run(manager().requestUpdateAccountUsername("alice2", std::nullopt)).error);
  EXPECT_EQ(stored(501).usernameValue(), "alice2");
  EXPECT_EQ(directory.user(501)->username, "alice2");

  // A change made on another device without a username still refreshes the
  // account quotas.
  const size_t asked = received(kCmdUserAccountInfoGet);
  MoxDataUserAccountUpdateRequest passwordOnly;
  passwordOnly.setPassword(std::vector<uint8_t>{'p', 'w'});
  directory.pushSync(kCmdUserAccountUpdate, platform::toString(passwordOnly.convertToData()), "");
  ASSERT_TRUE(waitFor([&] { return received(kCmdUserAccountInfoGet) == asked + 1; }));
  EXPECT_EQ(stored(501).usernameValue(), "alice2");
}

TEST_F(KWUserInfoHubTest, NameAndPasswordAreSetWithinTheirQuotasAndAUsedUpQuotaIsRefetched) {
  directory.setUser({.uid = 501, .username = "alice"});
  directory.setUser({.uid = 502, .username = "taken"});
  devserver::UserDirectory::Account quotas;
  quotas.usernameQuota = 3;
  quotas.passwordQuota = 1;
  directory.setAccount(501, quotas);
  // Brings 3 and 1 into the store first, as the steps below check how the stored quotas go down
  // from there.
  ASSERT_FALSE(run(manager().updateUserAccountInfo()).error);

  // 3 becomes 2; the password quota alone goes from 1 to 0.
  ASSERT_FALSE(run(manager().updateUsername("alice_fb")).error);
  EXPECT_EQ(stored(501).usernameQuotaValue(), 2);
  EXPECT_EQ(stored(501).passwordQuotaValue(), 1);
  ASSERT_FALSE(run(manager().requestSetPassword("Secret12")).error);
  EXPECT_EQ(stored(501).passwordQuotaValue(), 0);
  EXPECT_EQ(stored(501).usernameQuotaValue(), 2);

  // A name another user has (8) leaves the quota alone.
  auto taken = run(manager().updateUsername("taken"));
  ASSERT_TRUE(taken.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*taken.error, 8));
  EXPECT_EQ(stored(501).usernameQuotaValue(), 2);

  // The server says the quota is used up (10) while the store still counts
  // 2: the account info is fetched again and the server's 0 is kept.
  devserver::UserDirectory::Account usedUp;
  // Set on the server without a push, so the store goes on counting 2 until something makes the
  // manager ask.
  directory.setAccount(501, usedUp);
  const size_t asked = received(kCmdUserAccountInfoGet);
  auto refused = run(manager().updateUsername("alice_again"));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*refused.error, 10));
  EXPECT_EQ(received(kCmdUserAccountInfoGet), asked + 1);
  EXPECT_EQ(stored(501).usernameQuotaValue(), 0);
}

// The Facebook info is kept per app, so the id given by the hook has to match the account's appID
// for the info to be found.
TEST_F(KWUserInfoHubTest, FacebookInfoSetsTheVersionAndTheConnection) {
  KWUserManager::Hooks hooks;
  hooks.facebookAppID = [] { return std::string("4242"); };
  manager().setHooks(hooks);
  // Marks the user as connected first, so that the false expected below is a change the refresh
  // made and not the default of a new row.
  ASSERT_FALSE(run(manager().updateCurrentUserFacebookConnectedStatus(true)).error);
  // No info for this app: version 0, not connected, no value.
  auto none = run(manager().updatedUserFacebookToken());
  ASSERT_FALSE(none.error);
  EXPECT_TRUE(none.values.empty());
  EXPECT_EQ(stored(501).fbInfoVersion(), std::optional<uint32_t>(0));
  EXPECT_FALSE(stored(501).isFacebookConnectedValue());

  devserver::UserDirectory::Account account;
  account.facebook = devserver::UserDirectory::Facebook{
      .appID = "4242", .version = 4, .fbUid = 77, .accessToken = "fb-token", .expireTime = 2000000000};
  directory.setAccount(501, account);
  // This call only hands back the server's info; the version and the connection are written by
  // updatedUserFacebookToken.
  auto info = run(manager().requestFacebookInfo());
  ASSERT_EQ(info.values.size(), 1u);
  ASSERT_TRUE(info.values[0]);
  EXPECT_EQ(info.values[0]->fbUid(), std::optional<uint64_t>(77));
  // Without a Facebook login to check the token with, the link is stored
  // and the token counts as unchecked.
  auto linked = run(manager().updatedUserFacebookToken());
  ASSERT_EQ(linked.values, std::vector<bool>{false});
  EXPECT_EQ(stored(501).fbInfoVersion(), std::optional<uint32_t>(4));
  EXPECT_TRUE(stored(501).isFacebookConnectedValue());
}

TEST_F(KWUserInfoHubTest, LocaleJoinsTheShortLanguageAndTheRegion) {
  std::string language = "zh-Hant";
  KWUserManager::Hooks hooks;
  // Reads the variable by reference, so each assignment below changes what the manager sees on its
  // next call.
  hooks.languageCode = [&] { return language; };
  manager().setHooks(hooks);
  hub->manuallySetRegion("SG");
  // "zh-Hant" is cut to "zh" and joined with the region to "zh-SG". An empty language gives no
  // locale at all rather than "-SG".
  EXPECT_EQ(manager().localeForCurrentUser(), std::optional<std::string>("zh-SG"));
  language = "en";
  EXPECT_EQ(manager().localeForCurrentUser(), std::optional<std::string>("en-SG"));
  language.clear();
  EXPECT_EQ(manager().localeForCurrentUser(), std::nullopt);
}

// Adds direct writes to the store for the tests of view models, searches and the blacklist, with
// no server involved in preparing the rows.
class KWUserVMHubTest : public KWUserInfoHubTest {
 protected:
  // Writes on the private context and saves; the change reaches the main
  // context before this returns.
  void write(const std::function<void(platform::store::ObjectContext&)>& f) {
    auto& priv = *hub->moxPrivateContext();
    priv.performAndWait([&] {
      f(priv);
      ASSERT_TRUE(hub->moxStorage()->savePrivateContext().ok());
    });
    runUntilIdle();
  }
  // Makes the row if it is missing, so the same call both creates and changes a user. Use it
  // inside write(), on the context passed in.
  static MoxUser user(uint64_t id, platform::store::ObjectContext& c) {
    return MoxUser::getOrCreateUser(id, &c);
  }
  // Builds a view model with no row behind it; the sort functions are static and look only at the
  // view models they are given.
  static std::shared_ptr<KWUserVM> vm(const std::string& name, bool online) {
    auto v = std::make_shared<KWUserVM>();
    v->nickname = name;
    v->status = online ? MoxUser::kStatusPcOnline : MoxUser::kStatusOffline;
    return v;
  }
};

// There is one view model per user: both ways of asking return the same pointer, and a later save
// changes that object in place, so holders need not ask again.
TEST_F(KWUserVMHubTest, CachedViewModelsAreSharedAndFollowStoreUpdates) {
  EXPECT_FALSE(manager().userVMForUserID(7));  // not stored
  write([](auto& c) { user(7, c).setNicknameValue("Jo"); });
  auto first = manager().userVMForUserID(7);
  ASSERT_TRUE(first);
  EXPECT_EQ(manager().userVMForUserID(7), first);
  EXPECT_EQ(manager().userVMsForMoxUserArr({stored(7)}).front(), first);
  write([](auto& c) { user(7, c).setNicknameValue("Joanna"); });
  EXPECT_EQ(first->nickname, "Joanna");
  // User 8 has no row and is left out, so the result can be shorter than the list of ids and must
  // not be matched to it by position.
  EXPECT_EQ(manager().userVMsForUserIDs({7, 8}).size(), 1u);
}

TEST_F(KWUserVMHubTest, SortOrders) {
  auto names = [](const KWUserManager::UserVMList& list) {
    std::vector<std::string> out;
    for (const auto& v : list) out.push_back(v->displayName());
    return out;
  };
  // Being online outranks the name: zed comes before amy.
  EXPECT_EQ(names(KWUserManager::sortUsersByOnlineAndName({vm("amy", false), vm("zed", true)})),
            (std::vector<std::string>{"zed", "amy"}));
  // With equal status the name decides, ignoring case. Plain byte order would put "Bob" first, as
  // capitals sort before small letters.
  EXPECT_EQ(names(KWUserManager::sortUsersByOnlineAndName({vm("Bob", true), vm("alice", true)})),
            (std::vector<std::string>{"alice", "Bob"}));
  EXPECT_EQ(names(KWUserManager::sortUsersByName({vm("bo", false), vm("Al", true), vm("cy", false)})),
            (std::vector<std::string>{"Al", "bo", "cy"}));
}

// Each user covers one case: 91234 has no name and matches "123" by its id, 5 by its rename, and 6
// by a nickname with an accent. User 8 fits by name but is no buddy.
TEST_F(KWUserVMHubTest, BuddySearchMatchesNamesAndIdsOfBuddiesOnly) {
  write([](auto& c) {
    auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(c);
    list.addBuddy(user(91234, c));
    auto renamed = user(5, c);
    renamed.setRenameValue("Team123");
    list.addBuddy(renamed);
    auto accented = user(6, c);
    accented.setNicknameValue("Zoë");
    list.addBuddy(accented);
    user(8, c).setNicknameValue("123");  // a stranger
  });
  auto ids = [](const KWUserManager::UserVMList& list) {
    std::vector<uint64_t> out;
    for (const auto& v : list) out.push_back(v->userId);
    // Sorted for the comparison only; the search's own order is not checked here.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(ids(manager().currentUserBuddyUserVMArrWithSearchString("123")),
            (std::vector<uint64_t>{5, 91234}));
  // Matches "Zoë" only if both case and accents are ignored.
  EXPECT_EQ(ids(manager().currentUserBuddyUserVMArrWithSearchString("ZOE")), (std::vector<uint64_t>{6}));
  // Search text is data, never part of the query.
  EXPECT_TRUE(manager().currentUserBuddyUserVMArrWithSearchString("%' OR 1=1 --").empty());
}

TEST_F(KWUserVMHubTest, BlacklistHoldsBlockedStrangersAndItsSignalFiresOnChanges) {
  // The signal is made on the first call of didUpdateBlacklistUsers. Until then this accessor
  // returns nothing and does not create it.
  EXPECT_FALSE(manager().didUpdateBlacklistUsersSignalIfExists());
  int fired = 0;
  auto sub = manager().didUpdateBlacklistUsers().subscribeNext([&](const rx::Unit&) { ++fired; });
  ASSERT_TRUE(manager().didUpdateBlacklistUsersSignalIfExists());
  // 20 is flagged but a buddy, 21 is flagged and a stranger, 22 is a stranger with an unflagged
  // chat. Both conditions are needed, so the blacklist is 21 alone.
  write([](auto& c) {
    auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(c);
    list.addBuddy(user(20, c));
    user(21, c);
    user(22, c);
    for (uint64_t id : {20, 21})
      MoxChat::getOrCreateChat(KWChatObjectID(id, MoxChat::kTypeBuddy), c).setFlagValue(1);
    MoxChat::getOrCreateChat(KWChatObjectID(22, MoxChat::kTypeBuddy), c);
  });
  auto blacklist = manager().blackListUserVMArr();
  ASSERT_EQ(blacklist.size(), 1u);
  EXPECT_EQ(blacklist[0]->userId, 21u);
  // How often one save fires is left open, so the test asks for at least one.
  EXPECT_GE(fired, 1);
  const int before = fired;
  write([](auto& c) { user(22, c).setNicknameValue("x"); });  // unrelated to the blacklist
  // A firing means that the blacklist may have changed. Subscribers have to read the list again
  // and cannot count on finding a difference.
  EXPECT_GT(fired, before);
}

TEST_F(KWUserVMHubTest, ServerSearchPicksTheAccountTypeFromTheText) {
  directory.setUser({.uid = 12345, .username = "jo.doe", .email = "jo@example.org"});
  for (const std::string text : {"jo@example.org", "12345", "jo.doe"}) {
    auto result = run(manager().searchUserByString(text));
    ASSERT_FALSE(result.error) << text;
    ASSERT_EQ(result.values.size(), 1u);
    ASSERT_EQ(result.values[0].size(), 1u) << text;
    EXPECT_EQ(result.values[0][0]->userId, 12345u);
  }
  // For command 292 the log holds the account type of each query, not user ids: 2 for the text
  // with an "@", 0 for digits only, 1 for the rest.
  EXPECT_EQ(directory.requestedUsers(292), (std::vector<std::vector<uint64_t>>{{2}, {0}, {1}}));
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// For buddies the stored version decides, not the ten-minute stamp. User 30 has version 5 and is
// not asked for, although the server holds 9; user 31 has version 0 and is due on each call.
TEST_F(KWUserVMHubTest, BuddiesWithBasicInfoAreNeverAskedAndThoseWithoutAlways) {
  directory.setUser({.uid = 30, .username = "b30", .basicVersion = 9});
  directory.setUser({.uid = 31, .username = "b31", .basicVersion = 0});  // nothing newer to give
  write([](auto& c) {
    auto list = MoxBuddyList::getOrCreateCurrentUserBuddyListContext(c);
    auto known = user(30, c);
    known.setBasicInfoVersionValue(5);
    list.addBuddy(known);
    list.addBuddy(user(31, c));  // version 0
  });
  // The clock stands still between the two calls, so a stamp on 31 would have stopped the second
  // request.
  for (int call = 0; call < 2; ++call)
    ASSERT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {30, 31})).error);
  // 31 is never stamped: asked on every call; 30 never.
  EXPECT_EQ(directory.requestedUsers(289), (std::vector<std::vector<uint64_t>>{{31}, {31}}));
  // Once 31 has basic info it is not asked for again.
  directory.renameUser(31, "B");
  ASSERT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {31})).error);
  ASSERT_FALSE(run(manager().updatedInfoUsersForUserIDs(Kind::Basic, {31})).error);
  EXPECT_EQ(directory.requestedUsers(289).size(), 3u);
}

}  // namespace
}  // namespace tolvan
