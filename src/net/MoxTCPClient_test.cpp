// The TCP client against the devserver's messenger: login exchanges, session
// frames, the requests held until login, socket pacing and faults.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "devserver/UserDirectory.h"
#include "net/KWAuthorizeParams.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxPasswordCredentialsTestSupport.h"
#include "net/MoxPasswordHash.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPClientUser.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "protocol/MoxDataAppOauthLoginReply.h"
#include "protocol/MoxDataAppOauthLoginRequest.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserBasicInfoListGetReply.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserInfoNotifyRequest.h"
#include "protocol/MoxDataUserInfoQueryReply.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"
#include "util/KWNetworkLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

using platform::Bytes;

using PasswordCredentials = MoxTestPasswordCredentials;

// Plays the application's side of the client: it supplies the session key and the login signal,
// and records connects and disconnects for the tests to check.
class Delegate : public MoxNetworkClientDelegate {
 public:
  // Tests switch between logged out and logged in through this value. While it is nullopt, the
  // client refuses packets that need the session key.
  std::optional<Bytes> sessionKeyForTCPClient(MoxTCPClient&) override { return sessionKey; }
  rx::Signal<rx::Unit> onCurrentUserTCPLogin() override { return login.signal(); }
  void tcpClientDidConnectToServer(MoxTCPClient&, const std::string& address) override {
    connected = address;
  }
  void tcpClientDidDisconnectWithError(MoxTCPClient&, const platform::Error& error) override {
    disconnects.push_back(error);
  }
  std::optional<Bytes> sessionKey;
  // Replays its last value, so a login sent before the client subscribes still reaches it. Sending
  // an error instead stands for a guest session.
  rx::ReplaySubject<rx::Unit> login{1};
  std::string connected;
  // A list rather than a flag, so that tests can prove a drop is announced once and not twice.
  std::vector<platform::Error> disconnects;
};

// Gives each test a new router, client and delegate, joined to the devserver's messenger with one
// account, alice, whose uid is 501. The connection is not opened here, so a test can set up faults
// or the server first.
class MoxTCPClientTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    router_ = std::make_shared<MoxPacketRouter>();
    client_ = MoxTCPClient::create(router_, true);
    // The client needs the router to be created and the router needs the client afterwards, so the
    // link is closed in this second step.
    router_->setSessionClient(client_);
    delegate_ = std::make_shared<Delegate>();
    client_->setDelegate(delegate_);
    messenger().addAccount("alice", "secret", 501);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the client and router are released before the base
    // fixture ends.
    client_.reset();
    router_.reset();
    NetTest::TearDown();
  }
  devserver::Messenger& messenger() { return server().messenger(); }
  std::string address() { return "127.0.0.1:" + std::to_string(server().port("messengerTCP")); }
  // The assertion returns from this helper only. After a failed connect the calling test keeps
  // running, so its later failures may just be a consequence.
  void connect() {
    client_->connectToAddress(address());
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return client_->isConnected(); }, std::chrono::seconds(10)));
  }
  // Waits for the reply to one request. An error is recorded as a non-fatal failure and null is
  // returned, so callers must test the result before use. Tests that expect an error call
  // rx::testing::wait themselves, since this helper would fail them.
  MoxPacketRouter::TCPPacketPtr await(const MoxRequestHandle& handle) {
    auto r = rx::testing::wait(router_->didReceiveTCPPacketWithRequest(handle));
    if (r.error) ADD_FAILURE() << r.error->describe();
    return r.values.empty() ? nullptr : r.values.front();
  }
  // Pre-login and login; returns the uid.
  std::uint64_t logIn(PasswordCredentials& credentials) {
    // Returns 0 when either step gets no reply, which is why tests compare the result with 501.
    // The delegate's login signal is not sent here; tests that need held frames released send it
    // themselves.
    auto pre = await(requestPreLogin(*client_, credentials));
    if (!pre) return 0;
    auto& preReply = static_cast<MoxDataLoginPrepareReply&>(*pre->body());
    MoxDataLoginPrepareReplyData data;
    // The pre-login reply is built like the request: its data is encrypted under a key carried in
    // the same reply.
    data.parseFromData(*decryptedXTEACBCWithData(*preReply.data(), *preReply.encryptKey()));
    // Both values must be in the credentials before requestLogin, which otherwise finds no
    // encryption key and returns null.
    credentials.salt = data.salt();
    credentials.verifyCode = data.verifyCode();
    auto login = await(requestLogin(*client_, credentials, Bytes(16, 7)));
    if (!login) return 0;
    auto& loginReply = static_cast<MoxDataLoginReply&>(*login->body());
    MoxDataLoginReplyData replyData;
    const Bytes derived = *credentials.encryptionKey();
    // The login reply is encrypted under the first 16 bytes of the derived key, the same part
    // requestLogin uses for the request.
    const Bytes key(derived.begin(), derived.begin() + 16);
    replyData.parseFromData(*decryptedXTEACBCWithData(*loginReply.data(), key));
    // From here on session requests can be sent, as the client gets the key from the delegate.
    delegate_->sessionKey = replyData.sessionKey();
    return replyData.uid().value_or(0);
  }

  std::shared_ptr<MoxPacketRouter> router_;
  std::shared_ptr<MoxTCPClient> client_;
  std::shared_ptr<Delegate> delegate_;
};

