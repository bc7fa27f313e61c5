// The chat screen and the tabs on a fixed 375 × 667 phone against the
// devserver's live chat: the input bar's layout by channel and subscription,
// the typing limit, the subscription icon at the expiry time, guests led to
// the login, the tab header settings the window drives, and the channel
// card that invites a viewer to follow.

#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/channel/ChannelInfoOverlay.h"
#include "live/channel/KWTVScrollToBottomBtn.h"
#include "live/chat/screens/KWTVChatMessageRichTextElement.h"
#include "live/chat/screens/KWTVChatNoScreenServices.h"
#include "live/chat/screens/KWTVChatScreenServicesTestSupport.h"
#include "live/chat/screens/KWTVChatSubscribedElement.h"
#include "live/chat/screens/KWTVChatTestHost.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWActionlessTextView.h"

namespace tolvan {
namespace {

class KWTVChatScreenTest : public testing::KWTVLiveTest {
 protected:
  void SetUp() override {
    KWTVLiveTest::SetUp();
    ui_.emplace(tempDir());
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    if (manager_) manager_->disconnectChat();
    pages_.reset();
    window_.reset();
    ui_.reset();
    KWTVLiveTest::TearDown();
  }
  KWTVChatViewController& open(const KWTVChannel& channel) {
    pages_ = testing::KWTVChatTestHost::create(channel.channelID, manager_, services_);
    window_->addSubview(pages_->view());
    pages_->view()->setFrame({{0, 0}, {375, 400}});
    pages_->updateChannel(channel);
    window_->layoutIfNeeded();
    return *pages_->chatVC();
  }

  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<testing::KWTVChatTestHost> pages_;
  std::shared_ptr<testing::KWTVTestChatScreenServices> services_ =
      std::make_shared<testing::KWTVTestChatScreenServices>();
  std::vector<uint64_t>& logins_ = services_->logins;
};

#if defined(TOLVAN_DEBUG_CHECKS)
// A chat made without its services stops a debug build, where its gift and
// subscription buttons did nothing for a signed-in viewer.
TEST_F(KWTVChatScreenTest, AChatMadeWithoutItsServicesStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  makeManager();
  EXPECT_DEATH(testing::KWTVChatTestHost::create(1001, manager_, nullptr), "made with its services");
}
#endif

// A window with no chat pages to ask (its hub gone) answers "not here": a
// signed-in viewer's gift and subscription buttons open nothing, and the
// banners stopped give back only the packs that still waited for the stream.
TEST_F(KWTVChatScreenTest, AChatWithoutItsHubsServicesOffersNoGiftsOrSheet) {
  makeManager();
  signIn();
  auto channel = value(manager_->channelInfoForID(1001));
  pages_ = testing::KWTVChatTestHost::create(channel.channelID, manager_,
                                             std::make_shared<KWTVChatNoScreenServices>());
  window_->addSubview(pages_->view());
  pages_->view()->setFrame({{0, 0}, {375, 400}});
  pages_->updateChannel(channel);
  auto& chat = *pages_->chatVC();
  const auto before = chat.view()->subviews().size();
  chat.tappedGift();
  chat.tappedSubscription();
  runUntilIdle();
  EXPECT_EQ(chat.view()->subviews().size(), before);
  chat.continueGiftBanners({{KWTVGiftInfo{}, "ann", 3}});
  const auto stopped = chat.stopGiftBanners();
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].amount, 3);
}

// A signed-in viewer's gift and subscription buttons open the gift keyboard
// and the sheet the chat's services give; a guest's lead to the login.
TEST_F(KWTVChatScreenTest, TheGiftAndSubscriptionButtonsOpenWhatTheServicesGiveOrTheLogin) {
  makeManager();
  auto channel = value(manager_->channelInfoForID(1001));
  auto& guestChat = open(channel);
  guestChat.tappedGift();
  guestChat.tappedSubscription();
  EXPECT_EQ(logins_, (std::vector<uint64_t>{1001, 1001}));
  EXPECT_EQ(services_->giftKeyboards + services_->sheets, 0);
  signIn();
  auto& chat = open(channel);
  chat.tappedGift();
  chat.tappedSubscription();
  EXPECT_EQ(services_->giftKeyboards, 1);
  EXPECT_EQ(services_->sheets, 1);
  EXPECT_EQ(logins_.size(), 2u);
}

