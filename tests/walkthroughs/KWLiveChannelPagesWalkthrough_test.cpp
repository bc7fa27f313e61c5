// A live channel's pages as a person uses them: from the portal's live
// entry the demo channel opens in the picture-in-picture window on its chat
// tab, the channel card invites the viewer to follow; the tab header goes to
// the profile (strip, panels with their pictures, a follow from the strip, a
// panel link that opens the in-app web page and one the web layer refuses),
// the suggestions (recorded videos and recommended channels) and the gift
// ranking; the share button brings the share sheet. Pictures of each step go
// to the UI gallery (for eyes).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "devserver/DemoAvatarPictures.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/channel/ChannelInfoOverlay.h"
#include "live/channel/ChannelProfilePanelCell.h"
#include "live/channel/ChannelProfilePanelElement.h"
#include "live/channel/ChannelProfileViewController.h"
#include "live/channel/KWTVStreamChannelInfoView.h"
#include "live/channel/TVChannelRecommendationDatasource.h"
#include "live/channel/TVChannelRecommendationElement.h"
#include "live/channel/TVVODRecommendationDatasource.h"
#include "live/channel/VODRecommendationElement.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "live/gifts/GiftRankingViewController.h"
#include "live/pip/KWTVPIPRootController.h"
#include "live/pip/KWTVPIPViewController.h"
#include "net/KWLoginManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "sharing/screens/KWStreamShareAlertView.h"
#include "sharing/screens/KWStreamShareViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/GalleryTestSupport.h"
#include "ui/views/KWSegmentedControl.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWLiveChannelPagesWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("viewer", "viewer-password", 7302);
    api()->setDefaultUser(7302);
    api()->seedDemo(7302);
    // The faces the ranking names, as make run serves them.
    devserver::addDemoAvatarPictures(server());
    webPages_ = testing::startWalkthroughWebEngine();
    launchWithAccount("viewer", "viewer-password");
  }
  bool webPages_ = false;
  std::shared_ptr<devserver::LiveApi> api() { return devserver::LiveApi::of(server()); }
  // Runs with the clock moving at real time's pace until `condition` holds.
  bool settle(const std::function<bool()>& condition) { return runWithTimeUntil(condition); }
  // Whether the visible tiles of a list show their pictures.
  static bool picturesShown(platform::ui::CollectionView& list) {
    for (const auto& cell : list.visibleCells()) {
      if (auto panel = std::dynamic_pointer_cast<ChannelProfilePanelCell>(cell))
        if (panel->hasImage() && !panel->imageDownloaded()) return false;
      if (auto video = std::dynamic_pointer_cast<VODRecommendationElementCell>(cell))
        if (!video->thumbnailView()->image()) return false;
      if (auto tile = std::dynamic_pointer_cast<TVChannelRecommendationElementCell>(cell))
        if (!tile->thumbnailView()->image() || !tile->avatarDownloaded()) return false;
    }
    return true;
  }
  // The tab header's button of a page.
  bool tapTab(platform::ui::InputDriver& driver, const std::string& title) {
    window()->layoutIfNeeded();
    return driver.tapText(title);
  }
};