// Walks through the states in order: connected without a key, pre-login, login, then a session
// request. It also checks that the log of all this holds no secrets.
TEST_F(MoxTCPClientTest, LoginThenSessionRequests) {
  // Capturing starts before the connection so that no line of the exchange escapes the search
  // below.
  KWLogCapture capture;
  connect();
  EXPECT_EQ(delegate_->connected, address());
  // No session key yet: nothing is sent; plain frames work.
  EXPECT_FALSE(requestLoginInfo(*client_));
  PasswordCredentials credentials("alice", "secret");
  EXPECT_FALSE(requestLogin(*client_, credentials, Bytes(16, 7)));  // no salt yet: fails locally
  EXPECT_EQ(logIn(credentials), 501u);
  EXPECT_EQ(platform::toString(*delegate_->sessionKey), messenger().lastSessionKey());
  auto info = await(requestLoginInfo(*client_));
  ASSERT_TRUE(info);
  EXPECT_STREQ(info->body()->className(), "MoxDataLoginInfoGetReply");
  const auto commands = messenger().receivedCommands();
  // Exactly three commands arrived, which also proves that the two requests refused above never
  // reached the server.
  EXPECT_EQ(commands, (std::vector<std::uint32_t>{256, 257, 276}));
  // The whole exchange is logged, without the session key, the password hash
  // or the salt.
  const std::string sessionKeyHex = platform::hexEncode(*delegate_->sessionKey).substr(0, 16);
  const std::string hashHex = platform::hexEncode(*credentials.passwordHash()).substr(0, 16);
  EXPECT_TRUE(capture.contains("Received Packet with Header:"));
  // The key and hash are searched by their first 16 hex digits, that is 8 bytes, so a dump cut
  // short after that would still be found. The hash and salt are searched as plain text too.
  for (const auto& line : capture.lines()) {
    EXPECT_EQ(line.text.find(sessionKeyHex), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(hashHex), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(platform::toString(*credentials.passwordHash())), std::string::npos)
        << line.text;
    EXPECT_EQ(line.text.find(*credentials.salt), std::string::npos) << line.text;
  }
}

// The pre-login carries no password, so it succeeds even here; the wrong password shows only in
// the reply to the login. The steps are written out because logIn would record the expected error
// as a failure.
TEST_F(MoxTCPClientTest, WrongPasswordFailsWithTheServerResult) {
  connect();
  PasswordCredentials credentials("alice", "wrong");
  auto pre = await(requestPreLogin(*client_, credentials));
  ASSERT_TRUE(pre);
  auto& preReply = static_cast<MoxDataLoginPrepareReply&>(*pre->body());
  MoxDataLoginPrepareReplyData data;
  data.parseFromData(*decryptedXTEACBCWithData(*preReply.data(), *preReply.encryptKey()));
  credentials.salt = data.salt();
  credentials.verifyCode = data.verifyCode();
  auto r = rx::testing::wait(
      router_->didReceiveTCPPacketWithRequest(requestLogin(*client_, credentials, Bytes(16))));
  ASSERT_TRUE(r.error);
  // The server's result code 3 must survive as the error's code, since the message shown to the
  // user is chosen from it.
  EXPECT_TRUE(isTCPErrorOfErrorCode(*r.error, 3));
  EXPECT_EQ(loginErrorMessageKey(*r.error), "ky_hud_wrong_credentials");
}