TEST_F(KWTVChatScreenTest, TheBarMakesRoomForTheGiftAndSubscriptionButtonsOnlyWhenTheyApply) {
  makeManager();
  signIn();
  auto demo = value(manager_->channelInfoForID(1001));
  auto offline = demo;
  offline.isStreaming = false;
  auto& chat = open(offline);
  const double p = KWTheme::pixel();
  EXPECT_TRUE(chat.giftButton()->frame().isEmpty());
  EXPECT_EQ(chat.subscriptionButton()->frame().size.width, 0);
  {
    // Buttons without room draw nothing: the bar's right end is plain.
    auto bar = platform::ui::ViewRenderer::render(*chat.inputBar(), 1);
    ASSERT_TRUE(bar);
    const auto plain = bar->pixelAt(static_cast<int>(bar->pixelWidth()) - 3, 20);
    int stray = 0;
    for (int y = 2; y < static_cast<int>(bar->pixelHeight()); ++y)
      for (int x = static_cast<int>(bar->pixelWidth()) - 11; x < static_cast<int>(bar->pixelWidth()); ++x) {
        const auto px = bar->pixelAt(x, y);
        stray += std::abs(px.r - plain.r) + std::abs(px.g - plain.g) + std::abs(px.b - plain.b) > 30 ? 1 : 0;
      }
    EXPECT_EQ(stray, 0);
  }
  const double wide = chat.inputTextView()->superview()->frame().size.width;
  EXPECT_DOUBLE_EQ(chat.inputBar()->frame().size.height, 49 + p);
  chat.updateChannel(demo);
  EXPECT_EQ(chat.giftButton()->frame(), (platform::ui::Rect{{375 - 42, 0}, {30, 49 + p}}));
  EXPECT_DOUBLE_EQ(wide - chat.inputTextView()->superview()->frame().size.width, 42);
  // With subscription info the subscribe button takes 30 points and a gap.
  KWTVChannelSubscriptionInfo info;
  info.channelID = demo.channelID;
  chat.setSubscriptionInfo(info);
  chat.layoutMyself();
  EXPECT_EQ(chat.subscriptionButton()->frame().size.width, 30);
  EXPECT_TRUE(chat.promoteSubscription());  // no expiry: a spam refusal asks to subscribe
}

TEST_F(KWTVChatScreenTest, TheInputKeepsToTheLimitAndLosesLeadingSpace) {
  makeManager();
  signIn();
  auto& chat = open(value(manager_->channelInfoForID(1001)));
  ASSERT_TRUE(runUntil([&] { return manager_->currentChatRoomOnServer().has_value(); }));
  runUntilIdle();
  EXPECT_EQ(chat.inputLimit(), 100u);  // the room's own limit
  chat.setInputLimit(5);
  auto& input = *chat.inputTextView();
  ASSERT_TRUE(input.becomeFirstResponder());
  input.insertText("  \nabcdefg");
  EXPECT_EQ(input.text(), "");  // each insert past the limit is refused whole
  input.insertText(" abc");
  EXPECT_EQ(input.text(), "abc");
  input.insertText("def");
  EXPECT_EQ(input.text(), "abc");
  // A lower limit cuts the part before the cursor, not after it.
  input.setSelectedRange({1, 0});
  chat.setInputLimit(2);
  EXPECT_EQ(input.text(), "bc");
  chat.setInputLimit(1);
  EXPECT_EQ(input.text(), "bc");  // the part after the cursor alone is too long: nothing is cut
}

TEST_F(KWTVChatScreenTest, TapsSwitchAndPutAwayTheKeyboards) {
  makeManager();
  signIn();
  auto& chat = open(value(manager_->channelInfoForID(1001)));
  runUntilIdle();
  platform::ui::InputDriver driver(window_);
  auto& input = *chat.inputTextView();
  ASSERT_TRUE(driver.tap(input));
  ASSERT_TRUE(input.isFirstResponder());
  // The text tap does nothing under the system keyboard.
  ASSERT_TRUE(driver.tap(input));
  EXPECT_EQ(input.inputView(), nullptr);
  ASSERT_TRUE(driver.tap(*chat.emojiButton()));
  EXPECT_EQ(input.inputView(), chat.keyboardView());
  // A tap on the text brings the system keyboard back, still editing.
  ASSERT_TRUE(driver.tap(input));
  EXPECT_EQ(input.inputView(), nullptr);
  EXPECT_TRUE(input.isFirstResponder());
  // A tap on the messages puts it away.
  ASSERT_TRUE(driver.tap(*chat.tableView()));
  EXPECT_FALSE(input.isFirstResponder());
}

