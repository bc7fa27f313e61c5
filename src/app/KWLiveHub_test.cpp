// The live manager as the app assembles it: one manager for the whole
// process, reaching the devserver's live web API and live chat through the
// deployment configuration's hosts.

#include <gtest/gtest.h>

#include "app/KWHubDevserverTestFixture.h"
#include "app/KWLiveNavigation.h"
#include "app/core/KWClientStream.h"
#include "app/core/KWSession.h"
#include "devserver/LiveApi.h"
#include "live/KWTVManager.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

class KWLiveHubTest : public testing::KWHubDevserverTest {
 protected:
  void TearDown() override {
    if (hub_ && hub_->managerTV()) hub_->managerTV()->disconnectChat();
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWLiveHubTest, TheProcessWideManagerReachesTheLiveServices) {
  auto api = devserver::LiveApi::of(server());
  ASSERT_TRUE(api);
  api->seedDemo(10001);
  hub_ = KWClientStream::create();
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto tv = hub_->managerTV();
  ASSERT_TRUE(tv);

  // After the session change the gift catalogue was fetched.
  ASSERT_TRUE(runUntil([&] { return tv->giftInfoMap().has_value(); }));
  auto channel = rx::testing::wait(tv->channelInfoForAlias(std::string("demo")));
  ASSERT_FALSE(channel.error) << channel.error->describe();
  ASSERT_TRUE(channel.values.at(0));
  EXPECT_EQ(channel.values[0]->channelID, 1001u);
  // A guest has no live key: the request goes without the session cookie.
  auto request = server().requestLog().last("POST", "/api/channel_info_get");
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->cookies().count("sso_session"));
  EXPECT_TRUE(request->cookies().count("csrftoken"));

  auto streams = rx::testing::wait(tv->tvChannelStreamWithChannelID(1001));
  ASSERT_FALSE(streams.error) << streams.error->describe();
  ASSERT_TRUE(tv->optimalStreamFromStreams(streams.values.at(0)));

  // The chat: a guest connects and joins the channel's room.
  auto joined = rx::testing::wait(tv->joinRoomWithChannel(*channel.values[0]));
  ASSERT_FALSE(joined.error) << joined.error->describe();
  EXPECT_EQ(joined.values.at(0).roomID, channel.values[0]->chatRoomID);
  EXPECT_EQ(tv->loginState(), KWTVChatLoginStateLoggedIn);

  // The manager survives session changes.
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeNone));
  EXPECT_EQ(hub_->managerTV(), tv);
}

TEST(KWLiveNavigation, PlayBandProfilePageAndScreenProps) {
  auto rect = KWLiveNavigation::defaultTriggerRect({{0, 0}, {375, 667}});
  EXPECT_EQ(rect.origin.x, 0);
  EXPECT_EQ(rect.origin.y, 283.5);
  EXPECT_EQ(rect.size.width, 375);
  EXPECT_EQ(rect.size.height, 100);
  const std::string profile = KWLiveNavigation::profilePageURL(77, false);
  EXPECT_NE(profile.find("/profile/77?"), std::string::npos) << profile;
  EXPECT_NE(profile.find("hideNavBar=true"), std::string::npos) << profile;
  const nlohmann::json common = {{"region", "SG"}, {"isTest", false}};
  EXPECT_EQ(KWLiveNavigation::liveScreenProps(common, 12u)["categoryID"], 12);
  EXPECT_EQ(KWLiveNavigation::liveScreenProps(common, std::nullopt), common);
}

}  // namespace
}  // namespace tolvan