// Some session commands, 354 and 357 here, wait in the client until the delegate's login signal,
// even though the session key is already there. Others, such as 276, go out at once.
TEST_F(MoxTCPClientTest, HeldRequestsGoOutOnLoginOnly) {
  connect();
  PasswordCredentials credentials("alice", "secret");
  ASSERT_EQ(logIn(credentials), 501u);
  // A handle comes back although nothing is written yet: held is not the same as refused, which
  // would give null.
  auto held = client_->sendEmptyBodyPacketWithCommand(354);
  ASSERT_TRUE(held);
  EXPECT_EQ(client_->heldFrameCount(), 1u);
  // A request sent after it goes out at once; had 354 been written, the
  // server would have read it first on the same stream.
  ASSERT_TRUE(await(requestLoginInfo(*client_)));
  EXPECT_EQ(messenger().receivedCommands(), (std::vector<std::uint32_t>{256, 257, 276}));
  delegate_->login.sendNext(rx::unit);
  EXPECT_EQ(client_->heldFrameCount(), 0u);
  // The fourth command is the released 354, after 256, 257 and 276.
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return messenger().receivedCommands().size() == 4; },
                                                 std::chrono::seconds(10)));
  EXPECT_EQ(messenger().receivedCommands().back(), 354u);
  // A guest session: the login signal fails and the frame is never written.
  auto guest = std::make_shared<Delegate>();
  // The guest gets a valid session key, so the failing login signal is the only difference from
  // the case above and the only reason for the frame to be dropped.
  guest->sessionKey = delegate_->sessionKey;
  guest->login.sendError(platform::Error("guest", 1));
  client_->setDelegate(guest);
  client_->sendEmptyBodyPacketWithCommand(357);
  EXPECT_EQ(client_->heldFrameCount(), 0u);
}

// Frames held for the login are encrypted under the session key of the
// connection they were made on; a later connection's session has another key,
// so a disconnect drops them instead of writing them after the next login.
TEST_F(MoxTCPClientTest, HeldRequestsAreDroppedOnDisconnect) {
  connect();
  PasswordCredentials credentials("alice", "secret");
  ASSERT_EQ(logIn(credentials), 501u);
  ASSERT_TRUE(client_->sendEmptyBodyPacketWithCommand(354));
  EXPECT_EQ(client_->heldFrameCount(), 1u);
  // Dropping must happen on the disconnect itself, so the count is checked before any new
  // connection exists.
  client_->disconnect();
  EXPECT_EQ(client_->heldFrameCount(), 0u);
  delegate_->sessionKey.reset();  // the next connection logs in afresh
  connect();
  PasswordCredentials again("alice", "secret");
  ASSERT_EQ(logIn(again), 501u);
  // The second login signal would release a frame that had survived the disconnect.
  delegate_->login.sendNext(rx::unit);
  // This round trip makes the check below sound: frames arrive in order on one stream, so a 354
  // written at the signal would have been read before this 276.
  ASSERT_TRUE(await(requestLoginInfo(*client_)));
  const auto commands = messenger().receivedCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), 354u), 0) << commands.size();
  EXPECT_EQ(commands.back(), 276u);
}

// Server-initiated packets have no request to match, so the router delivers them by command number
// to the registered handler.
TEST_F(MoxTCPClientTest, NotifiesArriveUnderTheSessionKey) {
  connect();
  PasswordCredentials credentials("alice", "secret");
  ASSERT_EQ(logIn(credentials), 501u);
  platform::Lifetime reading;
  int notifies = 0;
  router_->onNotify<MoxDataMessageNotifyRequest>(
      356, reading, [&](const std::shared_ptr<MoxDataMessageNotifyRequest>&) { ++notifies; });
  // A default body is enough, because only the arrival and the parsed type matter here.
  messenger().pushNotify(356, platform::toString(MoxDataMessageNotifyRequest().convertToData()));
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return notifies > 0; }, std::chrono::seconds(10)));
}