TEST_F(KWTVChatScreenTest, TheSubscribedIconTurnsBackAtTheExpiryTimeAndGuestsAreLedToTheLogin) {
  makeManager();
  signIn();
  auto& chat = open(value(manager_->channelInfoForID(1001)));
  // The server's own info comes in once; the test's info is set after it so
  // that a late answer cannot replace it.
  ASSERT_TRUE(runUntil([&] { return manager_->cachedSubscriptionInfoForChannelID(1001).has_value(); }));
  runUntilIdle();
  KWTVChannelSubscriptionInfo info;
  info.channelID = 1001;
  info.expiryTime = platform::clock().now() + std::chrono::hours(2);
  chat.setSubscriptionInfo(info);
  EXPECT_TRUE(chat.showsSubscribedIcon());
  EXPECT_FALSE(chat.promoteSubscription());
  advance(std::chrono::hours(2) - std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_TRUE(chat.showsSubscribedIcon());
  advance(std::chrono::seconds(2));
  runUntilIdle();
  EXPECT_FALSE(chat.showsSubscribedIcon());
  EXPECT_TRUE(chat.promoteSubscription());

  asGuest();
  EXPECT_FALSE(chat.inputTextView()->becomeFirstResponder());
  chat.tappedGift();
  chat.tappedSubscription();
  chat.switchKeyboard();
  EXPECT_EQ(logins_, (std::vector<uint64_t>{1001, 1001, 1001, 1001}));
}

TEST_F(KWTVChatScreenTest, TheTabsKeepAHeightAboveTheHeaderAndCanCoverIt) {
  makeManager();
  signIn();
  auto demo = value(manager_->channelInfoForID(1001));
  open(demo);
  auto& tabs = *pages_->tabs();
  EXPECT_DOUBLE_EQ(tabs.contentContainer()->frame().minY(),
                   KWTVStreamChatSegmentedViewController::kHeaderHeight);
  tabs.setHeightAboveHeader(30);
  tabs.view()->layoutIfNeeded();
  EXPECT_TRUE(tabs.hideSegmentHeader());
  EXPECT_EQ(tabs.headerView()->alpha(), 0);
  EXPECT_DOUBLE_EQ(tabs.headerView()->frame().minY(), 30);
  EXPECT_DOUBLE_EQ(tabs.contentContainer()->frame().minY(), 0);
  tabs.setHeightAboveHeader(0);
  tabs.view()->layoutIfNeeded();
  EXPECT_EQ(tabs.headerView()->alpha(), 1);
  tabs.setExtendContentViewBeyondBounds(true);
  tabs.setDisableScroll(true);
  EXPECT_DOUBLE_EQ(tabs.contentContainer()->frame().minY(), 0);
  EXPECT_FALSE(tabs.contentContainer()->isScrollEnabled());
  tabs.setExtendContentViewBeyondBounds(false);
  tabs.setDisableScroll(false);
  EXPECT_TRUE(tabs.contentContainer()->isScrollEnabled());
}

TEST_F(KWTVChatScreenTest, RoomGiftsAndSubscriptionsShowAsRowsAndBannerPacks) {
  // A catalogue with icons: gift rows need the gift's picture.
  api_->setGifts(nlohmann::json::array({{{"item_id", 1},
                                         {"name", "Rose"},
                                         {"point_price", 10},
                                         {"region", "SG"},
                                         {"flag", 0},
                                         {"icon", "https://cdn.devserver.test/rose.png"}},
                                        {{"item_id", 3},
                                         {"name", "Star"},
                                         {"point_price", 1},
                                         {"region", "SG"},
                                         {"flag", 4},
                                         {"icon", "https://cdn.devserver.test/star.png"}}}));
  makeManager();
  signIn();
  auto demo = value(manager_->channelInfoForID(1001));
  pages_ = testing::KWTVChatTestHost::create(demo.channelID, manager_, services_);
  window_->addSubview(pages_->view());
  pages_->view()->setFrame({{0, 0}, {375, 400}});
  pages_->updateChannel(demo);
  auto& chat = *pages_->chatVC();
  chat.setReadyToShowGiftBanner();  // the stream plays
  ASSERT_TRUE(runUntil([&] { return manager_->currentChatRoomOnServer().has_value(); }));
  for (auto message : {nlohmann::json{{"type", 4}, {"data", {{"item_id", 1}, {"amount", 3}}}},
                       nlohmann::json{{"type", 6}, {"data", {{"item_id", 1}, {"amount", 9}}}},
                       nlohmann::json{{"type", 5}, {"data", {{"item_id", 3}, {"amount", 1}}}},
                       nlohmann::json{{"type", 8},
                                      {"data",
                                       {{"community_name", "Crew"},
                                        {"on_subscribe_message", "glad to be here"},
                                        {"subscription_period", 60},
                                        {"total_subscribed_period", 60}}}}}) {
    message["uid"] = 7;
    message["username"] = "ann";
    message["create_time"] = 5;
    api_->pushRoomMessage(91001, message);
  }
  auto rows = [&] {
    std::vector<std::string> out;
    for (const auto& section : chat.datasource()->rootElement()->sections())
      for (const auto& row : section->rows())
        if (auto line = std::dynamic_pointer_cast<KWTVChatMessageRichTextElement>(row))
          out.push_back(line->text());
        else if (auto notice = std::dynamic_pointer_cast<KWTVChatSubscribedElement>(row))
          out.push_back(notice->text());
    return out;
  };
  bool shown = false;
  for (int i = 0; i < 40 && !shown; ++i) {
    runUntil([&] { return rows().size() >= 5; }, std::chrono::milliseconds(20));
    advance(std::chrono::milliseconds(500));
    runUntilIdle();
    shown = rows().size() >= 5;
  }
  // The joined and watch-on-PC lines, two gift rows (type 6 is for the
  // banners only) and the subscription notice.
  ASSERT_EQ(rows().size(), 5u) << ::testing::PrintToString(rows());
  EXPECT_EQ(rows()[2], "ann:   x3");
  EXPECT_EQ(rows()[3], "ann:   x1");
  EXPECT_EQ(rows()[4], "  ann subscribed to Crew for 2 months! glad to be here");
  // Banners: the paid gifts only, in order (the free gift gives no pack).
  EXPECT_EQ(services_->bannerAmounts(), (std::vector<int64_t>{3, 9}));
}

TEST_F(KWTVChatScreenTest, ARoomGiftIsReadWithTheManagersCatalogueWhenTheChatsOwnRequestFailed) {
  makeManager();
  signIn();
  auto demo = value(manager_->channelInfoForID(1001));
  server().faults().set("*", "/api/gift_info_list_get", devserver::Fault::withStatus(500));
  pages_ = testing::KWTVChatTestHost::create(demo.channelID, manager_, services_);
  window_->addSubview(pages_->view());
  pages_->view()->setFrame({{0, 0}, {375, 400}});
  pages_->updateChannel(demo);
  pages_->chatVC()->setReadyToShowGiftBanner();
  ASSERT_TRUE(runUntil([&] {
    return !liveRequests("gift_info_list_get").empty() && manager_->currentChatRoomOnServer().has_value() &&
           platform::net::URLSession::shared().runningTaskCount() == 0;
  }));
  // The chat's catalogue request has failed; the manager learns one later.
  server().faults().clearAll();
  (void)value(manager_->giftInfoList());
  api_->pushRoomMessage(91001, {{"uid", 7},
                                {"username", "ann"},
                                {"message", ""},
                                {"type", 4},
                                {"create_time", 5},
                                {"role", 0},
                                {"data", {{"item_id", 1}, {"amount", 3}}}});
  ASSERT_TRUE(runUntil([&] { return !services_->banners.empty(); }));
  EXPECT_EQ(services_->bannerAmounts(), std::vector<int64_t>{3});
}

TEST_F(KWTVChatScreenTest, TheChannelCardInvitesToFollowOnceAndGoesWhenFollowed) {
  makeManager();
  signIn();
  auto channel = value(manager_->channelInfoForID(1001));
  ASSERT_FALSE(channel.isFollowing);
  auto& chat = open(channel);
  EXPECT_FALSE(chat.channelInfoOverlay());
  advance(std::chrono::seconds(2));  // a channel update starts a 2 s wait
  runUntilIdle();
  ASSERT_TRUE(chat.channelInfoOverlay());
  auto card = chat.channelInfoOverlay();
  window_->layoutIfNeeded();
  EXPECT_EQ(card->frame(), (platform::ui::Rect{12, 12, 375 - 24, 70}));
  EXPECT_EQ(card->alpha(), 1);
  EXPECT_DOUBLE_EQ(chat.tableView()->contentInset().top, KWTVChatViewController::kOverlayInset);
  EXPECT_EQ(card->nameLabel()->text(), "Mira Lund");
  // The keyboard hides it; it comes back after.
  platform::ui::Keyboard::shared().reset();
  chat.inputTextView()->becomeFirstResponder();
  runUntilIdle();
  EXPECT_TRUE(card->isHidden());
  chat.inputTextView()->resignFirstResponder();
  runUntilIdle();
  EXPECT_FALSE(card->isHidden());

  // Follow from the card: it goes, and the count rises by one.
  card->didTapFollow();
  ASSERT_TRUE(runUntil([&] { return chat.dismissedChannelOverlay(); }));
  runUntilIdle();
  EXPECT_EQ(api_->requestCount("channel_follow"), 1);
  EXPECT_FALSE(chat.channelInfoOverlay());
  EXPECT_TRUE(chat.channel()->isFollowing);
  EXPECT_EQ(chat.channel()->followerCount, channel.followerCount + 1);
  EXPECT_DOUBLE_EQ(chat.tableView()->contentInset().top, KWTVChatViewController::kListTopInset);
  advance(std::chrono::seconds(1));
  runUntilIdle();
  EXPECT_FALSE(card->superview());
  // No later update brings it back.
  channel.isFollowing = false;
  pages_->updateChannel(channel);
  advance(std::chrono::seconds(3));
  runUntilIdle();
  EXPECT_FALSE(chat.channelInfoOverlay());
}

TEST_F(KWTVChatScreenTest, AFollowElsewhereOrTheCloseButtonTakesTheCardAway) {
  makeManager();
  signIn();
  auto channel = value(manager_->channelInfoForID(1001));
  auto& chat = open(channel);
  advance(std::chrono::seconds(2));
  runUntilIdle();
  ASSERT_TRUE(chat.channelInfoOverlay());
  // Another screen follows the channel: the manager's signal dismisses the card.
  ASSERT_FALSE(wait(manager_->follow(true, 1001)).error);
  runUntilIdle();
  EXPECT_TRUE(chat.dismissedChannelOverlay());

  // A followed channel never gets one; close takes it away on another screen.
  auto followed = channel;
  followed.isFollowing = true;
  auto& other = open(followed);
  advance(std::chrono::seconds(3));
  runUntilIdle();
  EXPECT_FALSE(other.channelInfoOverlay());
  auto& third = open(channel);
  advance(std::chrono::seconds(2));
  runUntilIdle();
  ASSERT_TRUE(third.channelInfoOverlay());
  third.channelInfoOverlay()->didTapClose();
  EXPECT_TRUE(third.dismissedChannelOverlay());
  EXPECT_FALSE(third.channelInfoOverlay());
}

TEST_F(KWTVChatScreenTest, TheScrollPillSitsAboveTheBarWithItsEndPastTheEdge) {
  makeManager();
  signIn();
  auto& chat = open(value(manager_->channelInfoForID(1001)));
  chat.layoutMyself();
  const auto& pill = *chat.scrollToBottomButton();
  EXPECT_TRUE(pill.isHidden());
  const auto fit = pill.sizeThatFits({});
  EXPECT_EQ(pill.frame().size, fit);
  EXPECT_DOUBLE_EQ(pill.frame().maxX(), 375 + pill.trailingOffset());
  EXPECT_DOUBLE_EQ(pill.frame().maxY(), chat.inputBar()->frame().minY() - 27);
}

}  // namespace
}  // namespace tolvan
