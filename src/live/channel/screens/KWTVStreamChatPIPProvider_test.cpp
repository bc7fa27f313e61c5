// The live channel's window content against the devserver's live API and
// chat on the manual clock and a 375 × 667 screen: the four tabs, the first
// tab by the first channel, polling that fetches streams and joins rooms
// only on change, the room's length limit, the keyboard, orientation and the
// gift banners, the window-only buttons, sharing, the viewing record, the
// recorded-video tap and the alias.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/Faults.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/channel/ChannelProfileViewController.h"
#include "live/channel/KWTVChannelPageServicesTestSupport.h"
#include "live/channel/LiveImageTestSupport.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "live/chat/screens/KWTVChatScreenServicesTestSupport.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "live/gifts/FreeGiftClaimView.h"
#include "live/gifts/GiftBannerViewController.h"
#include "live/gifts/GiftRankingViewController.h"
#include "live/gifts/KWTVGiftServicesTestSupport.h"
#include "live/gifts/KWTVStreamGiftHost.h"
#include "live/pip/KWTVPIPEnvironmentTestSupport.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVPipViewingRecordTestSupport.h"
#include "live/player/KWTVStreamOverlayView.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "util/KWAnalyticsModels.h"

namespace tolvan {
namespace {

using nlohmann::json;
using std::chrono::seconds;

// The portal stack's part: the window, its controller and the stack question.
struct ProviderWindowHost : KWTVPipViewProviderDelegate, KWTVPIPViewDelegate {
  platform::ui::ViewController* viewControllerContainingViewForPipProvider(KWTVPipViewProvider&) override {
    return container.get();
  }
  // Null until open() builds the window and again once a test or TearDown resets it, so the
  // orientation question below needs its own fallback.
  KWTVPIPView* pipViewForProvider(KWTVPipViewProvider&) override { return pip.get(); }
  platform::ui::NavigationController* navigationControllerForPipProvider(KWTVPipViewProvider&) override {
    return nullptr;
  }
  // Without a window the answer is 1, the value the tests below use for portrait; they set 3 for
  // landscape.
  int64_t currentOrientationForProvider(KWTVPipViewProvider&) override {
    return pip ? pip->orientation() : 1;
  }
  void tvPIPViewDidUpdateStatusBarState(KWTVPIPView&) override {}
  void tvPIPViewDidDismiss(KWTVPIPView&) override {}
  platform::ui::View* fallbackViewForTouchesForPIPView(KWTVPIPView&) override { return nullptr; }