// The server drops the connection on receiving 256, so the pre-login is sent but never answered.
TEST_F(MoxTCPClientTest, MidLoginDisconnectAndWaitsOnADisconnectedClient) {
  connect();
  messenger().setDisconnectOn(256, true);
  PasswordCredentials credentials("alice", "secret");
  auto handle = requestPreLogin(*client_, credentials);
  ASSERT_TRUE(handle);
  ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !delegate_->disconnects.empty(); },
                                                 std::chrono::seconds(10)));
  EXPECT_EQ(delegate_->disconnects[0].domain(), kRZSocketErrorDomain);
  // The wait starts only after the connection is gone. It must still end with the disconnected
  // error and not hang for a reply that cannot come.
  auto after = rx::testing::wait(router_->didReceiveTCPPacketWithRequest(handle));
  ASSERT_TRUE(after.error);
  EXPECT_TRUE(isTCPDisconnectedError(*after.error));
}

// A connection our side ends (a frame longer than the protocol allows, a
// write the socket refuses) is announced like a remote close: the delegate
// hears of it once and a reply still awaited fails at once with the
// disconnected error rather than after its 20 s (the clock never moves here).
TEST_F(MoxTCPClientTest, ConnectionsEndedOnOurSideFailTheirWaitsAtOnce) {
  // Each case ends a working connection in its own way; the loop below then expects the same
  // outcome from all of them.
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  // The limit is 16 MiB, so the first case announces 16777217 bytes, one too many. The length
  // field alone has to trigger the fault, as no such body follows.
  const Case cases[] = {
      {"over-long frame", [this] { messenger().pushLengthField(16u * 1024 * 1024 + 1); }},
      {"failed send",
       [this] {
         // The stream is gone before its closing event was read: the next
         // writes are refused, and only the first announces the drop.
         client_->socket()->stop();
         client_->sendEmptyBodyPacketWithCommand(302);
         client_->sendEmptyBodyPacketWithCommand(302);
       }},
  };
  // The server reads 302 but does not answer, so the wait is certain to be open when the fault
  // strikes.
  messenger().setSilent(302, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Without clearing these, the second case would count the first
    // one's disconnect and start with an old session key.
    delegate_->disconnects.clear();
    delegate_->sessionKey.reset();
    connect();
    PasswordCredentials credentials("alice", "secret");
    ASSERT_EQ(logIn(credentials), 501u);
    auto handle = client_->sendEmptyBodyPacketWithCommand(302);
    ASSERT_TRUE(handle);
    // The recorder subscribes before the fault, so this covers a wait that is already running; the
    // test above covers one begun afterwards.
    rx::testing::Recorder<MoxPacketRouter::TCPPacketPtr> wait(
        router_->didReceiveTCPPacketWithRequest(handle));
    c.fault();
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return wait->terminated(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(wait->error);
    EXPECT_TRUE(isTCPDisconnectedError(*wait->error)) << wait->error->describe();
    // Pending events are run first so that a second announcement, if there were one, would be
    // counted below.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(delegate_->disconnects.size(), 1u);
    EXPECT_FALSE(client_->isConnected());
  }
}

// An address with too many colons is reported to the delegate without any network traffic to wait
// for; running the loop until idle is enough.
TEST_F(MoxTCPClientTest, ConnectErrorsAreReportedAtOnce) {
  client_->connectToAddress("127.0.0.1:1:2");
  platform::RunLoop::main().runUntilIdle();
  ASSERT_EQ(delegate_->disconnects.size(), 1u);
  EXPECT_TRUE(delegate_->disconnects[0].is(kRZSocketErrorDomain, kRZSocketBadAddress));
  client_->connectToAddress("no-colon");
  platform::RunLoop::main().runUntilIdle();
  // The count stays at 1 from the first address: one without a colon adds no disconnect.
  EXPECT_EQ(delegate_->disconnects.size(), 1u);
}

// 1300 bytes must leave as 512 + 512 + 276, so the last chunk is the remainder and is not padded.
TEST_F(MoxTCPClientTest, WritesArePacedIn512ByteChunks) {
  connect();
  std::vector<std::size_t> writes;
  // The lambda captures nothing and gets the vector back through the context pointer, so it can
  // serve as a plain function.
  client_->socket()->setWriteObserver(
      [](void* context, std::size_t n) { static_cast<std::vector<std::size_t>*>(context)->push_back(n); },
      &writes);
  client_->sendData(Bytes(1300, 0));
  ASSERT_TRUE(
      platform::RunLoop::main().runUntil([&] { return writes.size() >= 3; }, std::chrono::seconds(10)));
  EXPECT_EQ(writes, (std::vector<std::size_t>{512, 512, 276}));
}

// Sends three reports, one with a command log, one with a DNS log and no region, one with no logs,
// and then reads the JSON the server received.
TEST_F(MoxTCPClientTest, NetworkLogReportCarriesTheRecordsAsCompactJSON) {
  connect();
  PasswordCredentials credentials("alice", "secret");
  ASSERT_EQ(logIn(credentials), 501u);
  auto slow = std::make_shared<KWNetworkCommandLog>(41, 354);
  // The fixture's clock is moved by hand between the start and end of the log, which makes the
  // elapsed time exactly 3 seconds.
  clock().advance(std::chrono::seconds(3));
  slow->logEndTime();
  auto dns = std::make_shared<KWDNSResolveLog>("udp.example:19900", platform::clock().now(),
                                               platform::clock().now());
  // The null entry is deliberate: two logs go in and a single record must come out.
  const std::vector<std::shared_ptr<KWNetworkLog>> logs = {slow, nullptr};
  auto reply = await(requestSendNetworkLogArr(*client_, logs, 1, "SG", "0123456789abcdef0123456789abcdef"));
  ASSERT_TRUE(reply);
  EXPECT_STREQ(reply->body()->className(), "MoxDataEmptyPacket");
  ASSERT_TRUE(await(requestSendNetworkLogArr(*client_, {dns}, 2, std::nullopt, "dev")));
  ASSERT_TRUE(await(requestSendNetworkLogArr(*client_, {}, 1, "SG", "dev")));

  const auto reports = messenger().clientDataReports();
  ASSERT_EQ(reports.size(), 3u);
  // Searching for a space works because none of the values in this report contains one.
  EXPECT_EQ(reports[0].find(' '), std::string::npos);  // compact
  EXPECT_EQ(reports[0].find('\n'), std::string::npos);
  const auto first = nlohmann::json::parse(reports[0]);
  EXPECT_EQ(first["type"], 1);
  EXPECT_EQ(first["region"], "SG");
  EXPECT_EQ(first["device_id"], "0123456789abcdef0123456789abcdef");
  // The type is checked before the value, as the field must be a JSON number and not the text
  // "4096".
  EXPECT_TRUE(first["client_type"].is_number());
  EXPECT_EQ(first["client_type"], 4096);
  ASSERT_EQ(first["data"]["records"].size(), 1u);
  const auto& record = first["data"]["records"][0];
  EXPECT_EQ(record["cmd"], 354);
  EXPECT_EQ(record["request_id"], 41);
  EXPECT_DOUBLE_EQ(record["elapsed_time"].get<double>(), 3.0);
  EXPECT_DOUBLE_EQ(record["end_time"].get<double>() - record["start_time"].get<double>(), 3.0);
  const auto second = nlohmann::json::parse(reports[1]);
  EXPECT_EQ(second["type"], 2);
  EXPECT_TRUE(second["region"].is_null());
  EXPECT_EQ(second["data"]["records"][0]["host"], "udp.example:19900");
  const auto empty = nlohmann::json::parse(reports[2]);
  // A report without logs must hold an empty array, not null or a missing key.
  EXPECT_TRUE(empty["data"]["records"].is_array());
  EXPECT_TRUE(empty["data"]["records"].empty());
  // Before login there is no session key: nothing is sent.
  client_->disconnect();
  delegate_->sessionKey.reset();
  EXPECT_FALSE(requestSendNetworkLogArr(*client_, logs, 1, "SG", "dev"));
}

// Sends the same authorisation once for each response type and checks both the body sent and the
// reply, then an app id that is refused locally.
TEST_F(MoxTCPClientTest, AppAuthorisationAsksForACodeOrAToken) {
  connect();
  PasswordCredentials credentials("alice", "secret");
  ASSERT_EQ(logIn(credentials), 501u);
  messenger().setAppAuthResponse("the-code", "the-token", "open-7");
  struct Case {
    std::uint32_t responseType;
    const char* expected;
  };
  for (const Case& c : {Case{kOauthResponseCode, "the-code"}, Case{kOauthResponseToken, "the-token"}}) {
    KWAuthorizeParams params;
    params.appID = "1042";
    params.redirectURI = "game1042";
    params.responseType = c.responseType;
    auto sent = requestAppAuthLogin(*client_, params);
    // Two layers are tested: the result is an error for a bad app id, and the handle inside it is
    // null when the client sent nothing.
    ASSERT_TRUE(sent);
    ASSERT_TRUE(*sent);
    const auto& request = static_cast<const MoxDataAppOauthLoginRequest&>(*(*sent)->requestBody);
    EXPECT_EQ(request.appId(), 1042u);
    EXPECT_EQ(request.redirectUri(), "game1042://");
    EXPECT_EQ(request.responseType(), c.responseType);
    EXPECT_EQ(request.clientPlatform(), 16u);
    // Scope and source are never set by requestAppAuthLogin, so they must be absent, not empty.
    EXPECT_FALSE(request.scope());
    EXPECT_FALSE(request.source());
    auto reply = await(*sent);
    ASSERT_TRUE(reply);
    const auto& body = static_cast<const MoxDataAppOauthLoginReply&>(*reply->body());
    EXPECT_EQ(body.responseData(), c.expected);
    EXPECT_EQ(body.openId(), "open-7");
    EXPECT_EQ(body.redirectUri(), "game1042://");
  }
  // An app id that is not a number fails here and sends nothing.
  const auto before = messenger().receivedCommands().size();
  KWAuthorizeParams bad;
  bad.appID = "10x";
  auto refused = requestAppAuthLogin(*client_, bad);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().is(kKWAuthorizeErrorDomain, kKWAuthorizeInvalidAppID));
  // Gives a request sent by mistake the chance to leave before the server's count is compared.
  platform::RunLoop::main().runUntilIdle();
  EXPECT_EQ(messenger().receivedCommands().size(), before);
}

