// The video channel manager as the app assembles it: one manager for the
// whole process that reaches the devserver's video site stand-in through the
// configured host and key, keeps what it fetched, plays a live channel in
// the media feature's players and re-arms its reminders at manual logins.

#include <gtest/gtest.h>

#include "devserver/VideoSiteApi.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "net/KWLoginManager.h"
#include "net/ports/KWManualLogins.h"
#include "rx/SignalTesting.h"
#include "videochannel/KWZeltManager.h"

namespace tolvan {
namespace {

class KWZeltHubTest : public testing::KWHubDevserverTest {
 protected:
  void TearDown() override {
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWZeltHubTest, TheProcessWideManagerPagesTheDemoChannel) {
  hub_ = KWClientStream::create();
  auto zelt = hub_->manager<KWZeltManager>();
  ASSERT_TRUE(zelt);
  const std::string channel = "UCdemoEsportsChannel000";
  auto first = rx::testing::wait(zelt->recentVideosForChannel(channel, std::nullopt));
  ASSERT_FALSE(first.error) << first.error->describe();
  ASSERT_TRUE(first.values.at(0));
  EXPECT_EQ(first.values[0]->videoArr.size(), 10u);
  ASSERT_TRUE(first.values[0]->pageToken);
  auto second = rx::testing::wait(zelt->recentVideosForChannel(channel, first.values[0]->pageToken));
  ASSERT_FALSE(second.error) << second.error->describe();
  EXPECT_EQ(second.values.at(0)->videoArr.size(), 2u);
  EXPECT_FALSE(second.values[0]->pageToken);
  EXPECT_EQ(zelt->cachedRecentVideosForChannel(channel).size(), 10u);
  auto request = server().requestLog().last("GET", "/youtube/v3/videos");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->queryParams()["key"], devserver::VideoSiteApi::kDefaultKey);

  // A live channel's direct stream goes to the media feature's players.
  KWZeltChannelStream direct;
  direct.mobileURL = platform::URL::parse("https://cdn.partner.test/live.m3u8");
  auto played = rx::testing::wait(zelt->presentVideoPlayerForLiveChannel({"c1", "One", {direct}}));
  EXPECT_FALSE(played.error) << played.error->describe();
  EXPECT_EQ(played.values.size(), 1u);
  // The reminders are armed again at each of the login manager's manual logins.
  EXPECT_EQ(hub_->ports().find<KWManualLogins>().get(),
            static_cast<KWManualLogins*>(hub_->manager<KWLoginManager>().get()));

  // The manager outlives session changes.
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  EXPECT_EQ(hub_->manager<KWZeltManager>(), zelt);
}

}  // namespace
}  // namespace tolvan