  // Made with the host, so the provider has a controller before there is a window. The stack test
  // compares this same pointer.
  std::shared_ptr<platform::ui::ViewController> container = std::make_shared<platform::ui::ViewController>();
  std::shared_ptr<KWTVPIPView> pip;
};

// Holds one provider and one window at a time. The services write what they were asked into the
// fixture's vectors, and the tests compare those vectors whole, so an extra call fails as surely
// as a missing one.
class KWTVStreamChatPIPProviderTest : public testing::KWTVLiveTest {
 protected:
  // The ports are filled before makeManager() and signIn() run, and the window comes last. The
  // callbacks capture the fixture and read its fields when called, so a test can change an answer
  // halfway through.
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    // A static switch that outlives the test, which is why TearDown turns it off again. With it
    // on, frames can be checked without moving the clock through an animation.
    platform::ui::Animation::setFinishImmediately(true);
    images_.emplace();
    auto env = std::make_shared<testing::KWTVTestPIPEnvironment>();
    env->onUserAccept3GAlert = [] { return true; };
    // A second owner is kept because the next line moves env into the port, while open() still has
    // to hand the same environment to the window.
    pipEnvironment_ = env;
    hub_->ports().provide<KWTVPIPEnvironment>(std::move(env));
    auto gifts = std::make_shared<testing::KWTVTestGiftServices>();
    // Separate from the session type that the channel page's services ask for below: setting
    // guest_ makes the viewer a guest for gifts alone, with the hub's session left as it is.
    gifts->signedIn = [this] { return !guest_; };
    hub_->ports().provide<KWTVGiftServices>(std::move(gifts));
    auto services = std::make_shared<testing::KWTVTestChannelPageServices>();
    services->onIsSignedIn = [this] { return hub_->sessionType() == 1; };
    services->onPresentShareSheet = [this](int64_t orientation, uint64_t id,
                                           std::weak_ptr<KWStreamShareViewControllerDelegate>) {
      shares_.push_back({orientation, id});
    };
    services->onOpenChannelVOD = [this](uint64_t id, const KWTVPlaybackInfo& video) {
      vods_.push_back({id, video.vodID});
    };
    services->onPortalGameID = [] { return std::optional<uint32_t>(7); };
    services->onLoginThenOpenLiveChannel = [this](uint64_t id) { logins_.push_back(id); };
    // Compares addresses and nothing else. inStack_ starts as null, so a real controller counts as
    // outside the stack until a test names it.
    services->onIsViewControllerInStack = [this](const platform::ui::ViewController* vc) {
      return vc == inStack_;
    };
    hub_->ports().provide<KWTVChannelPageServices>(std::move(services));
    // Every window's chat shares the one test services object.
    struct ChatServices : KWTVChatServicesMaker {
      std::shared_ptr<testing::KWTVTestChatScreenServices> services;
      // Both arguments are ignored. Whichever channel the window is for, its banners land in the
      // object that chatBanners() reads.
      std::shared_ptr<KWTVChatScreenServices> make(uint64_t, std::shared_ptr<KWTVManager>) override {
        return services;
      }
    };
    auto chatServices = std::make_shared<ChatServices>();
    chatServices->services = chatServices_;
    hub_->ports().provide<KWTVChatServicesMaker>(std::move(chatServices));
    makeManager();
    signIn();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  // Takes things down roughly in the reverse order of SetUp: chat connection, window content,
  // provider, window, images, and the UI environment just before the base fixture.
  void TearDown() override {
    if (manager_) manager_->disconnectChat();
    if (host_->pip) host_->pip->removeFromSuperview();
    host_->pip.reset();
    provider_.reset();
    window_.reset();
    images_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  // The window on a channel (id or alias), once the first channel came.
  KWTVStreamChatPIPProvider& open(uint64_t channelID, std::optional<std::string> alias = std::nullopt,
                                  bool waitForChannel = true) {
    // With an alias the channelID argument is not used, so the alias test passes 0.
    provider_ = alias ? KWTVStreamChatPIPProvider::initWithChannelAlias(*alias, host_, manager_)
                      : KWTVStreamChatPIPProvider::initWithChannelID(channelID, host_, manager_);
    // The host has the window before load() runs, so a provider that asks for it while loading
    // gets this one and not null.
    host_->pip = KWTVPIPView::create(provider_, host_, KWTVPIPTypeStandard, pipEnvironment_);
    host_->pip->setFrame({0, 0, 375, 667});
    window_->addSubview(host_->pip);
    window_->layoutIfNeeded();
    provider_->load();
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. An
    // unknown alias passes false here, as its channel would not come and the wait would fail.
    if (waitForChannel) EXPECT_TRUE(runUntil([&] { return provider_->channel().has_value(); }));
    runUntilIdle();
    window_->layoutIfNeeded();
    return *provider_;
  }
  // The next poll, 60 s on.
  void poll() {
    // Taken before the clock moves, so a request that goes out during advance() itself counts as
    // the new one.
    const int before = api_->requestCount("channel_info_get");
    advance(seconds(60));
    ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_info_get") > before; }));
    runUntilIdle();
  }
  // Compares whole log lines: room 91001 is counted for "1040:91001" and not for a longer number
  // that starts the same way. Counting, where a found/not found answer would do less, lets a test
  // prove that no second join was sent.
  int joins(uint64_t room) {
    int n = 0;
    for (const auto& line : api_->chatLog()) n += line == "1040:" + std::to_string(room) ? 1 : 0;
    return n;
  }
  int64_t selectedTab() { return provider_->segmentedViewController()->selectedIndex(); }

  // Optional, so that SetUp and TearDown decide when the environment starts and ends, and not the
  // order of the members.
  std::optional<testing::UITestEnvironment> ui_;
  std::optional<testing::ScopedImageManager> images_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<ProviderWindowHost> host_ = std::make_shared<ProviderWindowHost>();
  std::shared_ptr<KWTVStreamChatPIPProvider> provider_;
  // Used for comparison and not followed, so it needs no ownership.
  const platform::ui::ViewController* inStack_ = nullptr;
  // The two lists share a type but not a meaning: shares_ holds orientation then channel, vods_
  // holds channel then video.
  std::vector<std::pair<int64_t, uint64_t>> shares_, vods_;
  std::shared_ptr<testing::KWTVTestChatScreenServices> chatServices_ =
      std::make_shared<testing::KWTVTestChatScreenServices>();
  // The amounts of the banners over the chat.
  std::vector<int64_t> chatBanners() const { return chatServices_->bannerAmounts(); }
  std::vector<uint64_t> logins_;
  std::shared_ptr<const KWTVPIPEnvironment> pipEnvironment_;
  bool guest_ = false;
};

TEST_F(KWTVStreamChatPIPProviderTest, ALiveChannelOpensOnTheChatWithItsFourTabs) {
  auto& p = open(1001);
  const auto& tabs = p.segmentedViewController()->segmentVCs();
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(tabs[0], p.chatVC());
  EXPECT_EQ(tabs[1], p.profileVC());
  EXPECT_EQ(tabs[2], p.recommendationVC());
  EXPECT_EQ(tabs[3], p.rankingVC());
  std::vector<std::string> titles;
  for (const auto& t : tabs) titles.push_back(t->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Chat", "Profile", "Suggested", "Ranking"}));
  // Nothing has chosen a tab yet, so this is the provider's own choice for a channel that is
  // streaming; the next test has the other case.
  EXPECT_EQ(selectedTab(), KWTVStreamChatPIPProvider::ChatPage);
  EXPECT_EQ(p.bottomView(), p.segmentedViewController()->view());
  EXPECT_EQ(p.colorBottomSafeArea(), currentAppTheme()->common()->bgColor());
  // Every page has the channel.
  EXPECT_EQ(p.profileVC()->channel()->channelID, 1001u);
  EXPECT_EQ(p.recommendationVC()->channelID(), 1001u);
  EXPECT_EQ(p.rankingVC()->channelID(), 1001u);
  EXPECT_EQ(p.chatVC()->channel()->channelID, 1001u);
  // The join reply comes on the chat connection, apart from the channel's own reply that open()
  // waits for, hence a wait of its own.
  ASSERT_TRUE(runUntil([&] { return p.roomInfo().has_value(); }));
  EXPECT_EQ(p.roomInfo()->roomID, 91001u);
  EXPECT_TRUE(p.streamVC()->channel()->isStreaming);
  // The whole list of values is compared, so the signal has to give exactly one answer and then
  // end the wait.
  auto three = rx::testing::wait(p.shouldShow3GAlert());
  EXPECT_EQ(three.values, std::vector<bool>{true});
}

TEST_F(KWTVStreamChatPIPProviderTest, AnOfflineChannelShowsSuggestionsAndGoingLiveFetchesTheStreamsOnce) {
  auto& p = open(1002);
  EXPECT_EQ(selectedTab(), KWTVStreamChatPIPProvider::SuggestedPage);
  // Two separate checks: the list is present, and it is empty. With the request count of 0 below,
  // this shows that the empty list was set without asking the server.
  ASSERT_TRUE(p.streamVC()->streams());
  EXPECT_TRUE(p.streamVC()->streams()->streams->empty());
  EXPECT_EQ(rx::testing::wait(p.shouldShow3GAlert()).values, std::vector<bool>{false});
  EXPECT_EQ(api_->requestCount("channel_stream_get"), 0);
  p.segmentedViewController()->toggleSegment(KWTVStreamChatPIPProvider::ProfilePage);  // the viewer's choice
  api_->setStreaming(1002, true);
  poll();
  // Waits for the request first and for its effect after that, since the server can have counted
  // the call before the reply has reached the player.
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_stream_get") == 1; }));
  ASSERT_TRUE(
      runUntil([&] { return p.streamVC()->streams() && !p.streamVC()->streams()->streams->empty(); }));
  // The first channel picks the tab; a later change to streaming must not pull the viewer away
  // from the page they chose.
  EXPECT_EQ(selectedTab(), KWTVStreamChatPIPProvider::ProfilePage);
  // An equal channel again: no new stream list and no new room.
  const int rooms = joins(91002);
  // Nothing was changed on the server since the last poll. Both counters must stay where they are,
  // or each minute would restart the stream list and the chat room.
  poll();
  EXPECT_EQ(api_->requestCount("channel_stream_get"), 1);
  EXPECT_EQ(joins(91002), rooms);
}

TEST_F(KWTVStreamChatPIPProviderTest, ANewChatRoomIsJoinedAndTheSameRoomIsNot) {
  auto& p = open(1001);
  ASSERT_TRUE(runUntil([&] { return joins(91001) == 1; }));
  auto channel = *api_->channel(1001);
  channel["follower_count"] = 1300;  // a new channel, the same room
  api_->putChannel(channel);
  poll();
  // The new follower count proves that the polled channel has been taken in. Without this wait the
  // join count below could be checked too early and pass for nothing.
  ASSERT_TRUE(runUntil([&] { return p.channel()->followerCount == 1300; }));
  EXPECT_EQ(joins(91001), 1);
  // The JSON still carries the 1300 followers, so the room is the one thing that differs from the
  // channel the provider holds.
  channel["chat_room_id"] = 95555;
  api_->putChannel(channel);
  poll();
  ASSERT_TRUE(runUntil([&] { return joins(95555) == 1; }));
  ASSERT_TRUE(runUntil([&] { return p.roomInfo() && p.roomInfo()->roomID == 95555; }));
  // A join reply without a length limit keeps the chat's.
  KWTVChatRoomJoinRoomResponse room;
  // First 40, then 0: the zero stands for a reply without a limit, so 40 has to survive the second
  // call.
  room.messageSizeLimit = 40;
  p.setRoomInfo(room);
  room.messageSizeLimit = 0;
  p.setRoomInfo(room);
  EXPECT_EQ(p.chatVC()->inputLimit(), 40u);
}

TEST_F(KWTVStreamChatPIPProviderTest, AStreamListThatComesAfterTheChannelWentOfflinePlaysNothing) {
  // Holds the stream list back for five seconds of the manual clock, which leaves room to take the
  // channel offline while the request is under way.
  server().faults().set("*", "/api/channel_stream_get", devserver::Fault::delayed(std::chrono::seconds(5)));
  auto& p = open(1001);
  // The request must have left before the channel changes; otherwise the test would show an
  // offline channel that asks for nothing, which is a different case.
  ASSERT_TRUE(runUntil([&] { return !liveRequests("channel_stream_get").empty(); }));
  server().faults().clearAll();
  // An edited copy is set directly. Going through poll() would move the clock 60 s, and the reply
  // held for 5 s would arrive before the change.
  KWTVChannel offline = *p.channel();
  offline.isStreaming = false;
  p.setChannel(offline);
  // No event loop runs between setChannel() and this check, so the list has to be emptied within
  // the call itself.
  ASSERT_TRUE(p.streamVC()->streams());
  EXPECT_TRUE(p.streamVC()->streams()->streams->empty());
  // Now the late reply is due. The checks after it are the point of the test: the list stays empty
  // and no player is made.
  advance(std::chrono::seconds(5));
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_stream_get") >= 1; }));
  runUntilIdle();
  EXPECT_TRUE(p.streamVC()->streams()->streams->empty());
  EXPECT_FALSE(p.streamVC()->playerView());
}

TEST_F(KWTVStreamChatPIPProviderTest, AStreamListOfAnotherChannelIsDropped) {
  auto& p = open(1001);
  ASSERT_TRUE(
      runUntil([&] { return p.streamVC()->streams() && !p.streamVC()->streams()->streams->empty(); }));
  // A copy, not a reference, so the comparison at the end is against what was shown before the
  // channel changed.
  const auto shown = *p.streamVC()->streams();
  auto other = value(manager_->channelInfoForID(1003));
  // The window was opened for 1001 and is now given channel 1003. That sends a second request, and
  // its list must not replace the one on show.
  p.setChannel(other);
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_stream_get") == 2; }));
  runUntilIdle();
  EXPECT_EQ(p.streamVC()->streams()->channelID, shown.channelID);
}

TEST_F(KWTVStreamChatPIPProviderTest, TheKeyboardStopsPagingAndLetsTheChatCoverHalfThePlayer) {
  auto& p = open(1001);
  auto& pip = *host_->pip;
  // The delegate call is made by hand, so the layout is tested without a real keyboard.
  p.tvChatViewControllerWillShowKeyboard(*p.chatVC());
  EXPECT_TRUE(p.segmentedViewController()->disableScroll());
  EXPECT_TRUE(p.streamVC()->keyboardShown());
  // Taken once and used for both states, as the player itself is not expected to move. For a
  // player 200 high at the top, the content starts at y = 100 with the keyboard up and at 200
  // without it, and the chat gains 100 in height.
  const auto player = pip.playerContainer()->frame();
  EXPECT_DOUBLE_EQ(p.bottomView()->frame().minY(), player.midY());
  EXPECT_DOUBLE_EQ(p.chatVC()->heightWithHeader(), player.height() / 2);
  EXPECT_DOUBLE_EQ(p.segmentedViewController()->heightAboveHeader(), player.height() / 2);
  p.tvChatViewControllerWillDisappearKeyboard(*p.chatVC());
  EXPECT_FALSE(p.segmentedViewController()->disableScroll());
  EXPECT_DOUBLE_EQ(p.bottomView()->frame().minY(), player.maxY());
  EXPECT_DOUBLE_EQ(p.chatVC()->heightWithHeader(), 0);
  // The chat's sheet covers the tab header while it is up.
  p.tvChatViewControllerRequireBeingTopLayer(*p.chatVC(), true);
  EXPECT_TRUE(p.segmentedViewController()->extendContentViewBeyondBounds());
  // Paging stops here as well, for the sheet this time and not for the keyboard, and comes back
  // when the sheet goes.
  EXPECT_TRUE(p.segmentedViewController()->disableScroll());
  p.tvChatViewControllerRequireBeingTopLayer(*p.chatVC(), false);
  EXPECT_FALSE(p.segmentedViewController()->disableScroll());
  // In the stack only when the stack says so of the window's controller.
  EXPECT_FALSE(p.isTVChatViewControllerInStack(*p.chatVC()));
  // The answer changes with no call to the provider, so it has to ask the services each time and
  // not keep an earlier result.
  inStack_ = host_->container.get();
  EXPECT_TRUE(p.isTVChatViewControllerInStack(*p.chatVC()));
}

TEST_F(KWTVStreamChatPIPProviderTest, TheBackAndFullScreenButtonsActOnlyOnTheFullWindow) {
  auto& p = open(1001);
  auto& pip = *host_->pip;
  // Both taps are sent to a minimised window first. Orientation, state and the dismissed flag must
  // all stay as they were.
  pip.setState(KWTVPIPViewStateMinimised);
  p.streamVCDidTapFullScreen(*p.streamVC());
  EXPECT_EQ(pip.orientation(), 1);
  p.streamVCDidTapBack(*p.streamVC());
  EXPECT_EQ(pip.state(), KWTVPIPViewStateMinimised);
  EXPECT_FALSE(pip.dismissed());
  pip.setState(KWTVPIPViewStateFull);
  p.streamVCDidTapFullScreen(*p.streamVC());
  // Says merely that the window left portrait; which of the landscape values it takes is left
  // open.
  EXPECT_NE(pip.orientation(), 1);
  EXPECT_FALSE(p.streamVCShouldPauseAndDestroyOnDisappear(*p.streamVC()));
}

TEST_F(KWTVStreamChatPIPProviderTest, GiftBannersMoveToTheLandscapePlayerAndBack) {
  auto& p = open(1001);
  // Before the stream plays, the chat's packs wait.
  std::vector<KWTVChatGiftPack> packs;
  // The amounts serve as names: 1 to 4 in order make it plain in each later check which packs are
  // where.
  for (int64_t amount : {1, 2, 3, 4}) packs.push_back({KWTVGiftInfo{}, "ann", amount});
  p.chatVC()->continueGiftBanners(packs);
  EXPECT_TRUE(chatBanners().empty());
  // Stands in for the player's report that playback has begun, which releases the waiting packs in
  // the order they were given.
  p.streamVCDidStartPlayWithAdjustedLayout(*p.streamVC());
  EXPECT_EQ(chatBanners(), (std::vector<int64_t>{1, 2, 3, 4}));
  // Landscape: the player's banner area takes them (two rows run, two wait).
  host_->pip->setOrientation(3);
  runUntilIdle();
  EXPECT_TRUE(chatBanners().empty());
  EXPECT_FALSE(p.chatVC()->isPortrait());
  ASSERT_TRUE(p.streamVC()->giftHost() && p.streamVC()->giftHost()->bannerArea());
  // Two rows are running 1 and 2, so 3 and 4 are the ones in the queue.
  EXPECT_TRUE(p.streamVC()->giftHost()->bannerArea()->hasQueuedItems());
  // Portrait again: what still waits goes back to the chat.
  host_->pip->setOrientation(1);
  runUntilIdle();
  // 1 and 2 had started over the player and are not played a second time; 3 and 4 return in their
  // old order.
  EXPECT_EQ(chatBanners(), (std::vector<int64_t>{3, 4}));
}

TEST_F(KWTVStreamChatPIPProviderTest, RoomGiftsRunOverTheLandscapePlayerAndOverTheChatInPortrait) {
  auto& p = open(1001);
  (void)value(manager_->giftInfoList());
  // The pushed messages below go to the room's members, so the server must list this viewer in a
  // room first.
  ASSERT_TRUE(runUntil([&] { return manager_->currentChatRoomOnServer().has_value(); }));
  p.streamVCDidStartPlayWithAdjustedLayout(*p.streamVC());
  const uint64_t room = p.channel()->chatRoomID;
  // Sends a gift as another user. The amount is added to the time as well, so the gifts of 5 and 6
  // are two distinct messages.
  auto gift = [&](int64_t amount) {
    api_->pushRoomMessage(room, {{"uid", 7},
                                 {"username", "bob"},
                                 {"message", ""},
                                 {"type", 4},
                                 {"create_time", 1700000000 + amount},
                                 {"role", 0},
                                 {"data", {{"item_id", 1}, {"amount", amount}}}});
  };
  // Landscape: a second viewer's gift plays over the player, not the chat.
  host_->pip->setOrientation(3);
  runUntilIdle();
  gift(5);
  const auto& host = p.streamVC()->giftHost();
  ASSERT_TRUE(host);
  // The area may not exist until the first gift, so it is tested for before it is asked how many
  // rows run.
  ASSERT_TRUE(runUntil([&] { return host->bannerArea() && host->bannerArea()->numAnimating() > 0; }));
  EXPECT_TRUE(chatBanners().empty());
  const auto area = host->bannerArea()->view()->frame();
  EXPECT_DOUBLE_EQ(area.minX(), 0);
  // The strip starts at the left edge and takes three tenths of the player's width, so 180 on a
  // view 600 wide.
  EXPECT_DOUBLE_EQ(area.width(), p.streamVC()->view()->bounds().width() * 0.3);
  // Portrait: the chat plays the room's gifts; the player adds none.
  host_->pip->setOrientation(1);
  runUntilIdle();
  // Turning back can hand waiting banners to the chat, as the test before this shows. Clearing
  // them leaves the gift of 6 as the one entry to expect.
  chatServices_->banners.clear();
  const auto queuedBefore = host->bannerArea()->animItemArr().size();
  gift(6);
  ASSERT_TRUE(runUntil([&] { return !chatBanners().empty(); }));
  EXPECT_EQ(chatBanners(), std::vector<int64_t>{6});
  // The queue is compared with its size after the turn and not with zero, since items from the
  // landscape part may still be listed.
  EXPECT_EQ(host->bannerArea()->animItemArr().size(), queuedBefore);
}

TEST_F(KWTVStreamChatPIPProviderTest,
       TheLandscapeKeyboardClosesOnATapBesideItAndTurnsAwayAndGuestsGetTheLogin) {
  auto& p = open(1001);
  host_->pip->setOrientation(3);
  runUntilIdle();
  const auto& host = p.streamVC()->giftHost();
  ASSERT_TRUE(host);
  host->showKeyboard();
  runUntilIdle();
  ASSERT_TRUE(host->isKeyboardVisible());
  // A tap beside it slides it out and leaves the overlay as it was.
  const double alpha = p.streamVC()->overlayView()->alpha();
  // Sent straight to the player's view controller, in place of a real tap beside the keyboard.
  p.streamVC()->didToggleOverlay();
  runUntilIdle();
  EXPECT_FALSE(host->isKeyboardVisible());
  EXPECT_EQ(p.streamVC()->overlayView()->alpha(), alpha);
  // Turned to portrait the landscape keyboard goes; the next one is new.
  host->showKeyboard();
  runUntilIdle();
  // Kept for the last comparison, which shows that turning away dropped this keyboard and did not
  // just hide it.
  auto first = host->keyboard();
  host_->pip->setOrientation(1);
  runUntilIdle();
  EXPECT_FALSE(host->keyboard());
  host_->pip->setOrientation(3);
  host->showKeyboard();
  EXPECT_NE(host->keyboard(), first);
  // A guest gets the login, which leads back to this channel, and no keyboard.
  host->hideKeyboard();
  runUntilIdle();
  // The viewer is a guest for the length of this one call, so showKeyboard() has to ask on the
  // spot; asking later would find a signed-in viewer.
  guest_ = true;
  host->showKeyboard();
  guest_ = false;
  runUntilIdle();
  EXPECT_FALSE(host->isKeyboardVisible());
  EXPECT_EQ(logins_, std::vector<uint64_t>{1001});
}

TEST_F(KWTVStreamChatPIPProviderTest, TheCoinBadgeClaimsOncePerTapInFlightAndIgnoresAnotherChannelsStatus) {
  auto& p = open(1001);
  const auto& host = p.streamVC()->giftHost();
  ASSERT_TRUE(host && host->claimView());
  // A handle of its own, because the same badge is followed through two channels.
  auto badge = host->claimView();
  ASSERT_TRUE(runUntil([&] { return badge->state() == FreeGiftClaimView::State::claimable; }));
  // Two taps before the first reply: one claim.
  badge->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  // No event loop runs between the two taps, so the second meets a claim that has no reply yet.
  badge->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  ASSERT_TRUE(runUntil([&] { return badge->state() != FreeGiftClaimView::State::claimable; }));
  runUntilIdle();
  EXPECT_EQ(api_->requestCount("free_gift_by_viewing_claim"), 1);
  // The claim's status read-back for this channel comes late; meanwhile the
  // screen shows another channel, whose status the badge keeps.
  const size_t statusAsked = liveRequests("free_gift_by_viewing_status").size();
  server().faults().set("*", "/api/free_gift_by_viewing_status",
                        devserver::Fault::delayed(std::chrono::seconds(10)));
  badge->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  ASSERT_TRUE(runUntil([&] { return liveRequests("free_gift_by_viewing_status").size() > statusAsked; }));
  // Lifted before the switch, so that the status for 1003 comes without delay while the one for
  // 1001 is still held.
  server().faults().clearAll();
  p.streamVC()->setChannel(value(manager_->channelInfoForID(1003)));
  ASSERT_TRUE(runUntil([&] { return badge->channelID() == 1003; }));
  // Lets the held status for 1001 arrive. The badge must go on naming 1003.
  advance(std::chrono::seconds(10));
  runUntilIdle();
  EXPECT_EQ(badge->channelID(), 1003u);
}

TEST_F(KWTVStreamChatPIPProviderTest, ShareNamesTheChannelAndTheViewingRecordItsSpanInThePortalsGame) {
  auto& p = open(1001);
  p.streamVCDidTapShare(*p.streamVC());
  EXPECT_EQ(shares_, (std::vector<std::pair<int64_t, uint64_t>>{{1, 1001}}));
  // The helper moves the clock through a callback, since advance() belongs to this fixture.
  testing::expectClipViewAfter30Seconds(p, [this](std::chrono::seconds s) { advance(s); });
}

TEST_F(KWTVStreamChatPIPProviderTest, ARecordedVideoTapEndsTheChatAndOpensTheVideo) {
  auto& p = open(1001);
  // Without this wait the check after the tap could pass merely because the login had not happened
  // yet.
  ASSERT_TRUE(runUntil([&] { return manager_->loginState() == KWTVChatLoginStateLoggedIn; }));
  KWTVPlaybackInfo video;
  video.vodID = 7003;
  // Calls the page's own callback, which the provider has to have filled in for the video to be
  // opened.
  p.recommendationVC()->didTapVOD(video);
  EXPECT_EQ(vods_, (std::vector<std::pair<int64_t, uint64_t>>{{1001, 7003}}));
  EXPECT_NE(manager_->loginState(), KWTVChatLoginStateLoggedIn);
  // The bindings go on until the provider goes.
  const int polls = api_->requestCount("channel_info_get");
  advance(seconds(60));
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_info_get") > polls; }));
}

TEST_F(KWTVStreamChatPIPProviderTest, AnAliasIsResolvedFirstAndAnUnknownOneLeavesTheWindowWithoutAChannel) {
  auto& p = open(0, std::string("demo"));
  EXPECT_EQ(p.channelID(), 1001u);
  EXPECT_EQ(p.profileVC()->channelID(), 1001u);
  // The first window goes completely before the count is read, because its polling would add to
  // the same counter. The reference p must not be used from here on.
  provider_.reset();
  host_->pip->removeFromSuperview();
  host_->pip.reset();
  const int polls = api_->requestCount("channel_info_get");
  auto& unknown = open(0, std::string("nobody"), false);
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_info_get") == polls + 1; }));  // the alias
  // Its answer in first: a request still in flight when the clock jumps
  // would time out and be asked again.
  ASSERT_TRUE(runUntil([] { return platform::net::URLSession::shared().runningTaskCount() == 0; }));
  // Two polling intervals, time enough for two requests if polling had started. The alias lookup
  // stays the one call counted.
  advance(seconds(120));
  runUntilIdle();
  EXPECT_EQ(unknown.channelID(), 0u);
  EXPECT_FALSE(unknown.channel());
  EXPECT_EQ(api_->requestCount("channel_info_get"), polls + 1);  // no polling without a channel
}

}  // namespace
}  // namespace tolvan