// Fixes which texts appIDValue accepts, since requestAppAuthLogin sends nothing when it fails.
TEST(KWAuthorizeParamsTest, AppIDMustBeADecimalNumber) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::uint32_t> value;
  };
  // The upper limit is 2147483647, the signed 32-bit maximum, although the value is unsigned: one
  // more is refused. A leading space passes while a trailing one does not, and a sign is refused
  // even as "+1".
  const Case cases[] = {
      {"1042", 1042u},
      {" 7", 7u},
      {"0", 0u},
      {"2147483647", 2147483647u},
      {"2147483648", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"12abc", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
      {"7 ", std::nullopt},
  };
  for (const auto& c : cases) {
    KWAuthorizeParams params;
    params.appID = c.text;
    const auto value = params.appIDValue();
    // Checked fatally, because the value below may be read only when the parse succeeded.
    ASSERT_EQ(value.ok(), c.value.has_value()) << c.text.value_or("(none)");
    if (c.value) {
      EXPECT_EQ(*value, *c.value);
    }
  }
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// The user information requests against the devserver's user directory.
TEST_F(MoxTCPClientTest, UserInfoListsAnswerOnlyNewerVersionsAndTheQueryMatchesByType) {
  // Installed on the messenger before connecting, so the user commands have something to answer
  // them from the first request on.
  devserver::UserDirectory directory;
  directory.install(messenger());
  directory.setUser(
      {.uid = 7, .username = "jo", .nickname = "Jo", .email = "jo@example.org", .basicVersion = 3});
  directory.setUser({.uid = 8, .username = "kim", .basicVersion = 1});
  connect();
  PasswordCredentials credentials("alice", "secret");
  ASSERT_EQ(logIn(credentials), 501u);
  delegate_->login.sendNext(rx::unit);  // session requests go out from here on

  // Makes an entry with only the uid and the version held by the caller, which is what the basic
  // info request expects.
  auto version = [](std::uint64_t uid, std::uint32_t v) {
    auto info = std::make_shared<MoxDataUserBasicInfo>();
    info->setUid(uid);
    info->setVersion(v);
    return info;
  };
  // The server holds version 3 of user 7, so the 1 sent here is out of date and that user alone is
  // returned.
  auto basic = await(requestUserBasicInfo(*client_, {version(7, 1), version(8, 1), version(9, 0)}));
  ASSERT_TRUE(basic);
  auto& basicReply = static_cast<MoxDataUserBasicInfoListGetReply&>(*basic->body());
  ASSERT_EQ(basicReply.users().size(), 1u);  // 8 is current, 9 unknown
  EXPECT_EQ(basicReply.users()[0]->nickname(), "Jo");
  // One user but two statuses come back, so the lists do not run in parallel and must not be
  // matched by index.
  EXPECT_EQ(basicReply.statuses().size(), 2u);
  EXPECT_EQ(directory.requestedUsers(289), (std::vector<std::vector<std::uint64_t>>{{7, 8, 9}}));

  struct Case {
    std::string account;
    std::uint32_t type;
    std::vector<std::uint64_t> found;
  };
  // Usernames and emails match without regard to case. The type is binding: "jo" is a username and
  // finds nobody as an email. The text with quotes is matched as an ordinary name and finds
  // nobody.
  for (const auto& c : std::vector<Case>{{"7", kUserQueryByID, {7}},
                                         {"KIM", kUserQueryByUsername, {8}},
                                         {"Jo@Example.org", kUserQueryByEmail, {7}},
                                         {"jo", kUserQueryByEmail, {}},
                                         {"' OR 1=1 --", kUserQueryByUsername, {}}}) {
    // An empty result arrives as an error with code 101, not as a reply with an empty list, so
    // these cases cannot go through await.
    if (c.found.empty()) {
      // Nobody found: the result ERROR_ACCOUNT_NOT_EXIST.
      auto missing = rx::testing::wait(
          router_->didReceiveTCPPacketWithRequest(requestUserInfoQuery(*client_, c.account, c.type)));
      ASSERT_TRUE(missing.error) << c.account;
      EXPECT_TRUE(isTCPErrorOfErrorCode(*missing.error, 101)) << c.account;
      continue;
    }
    auto query = await(requestUserInfoQuery(*client_, c.account, c.type));
    ASSERT_TRUE(query);
    std::vector<std::uint64_t> found;
    for (const auto& u : static_cast<MoxDataUserInfoQueryReply&>(*query->body()).users())
      found.push_back(u->basicInfo()->uid().value_or(0));
    EXPECT_EQ(found, c.found) << c.account;
  }

  // A notify pushed on demand carries the renamed user's full info.
  platform::Lifetime reading;
  std::vector<std::shared_ptr<MoxDataUserInfoNotifyRequest>> notifies;
  // Registered before the push below, so that the notify finds its handler.
  router_->onNotify<MoxDataUserInfoNotifyRequest>(
      296, reading,
      [&](const std::shared_ptr<MoxDataUserInfoNotifyRequest>& body) { notifies.push_back(body); });
  // Renaming also raises the basic version, from 1 to 2, which is what the last check reads.
  directory.renameUser(8, "Kimmy");
  directory.pushUserInfoNotify({8});
  ASSERT_TRUE(
      platform::RunLoop::main().runUntil([&] { return !notifies.empty(); }, std::chrono::seconds(10)));
  auto& notify = *notifies[0];
  ASSERT_EQ(notify.users().size(), 1u);
  EXPECT_EQ(notify.users()[0]->basicInfo()->nickname(), "Kimmy");
  EXPECT_EQ(notify.users()[0]->basicInfo()->version(), 2u);
}

}  // namespace
}  // namespace tolvan
