// The live manager as the app assembles it: one manager for the whole
// process, reaching the devserver's live web API and live chat through the
// deployment configuration's hosts.

#include <gtest/gtest.h>

#include "devserver/LiveApi.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "input/KWEmoticonManager.h"
#include "input/screens/KWStickerKeyboardView.h"
#include "live/KWLiveRoutes.h"
#include "live/KWTVManager.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "live/module/KWLiveKeyboardServices.h"
#include "live/module/KWLiveRoutes.h"
#include "live/pip/KWTVPIPPortalLayer.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "ports/KWPortalPlayers.h"
#include "ports/KWScriptHost.h"
#include "rx/SignalTesting.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/KWSchedulingManager.h"
#include "scriptui/screens/KWReactComponentViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {
namespace {

class KWLiveHubTest : public testing::KWHubDevserverTest {
 protected:
  void TearDown() override {
    if (hub_ && hub_->manager<KWTVManager>()) hub_->manager<KWTVManager>()->disconnectChat();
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
  auto tv = hub_->manager<KWTVManager>();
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
  EXPECT_EQ(hub_->manager<KWTVManager>(), tv);
}

// A channel's window may outlive its hub (a late callback, a window still
// closing): the provider the live feature made, and the pages it made, keep
// no live manager going without its hub, and once it is gone they ask it
// nothing: its next poll, the share and the recorded-video taps do nothing.
TEST_F(KWLiveHubTest, AChannelWindowOutlivesItsHubWithoutKeepingTheLiveManager) {
  auto api = devserver::LiveApi::of(server());
  ASSERT_TRUE(api);
  api->seedDemo(10001);
  hub_ = KWClientStream::create();
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto players = hub_->ports().get<KWPortalPlayers>();
  ASSERT_TRUE(players);
  auto play = std::make_shared<KWTVChannelPlayObject>();
  play->channelID = 1001;
  auto layer = std::dynamic_pointer_cast<KWTVPIPPortalLayer>(players->makePlayerLayer(play, {}));
  ASSERT_TRUE(layer && layer->root());
  auto provider = std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(layer->root()->provider());
  ASSERT_TRUE(provider);
  ASSERT_TRUE(runUntil([&] { return provider->channel().has_value(); }));
  std::weak_ptr<KWTVManager> manager = hub_->manager<KWTVManager>();
  manager.lock()->disconnectChat();
  players.reset();
  layer.reset();
  hub_.reset();
  runUntilIdle();
  EXPECT_TRUE(manager.expired()) << "the window kept the live manager without its hub";

  const int polls = api->requestCount("channel_info_get");
  provider->load();
  advance(std::chrono::seconds(120));
  runUntilIdle();
  EXPECT_EQ(api->requestCount("channel_info_get"), polls);
  provider->streamVCDidTapShare(*provider->streamVC());
  EXPECT_FALSE(provider->isTVChatViewControllerInStack(*provider->chatVC()));
  KWTVPlaybackInfo video;
  video.vodID = 7003;
  provider->recommendationVC()->didTapVOD(video);
  provider->dismiss();
  runUntilIdle();
}

// The live chat's keyboards read the hub's live manager: the emoticon
// manager's live-chat emoji come from the region's emoji list, and a sticker
// keyboard made without services of its own lists the channel's stickers.
TEST_F(KWLiveHubTest, TheLiveChatKeyboardsShowTheLiveManagersEmojiAndStickers) {
  auto api = devserver::LiveApi::of(server());
  ASSERT_TRUE(api);
  api->seedDemo(10001);
  hub_ = KWClientStream::create();
  auto emoticons = hub_->manager<KWEmoticonManager>();
  ASSERT_TRUE(emoticons);
  EXPECT_TRUE(emoticons->tvChatEmoticonArr().empty());
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  ASSERT_TRUE(runUntil([&] { return !emoticons->tvChatEmoticonArr().empty(); }));
  auto emoji = emoticons->tvChatEmoticonArr();
  // The region's own emotes first, then the common ones.
  ASSERT_EQ(emoji.size(), 12u);
  EXPECT_EQ(emoji[0]->path, "smile_2");
  ASSERT_TRUE(emoji[4]->imageURL);
  EXPECT_EQ(emoji[4]->imageURL->absoluteString(), "https://live.tolvan.test/emoji/smile.png?update_time=42");
  EXPECT_EQ(emoticons->tvChatURLPathForLocalEmoticonPath("smile")->absoluteString(),
            "https://live.tolvan.test/emoji/smile.png?update_time=42");

  // The sticker services a live chat screen of this hub is made with.
  auto keyboard =
      KWStickerKeyboardView::create({0, 0, 375, 200}, 1001, {}, makeStickerKeyboardServices(hub_));
  ASSERT_TRUE(runUntil([&] { return keyboard->stickerInfo().has_value(); }));
  EXPECT_EQ(keyboard->stickerInfo()->channelStickers.size(), 2u);
  ASSERT_EQ(keyboard->stickerElemArr().size(), 6u);
  // The viewer does not subscribe: the channel's own stickers are locked.
  EXPECT_TRUE(keyboard->stickerElemArr()[0]->stickerModel.isDisable);
  EXPECT_EQ(keyboard->stickerElemArr()[0]->stickerModel.sticker.imageURL,
            "https://live.tolvan.test/sticker/501.png");
  EXPECT_FALSE(keyboard->stickerElemArr()[2]->stickerModel.isDisable);
}

// The live screens are the script host's, reached through its ports on the
// assembled hub: the category route's screen runs the bundle's category
// module with the host's common properties, the category and its title
// phrase; the live keyboards wait on the host's load signal, which is the
// scheduling manager's.
TEST_F(KWLiveHubTest, TheLiveScreensAreTheScriptHostsAndTheKeyboardsWaitOnItsLoad) {
  hub_ = KWClientStream::create();
  auto ui = hub_->manager<KWUIManager>();
  auto react = hub_->manager<KWReactManager>();
  ASSERT_TRUE(ui && react);
  auto screen = std::dynamic_pointer_cast<KWReactComponentViewController>(
      ui->routes().makeScreen(kKWLiveCategoryRoute, {.categoryID = 12}));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->module(), "KWLiveCategoryProvider");
  EXPECT_EQ(screen->props()["categoryID"], 12);
  EXPECT_EQ(screen->props()["titleKey"], "ky_live_category_title");
  const auto common = react->commonProps();
  for (const auto& [key, value] : common.items()) EXPECT_EQ(screen->props()[key], value) << key;

  auto loading = hub_->ports().find<KWScriptLoading>();
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading.get(), static_cast<KWScriptLoading*>(hub_->manager<KWSchedulingManager>().get()));
}

TEST(KWLiveRoutes, PlayBandProfilePageAndScreenProps) {
  auto rect = kwLiveTriggerRect({{0, 0}, {375, 667}});
  EXPECT_EQ(rect.origin.x, 0);
  EXPECT_EQ(rect.origin.y, 283.5);
  EXPECT_EQ(rect.size.width, 375);
  EXPECT_EQ(rect.size.height, 100);
  const std::string profile = kwLiveProfilePageURL(77, false);
  EXPECT_NE(profile.find("/profile/77?"), std::string::npos) << profile;
  EXPECT_NE(profile.find("hideNavBar=true"), std::string::npos) << profile;
  const nlohmann::json common = {{"region", "SG"}, {"isTest", false}};
  EXPECT_EQ(kwLiveScreenProps(common, 12u)["categoryID"], 12);
  EXPECT_EQ(kwLiveScreenProps(common, std::nullopt), common);
}

}  // namespace
}  // namespace tolvan
