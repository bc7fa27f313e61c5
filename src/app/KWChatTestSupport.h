#pragma once
// Test support: one messenger client on a real hub and store, logged in to
// the devserver over its own session connection. Several can run side by
// side (each user has a store file of their own).

#include <memory>
#include <optional>
#include <string>

#include "chat/KWChatManager.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxPasswordCredentialsTestSupport.h"
#include "net/MoxPasswordHash.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/cipher/XTEACBC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetTestFixture.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareReplyData.h"
#include "protocol/MoxDataLoginPrepareRequestData.h"
#include "protocol/MoxDataLoginReply.h"
#include "protocol/MoxDataLoginReplyData.h"
#include "rx/Rx.h"
#include "rx/SignalTesting.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan::testing {

class KWChatTestClient {
 public:
  KWChatTestClient(uint64_t userID, std::string account, std::string password)
      : userID_(userID), account_(std::move(account)), password_(std::move(password)) {}
  ~KWChatTestClient() { stop(); }

  // A hub whose session connection is ours, with the user's session (and
  // store) set up; without it (another device of a user whose store a client
  // here already holds) the connection alone, to send requests on.
  void start(bool withSession = true) {
    hub = KWClientStream::create();
    router = std::make_shared<MoxPacketRouter>();
    client = MoxTCPClient::create(router, true);
    router->setSessionClient(client);
    delegate = std::make_shared<Delegate>();
    client->setDelegate(delegate);
    KWTestHub::install(*hub, &KWClientStream::moxPacketRouter, router);
    KWTestHub::install(*hub, &KWClientStream::moxTCPClient, client);
    if (withSession) hub->setSession(std::make_shared<KWSessionUser>(userID_));
  }
  // Drops the hub without any further step (as when the app is killed).
  void stop() {
    hub.reset();
    client.reset();
    router.reset();
  }

  bool logIn(uint16_t port) {
    using namespace std::chrono_literals;
    client->connectToAddress("127.0.0.1:" + std::to_string(port));
    if (!platform::RunLoop::main().runUntil([&] { return client->isConnected(); }, 10s)) return false;
    Credentials credentials(account_, password_);
    auto pre = await(requestPreLogin(*client, credentials));
    if (!pre) return false;
    auto& preReply = static_cast<MoxDataLoginPrepareReply&>(*pre->body());
    MoxDataLoginPrepareReplyData data;
    data.parseFromData(*decryptedXTEACBCWithData(*preReply.data(), *preReply.encryptKey()));
    credentials.salt = data.salt();
    credentials.verifyCode = data.verifyCode();
    auto login = await(requestLogin(*client, credentials, platform::Bytes(16, 7)));
    if (!login) return false;
    MoxDataLoginReplyData replyData;
    const platform::Bytes derived = *credentials.encryptionKey();
    replyData.parseFromData(
        *decryptedXTEACBCWithData(*static_cast<MoxDataLoginReply&>(*login->body()).data(),
                                  platform::Bytes(derived.begin(), derived.begin() + 16)));
    delegate->sessionKey = replyData.sessionKey();
    delegate->login.sendNext(rx::unit);
    return true;
  }

  KWChatManager& chat() { return *hub->managerChatNew(); }
  MoxCoreDataStack& store() { return *hub->moxStorage(); }
  uint64_t userID() const { return userID_; }

  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<MoxPacketRouter> router;
  std::shared_ptr<MoxTCPClient> client;

 private:
  using Credentials = MoxTestPasswordCredentials;
  class Delegate : public MoxNetworkClientDelegate {
   public:
    std::optional<platform::Bytes> sessionKeyForTCPClient(MoxTCPClient&) override { return sessionKey; }
    rx::Signal<rx::Unit> onCurrentUserTCPLogin() override { return login.signal(); }
    void tcpClientDidConnectToServer(MoxTCPClient&, const std::string&) override {}
    void tcpClientDidDisconnectWithError(MoxTCPClient&, const platform::Error&) override {}
    std::optional<platform::Bytes> sessionKey;
    rx::ReplaySubject<rx::Unit> login{1};
  };
  MoxPacketRouter::TCPPacketPtr await(const MoxRequestHandle& handle) {
    using namespace std::chrono_literals;
    auto r = rx::testing::wait(router->didReceiveTCPPacketWithRequest(handle), 10s);
    return r.values.empty() ? nullptr : r.values.front();
  }

  uint64_t userID_;
  std::string account_, password_;
  std::shared_ptr<Delegate> delegate;
};

// Alice and bob, two test accounts on the devserver's chat relay, each with
// basic info in its user directory (each side asks once for the other's);
// their clients start when a test says so.
class KWChatRelayFixture : public platform::net::testing::NetTest {
 protected:
  KWChatRelayFixture(uint64_t aliceID, uint64_t bobID)
      : aliceID_(aliceID), bobID_(bobID), alice{aliceID, "alice", "secret"}, bob{bobID, "bob", "secret"} {}
  void SetUp() override {
    NetTest::SetUp();
    messenger().addAccount("alice", "secret", aliceID_);
    messenger().addAccount("bob", "secret", bobID_);
    relay.install(messenger());
    directory.setUser({.uid = aliceID_, .username = "alice"});
    directory.setUser({.uid = bobID_, .username = "bob"});
    directory.install(messenger());
  }
  void TearDown() override {
    alice.stop();
    bob.stop();
    runUntilIdle();
    NetTest::TearDown();
  }
  devserver::Messenger& messenger() { return server().messenger(); }
  uint16_t port() { return static_cast<uint16_t>(server().port("messengerTCP")); }

 private:
  uint64_t aliceID_, bobID_;

 protected:
  devserver::ChatRelay relay;
  devserver::UserDirectory directory;
  KWChatTestClient alice;
  KWChatTestClient bob;
};

}  // namespace tolvan::testing
