// The steps after each login, through the hub the app makes (its login
// manager, hooks and session managers) against the devserver: the chat
// session list and the read marks the server has not confirmed, the
// messenger limits of the server's data file, and the Facebook token.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBLoginManager.h"
#include "chat/KWChatManager.h"
#include "devserver/ChatRelay.h"
#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/MoxTCPClientChat.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "protocol/MoxDataMessageRange.h"
#include "rx/SignalTesting.h"
#include "store/KWUserManager.h"
#include "store/MoxChat.h"
#include "store/MoxConstantObj.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"
#include "store/MoxUser.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
// Named as well: the folder's files share one compile in a cold build.
namespace post_login_hub_test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kCmdSessionList = 353;
constexpr uint32_t kCmdMessageList = 354;
constexpr uint32_t kCmdRead = 357;
constexpr uint32_t kCmdUpdateFile = 515;
constexpr uint32_t kCmdBasicInfo = 289;
constexpr uint32_t kCmdFacebookInfo = 467;

class KWPostLoginHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    // Downloaded client data files are checked against the devserver's key.
    auto config = std::make_shared<platform::Configuration>(*platform::Configuration::current());
    config->merge({{"keys", {{"fileSignaturePEM", messenger().publicKeyPEM()}}}});
    platform::Configuration::setCurrent(config);
  }
};

TEST_F(KWPostLoginHubTest, EachLoginRefreshesTheChatSessionsAndResendsUnconfirmedReadMarks) {
  const KWChatObjectID withBob(kBob, MoxChat::kTypeBuddy);
  for (int i = 0; i < 3; ++i) relay_.post(kBob, MoxChat::kTypeBuddy, kAlice, 1, "m" + std::to_string(i));
  alice_ = logIn("alice");
  // The session list named bob's chat; its latest message came with it.
  EXPECT_EQ(received(kCmdSessionList), 1u);
  ASSERT_TRUE(waitFor([&] { return storedIDs(*alice_, kBob).contains(3); }));
  // No Facebook link: the login asks nothing about Facebook.
  EXPECT_EQ(received(kCmdFacebookInfo), 0u);

  // Read while the server refuses read marks: the local mark runs ahead.
  messenger().setErrorResult(kCmdRead, 5);
  auto read = rx::testing::wait(alice_->manager<KWChatManager>()->updateToLatestForChat(withBob), 10s);
  EXPECT_EQ(received(kCmdRead), 1u);
  ASSERT_EQ(relay_.sessions(kAlice).size(), 1u);
  EXPECT_EQ(relay_.sessions(kAlice)[0].readMessageID, 0u);

  // The next login (a reconnect after a reset) refreshes the sessions again
  // and sends the unconfirmed read mark once more.
  messenger().setErrorResult(kCmdRead, std::nullopt);
  const size_t finished = postLoginsFinished();
  messenger().dropConnections();
  ASSERT_TRUE(waitFor([&] { return postLoginsFinished() > finished; }));
  EXPECT_EQ(received(kCmdSessionList), 2u);
  ASSERT_TRUE(waitFor([&] { return relay_.sessions(kAlice)[0].readMessageID == 3; }));
  EXPECT_EQ(received(kCmdRead), 2u);
}

TEST_F(KWPostLoginHubTest, LimitsFromTheServersDataFileReachTheUserAndChatManagers) {
  const std::string limits = R"({"REQUEST_LIST_SIZE_LIMIT": 2})";
  server().router().get("/files/limits.json", [limits](const devserver::HttpRequest&) {
    return devserver::HttpResponse::text(limits);
  });
  devserver::Messenger::ClientFile file;
  file.fileID = 4;
  file.version = 3;
  file.url = server().httpBaseURL() + "/files/limits.json";
  file.signature = messenger().signClientFile(limits);
  messenger().setInitUpdatedFiles({{4, 3}});
  messenger().setUpdateFiles({file});

  alice_ = logIn("alice");
  ASSERT_TRUE(waitFor([&] { return received(kCmdUpdateFile) == 1; }));
  auto shared = MoxConstantObj::sharedInstance(alice_->managerFile()->rootPath());
  ASSERT_TRUE(waitFor([&] { return shared->requestListSizeLimit() == 2; }));

  // Five users: three requests of at most two.
  for (uint64_t uid = 601; uid <= 605; ++uid) directory_.setUser({.uid = uid, .username = "u"});
  const size_t basicBefore = received(kCmdBasicInfo);
  auto basic = rx::testing::wait(alice_->manager<KWUserManager>()->updateInfoForUserIDs(
                                     KWUserManager::InfoKind::Basic, {601, 602, 603, 604, 605}),
                                 10s);
  EXPECT_FALSE(basic.error);
  EXPECT_EQ(received(kCmdBasicInfo) - basicBefore, 3u);

  // Five ranges: three message list requests.
  KWChatManager::RangeList ranges;
  for (uint64_t id = 1; id <= 5; ++id) {
    auto range = std::make_shared<MoxDataMessageRange>();
    range->setSessionType(MoxChat::kTypeBuddy);
    range->setSessionId(kBob);
    range->setStartMessageId(id);
    range->setEndMessageId(id);
    ranges.push_back(range);
  }
  const size_t listsBefore = received(kCmdMessageList);
  EXPECT_FALSE(rx::testing::wait(alice_->manager<KWChatManager>()->requestMessageList(ranges), 10s).error);
  EXPECT_EQ(received(kCmdMessageList) - listsBefore, 3u);
}

TEST_F(KWPostLoginHubTest, TheFacebookTokenIsFetchedAgainOnlyWhenTheDevicesTokenHasExpired) {
  const std::string appID = platform::Configuration::current()->string("keys.facebookAppID");
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(clock().now().time_since_epoch()).count();
  devserver::UserDirectory::Account account;
  account.facebook = devserver::UserDirectory::Facebook{.appID = appID,
                                                        .version = 4,
                                                        .fbUid = 77,
                                                        .accessToken = "fb-token",
                                                        .expireTime = uint32_t(now + 3600)};
  directory_.setAccount(kAlice, account);
  alice_ = logIn("alice");
  // A new device: the token is fetched and becomes the device's token.
  EXPECT_EQ(received(kCmdFacebookInfo), 1u);
  ASSERT_TRUE(KWFBLoginManager::currentAccessToken());
  EXPECT_EQ(KWFBLoginManager::currentAccessToken()->tokenString, "fb-token");

  auto relogin = [&] {
    const size_t finished = postLoginsFinished();
    messenger().dropConnections();
    return waitFor([&] { return postLoginsFinished() > finished; });
  };
  // Same version, token still valid: nothing is fetched.
  ASSERT_TRUE(relogin());
  EXPECT_EQ(received(kCmdFacebookInfo), 1u);
  // Once the token has expired, the next login fetches it again.
  advance(2h);
  ASSERT_TRUE(relogin());
  EXPECT_EQ(received(kCmdFacebookInfo), 2u);
}

}  // namespace
}  // namespace post_login_hub_test
}  // namespace tolvan