TEST_F(KWLiveChannelPagesWalkthroughTest, TheChatProfileSuggestionsAndRankingTabsOfTheDemoChannel) {
  ASSERT_TRUE(runUntil([&] {
    return testing::walkthroughAppAskedForChats(messenger()) &&
           dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get()) && window();
  }));
  auto* portal = dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
  platform::ui::InputDriver driver(window());
  // The entry shows once the portal knows the game's live channel.
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return driver.tapAccessibilityId(KWReactGameDetailViewController::kLiveEntryID);
  }));

  // The demo channel on its chat tab, the room joined.
  std::shared_ptr<KWTVStreamChatPIPProvider> provider;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    return provider && provider->channel() && provider->roomInfo();
  }));
  auto& tabs = *provider->segmentedViewController();
  EXPECT_EQ(tabs.selectedIndex(), KWTVStreamChatPIPProvider::ChatPage);
  EXPECT_EQ(provider->channelID(), 1001u);
  // The card invites the viewer, who does not follow the channel yet.
  ASSERT_TRUE(settle([&] { return provider->chatVC()->channelInfoOverlay() != nullptr; }));
  settle([&] { return provider->chatVC()->channelInfoOverlay()->alpha() == 1; });
  EXPECT_EQ(provider->chatVC()->channelInfoOverlay()->nameLabel()->text(), "Mira Lund");
  // The stream past its loading view, a decoded picture drawn, and the
  // streamer's picture on the card.
  EXPECT_TRUE(runUntil([&] {
    return testing::walkthroughLiveWindowShowsPicture(kwPortalPIPRootOf(portal)) &&
           provider->chatVC()->channelInfoOverlay()->avatarDownloaded();
  }));
  picture("walkthrough_live_channel_chat");

  // The profile: the strip, the streamer's panels and their pictures.
  ASSERT_TRUE(tapTab(driver, "Profile"));
  EXPECT_EQ(tabs.selectedIndex(), KWTVStreamChatPIPProvider::ProfilePage);
  auto& profile = *provider->profileVC();
  ASSERT_TRUE(settle([&] {
    if (profile.elements().size() != 5) return false;
    for (const auto& e : profile.elements())
      if (e->panelInfo().hasImage() && e->imageRatio() == 0) return false;
    return true;
  }));
  EXPECT_EQ(profile.streamInfoView()->nameLbl()->text(), "Kesk Arena");
  EXPECT_EQ(profile.streamInfoView()->followerCountLbl()->text(), "1.2k");
  window()->layoutIfNeeded();
  EXPECT_TRUE(settle([&] { return picturesShown(*profile.collectionView()); }));
  picture("walkthrough_live_channel_profile");

  // Follow from the strip.
  ASSERT_TRUE(driver.tapAccessibilityId(KWTVStreamChannelInfoView::kFollowID));
  ASSERT_TRUE(settle([&] { return profile.channel() && profile.channel()->isFollowing; }));
  EXPECT_TRUE(api()->follows(7302).count(1001));
  EXPECT_EQ(profile.channel()->followerCount, 1201u);
  // The card over the chat goes once the channel is followed.
  EXPECT_TRUE(provider->chatVC()->dismissedChannelOverlay());

  // A panel on the publisher's site opens in the in-app web page; one elsewhere does not.
  auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
  ASSERT_TRUE(nav);
  const auto depth = nav->viewControllers().size();
  // A tap on a panel the list shows.
  auto tapPanel = [&](std::size_t item) {
    window()->layoutIfNeeded();
    auto* cell = profile.collectionView()->cellForItem(platform::ui::IndexPath::forItem(item, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(*cell));
    runUntilIdle();
  };
  tapPanel(2);  // "Sponsors", elsewhere
  EXPECT_EQ(nav->viewControllers().size(), depth);
  tapPanel(0);  // "About the channel"
  ASSERT_TRUE(settle([&] { return nav->viewControllers().size() == depth + 1; }));
  auto* panelPage = dynamic_cast<KWWebViewController*>(nav->topViewController());
  ASSERT_TRUE(panelPage);
  // The channel's own page on the live site, as the devserver serves it.
  if (webPages_) EXPECT_TRUE(testing::waitForLoadedPage(*panelPage, [&] { settle([] { return true; }); }));
  picture("walkthrough_live_channel_panel_link");
  ASSERT_TRUE(testing::tapWalkthroughBackArrow(driver, nav));
  ASSERT_TRUE(settle([&] { return nav->viewControllers().size() == depth; }));

  // The strip's avatar opens the channel's web profile page.
  window()->layoutIfNeeded();
  ASSERT_TRUE(driver.tapAccessibilityId(KWTVStreamChannelInfoView::kAvatarID));
  ASSERT_TRUE(settle([&] { return nav->viewControllers().size() == depth + 1; }));
  auto* web = dynamic_cast<KWWebViewController*>(nav->topViewController());
  ASSERT_TRUE(web);
  if (webPages_) EXPECT_TRUE(testing::waitForLoadedPage(*web, [&] { settle([] { return true; }); }));
  picture("walkthrough_live_channel_web_profile");
  ASSERT_TRUE(testing::tapWalkthroughBackArrow(driver, nav));
  ASSERT_TRUE(settle([&] { return nav->viewControllers().size() == depth; }));

  // The suggestions: the recorded videos first, then the recommended channels.
  ASSERT_TRUE(tapTab(driver, "Suggested"));
  EXPECT_EQ(tabs.selectedIndex(), KWTVStreamChatPIPProvider::SuggestedPage);
  auto& suggested = *provider->recommendationVC();
  ASSERT_TRUE(settle([&] {
    return suggested.vodDatasource()->playbackItems().size() == 20 &&
           suggested.channelRecommendationDatasource()->channelList() &&
           suggested.channelRecommendationDatasource()->channelList()->channelArr().size() == 20;
  }));
  EXPECT_FALSE(suggested.header()->isHidden());
  EXPECT_EQ(suggested.header()->selectedSegmentIndex(), TVRecommendationViewController::kVODSegment);
  window()->layoutIfNeeded();
  EXPECT_TRUE(settle([&] { return picturesShown(*suggested.vodCollectionView()); }));
  picture("walkthrough_live_channel_suggested_videos");
  window()->layoutIfNeeded();
  // The page's own "Suggested" segment (the tab header has one of that name too).
  ASSERT_TRUE(driver.tap(*suggested.header()->buttons()[TVRecommendationViewController::kChannelSegment]));
  ASSERT_TRUE(settle([&] {
    return suggested.header()->selectedSegmentIndex() == TVRecommendationViewController::kChannelSegment;
  }));
  EXPECT_FALSE(suggested.suggestedCollectionView()->isHidden());
  window()->layoutIfNeeded();
  EXPECT_TRUE(settle([&] { return picturesShown(*suggested.suggestedCollectionView()); }));
  picture("walkthrough_live_channel_suggested_channels");

  // The gift ranking.
  ASSERT_TRUE(tapTab(driver, "Ranking"));
  EXPECT_EQ(tabs.selectedIndex(), KWTVStreamChatPIPProvider::RankingPage);
  // The week's givers by their names, the first with her face from the avatar CDN.
  ASSERT_TRUE(settle([&] {
    window()->layoutIfNeeded();
    return provider->rankingVC()->rankingInfo().has_value() && driver.findByText("Aino") &&
           driver.findByText("Dagny") && testing::walkthroughShowsFace(driver, devserver::kDemo2UID);
  }));
  EXPECT_TRUE(testing::walkthroughAvatarServed(server(), devserver::kDemo2UID));
  EXPECT_FALSE(driver.findByText("-"));
  picture("walkthrough_live_channel_ranking");

  // Share: the stream screen's button brings the channel's share sheet.
  // The buttons over the stream show once it is tapped (and hide again a
  // while after).
  window()->layoutIfNeeded();
  if (!driver.findByAccessibilityId("KWTVStreamOverlayView.share")) {
    ASSERT_TRUE(driver.tap(*provider->streamVC()->view()));
    ASSERT_TRUE(
        runUntil([&] { return driver.findByAccessibilityId("KWTVStreamOverlayView.share") != nullptr; }));
  }
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVStreamOverlayView.share"));
  auto sheet = [&] {
    return dynamic_cast<KWStreamShareViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedNonNavigationViewController());
  };
  ASSERT_TRUE(settle([&] { return sheet() && sheet()->hasViewAppeard(); }));
  EXPECT_EQ(sheet()->channelID(), 1001u);
  picture("walkthrough_live_channel_share");
  // Its cancel button closes it again.
  ASSERT_TRUE(sheet()->alertView());
  ASSERT_TRUE(driver.tap(*sheet()->alertView()->btnCanel()));
  ASSERT_TRUE(settle([&] { return !sheet(); }));
}

}  // namespace
}  // namespace tolvan
