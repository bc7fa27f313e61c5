// The request primitive against the devserver's messenger: the typed reply
// with the request it answers, and each way it fails.
#include "net/MoxRequest.h"

#include <gtest/gtest.h>

#include "devserver/Messenger.h"
#include "devserver/NetTestFixture.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxPasswordCredentialsTestSupport.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPClientLogin.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Lifetime.h"
#include "protocol/MoxDataLoginPrepareReply.h"
#include "protocol/MoxDataLoginPrepareRequest.h"
#include "rx/SignalError.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

constexpr std::uint32_t kPreLogin = 256;
using PrepareReply = MoxReply<MoxDataLoginPrepareReply>;

class MoxRequestTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    router_ = std::make_shared<MoxPacketRouter>();
    client_ = MoxTCPClient::create(router_, true);
    router_->setSessionClient(client_);
    server().messenger().addAccount("alice", "secret", 501);
  }
  void TearDown() override {
    client_.reset();
    router_.reset();
    NetTest::TearDown();
  }
  void connect() {
    client_->connectToAddress("127.0.0.1:" + std::to_string(server().port("messengerTCP")));
    ASSERT_TRUE(runUntil([&] { return client_->isConnected(); }));
  }
  MoxRequest::Transport transport() { return {client_, router_, MoxRequestChannel::Session, std::nullopt}; }
  rx::Signal<PrepareReply> preLogin(MoxRequest::Transport via) {
    return moxRequest<MoxDataLoginPrepareReply>(std::move(via), [this](MoxTCPClient& c) {
      ++sends_;
      return requestPreLogin(c, credentials_);
    });
  }

  MoxTestPasswordCredentials credentials_{"alice", "secret"};
  int sends_ = 0;
  std::shared_ptr<MoxPacketRouter> router_;
  std::shared_ptr<MoxTCPClient> client_;
};

TEST_F(MoxRequestTest, SendsOnSubscriptionAndAnswersWithTheTypedReplyAndItsRequest) {
  connect();
  auto request = preLogin(transport());
  EXPECT_EQ(sends_, 0);
  auto r = rx::testing::wait(request);
  EXPECT_EQ(sends_, 1);
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_TRUE(r.completed);
  ASSERT_TRUE(r.values[0].body);
  EXPECT_TRUE(r.values[0].body->encryptKey());
  EXPECT_TRUE(r.values[0].sent<MoxDataLoginPrepareRequest>());
  EXPECT_FALSE(r.values[0].sent<MoxDataLoginPrepareReply>());
}

TEST_F(MoxRequestTest, FailsWithTheDisconnectedErrorWhenNothingCanBeSentOrTheLinkDrops) {
  // No client or router, a client never connected, and a connection that
  // drops while the reply is awaited.
  auto gone = rx::testing::wait(preLogin({{}, router_, MoxRequestChannel::Session, std::nullopt}));
  ASSERT_TRUE(gone.error);
  EXPECT_TRUE(isTCPDisconnectedError(*gone.error));
  auto noRouter = rx::testing::wait(preLogin({client_, {}, MoxRequestChannel::Session, std::nullopt}));
  ASSERT_TRUE(noRouter.error);
  EXPECT_TRUE(isTCPDisconnectedError(*noRouter.error));
  auto unconnected = rx::testing::wait(preLogin(transport()));
  ASSERT_TRUE(unconnected.error);
  EXPECT_TRUE(isTCPDisconnectedError(*unconnected.error));

  connect();
  server().messenger().setDisconnectOn(kPreLogin, true);
  auto dropped = rx::testing::wait(preLogin(transport()));
  ASSERT_TRUE(dropped.error);
  EXPECT_TRUE(isTCPDisconnectedError(*dropped.error));
}

TEST_F(MoxRequestTest, TimesOutOnTheManualClockAndPassesTheServersResultOn) {
  connect();
  server().messenger().setSilent(kPreLogin, true);
  rx::testing::Recorder<PrepareReply> silent(preLogin(transport()));
  ASSERT_TRUE(runUntil([&] { return sends_ == 1 && server().messenger().receivedCommands().size() == 1; }));
  advance(MoxPacketRouter::kReplyTimeout - std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_FALSE(silent->terminated());
  advance(std::chrono::seconds(2));
  runUntilIdle();
  ASSERT_TRUE(silent->error);
  EXPECT_EQ(*silent->error, rx::timedOutError());

  server().messenger().setSilent(kPreLogin, false);
  server().messenger().setErrorResult(kPreLogin, 5);
  auto refused = rx::testing::wait(preLogin(transport()));
  ASSERT_TRUE(refused.error);
  EXPECT_TRUE(isTCPErrorOfErrorCode(*refused.error, 5));
}

TEST_F(MoxRequestTest, ARequestOfAnEndedSessionEndsWithTheCancellationError) {
  connect();
  server().messenger().setSilent(kPreLogin, true);
  auto session = std::make_unique<platform::Lifetime>();
  auto bound = transport();
  bound.session = session->token();
  rx::testing::Recorder<PrepareReply> waiting(preLogin(bound));
  ASSERT_TRUE(runUntil([&] { return server().messenger().receivedCommands().size() == 1; }));
  session->end();  // the answer would belong to a session that is over
  ASSERT_TRUE(waiting->error);
  EXPECT_TRUE(waiting->error->isCancelled());

  auto late = rx::testing::wait(preLogin(bound));
  ASSERT_TRUE(late.error);
  EXPECT_TRUE(late.error->isCancelled());
  EXPECT_EQ(sends_, 1);  // nothing more left
}

}  // namespace
}  // namespace tolvan
