// The floating player on a fixed container (375 × 600, 49 points kept free
// at the bottom): its small window, the drag between the two sizes, the
// loading indicator by load state, and a related video replacing the one
// playing. The live banner and the carousels' pages are here too.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "rx/SignalTesting.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"
#include "videochannel/screens/KWZeltTopVideoSectionHeaderView.h"
#include "videochannel/screens/KWZeltVideoElement.h"
#include "videochannel/screens/KWZeltVideoPlayerController.h"
#include "videochannel/screens/KWZeltVideoView.h"
#include "videochannel/screens/KWZeltViewController.h"
#include "videochannel/screens/LiveNotificationView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Gives each video a title derived from its identifier. Passing std::nullopt for the views covers
// the case of an unknown count, which the cells show as a dash.
KWZeltVideo video(const std::string& id, std::optional<int64_t> views = 1234) {
  KWZeltVideo v;
  v.videoID = id;
  v.title = "Title " + id;
  v.viewCount = views;
  return v;
}

class KWZeltVideoViewTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The container is in no window, so the player's times timer stays off in these tests.
    container_ = std::make_shared<platform::ui::View>(Rect{0, 0, 375, 600});
    player_ = KWZeltVideoView::initWithVideo(video("a"), KWZeltTheme(0), nullptr);
    // The bottom inset of 49 leaves an area of 375 by 551, on which the expected frames below are
    // based.
    player_->presentInView(container_, {100, 100}, platform::ui::EdgeInsets{0, 0, 49, 0});
    runUntilIdle();
  }
  void TearDown() override {
    // The container still holds the player as a subview, so the player goes away with the
    // container at the latest, while the base fixture is still set up.
    player_.reset();
    container_.reset();
    UITest::TearDown();
  }
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<KWZeltVideoView> player_;
};

// Checks the geometry without animation, so each frame can be read right after the state is set.
// The control style is expected to follow the layout in both directions.
TEST_F(KWZeltVideoViewTest, FullAndSmallWindowFrames) {
  EXPECT_EQ(player_->frame(), (Rect{0, 0, 375, 551}));
  EXPECT_EQ(player_->videoBanner()->frame(), (Rect{0, 0, 375, 375 * 0.5625}));
  EXPECT_EQ(player_->overlay()->frame(), player_->videoBanner()->frame());
  // The static functions are checked on their own first; the view must then arrive at the same
  // frame through setLayoutState.
  EXPECT_EQ(KWZeltVideoView::miniRectFor(KWZeltVideoView::areaFor({0, 0, 375, 600}, {0, 0, 49, 0})),
            (Rect{140, 414.4375, 225, 126.5625}));
  player_->setLayoutState(KWZeltVideoLayoutMini, false);
  EXPECT_EQ(player_->frame(), (Rect{140, 414.4375, 225, 126.5625}));
  EXPECT_EQ(player_->overlay()->alpha(), 0);
  EXPECT_EQ(player_->videoController()->controlStyle(), KWZeltControlStyleNone);
  player_->setLayoutState(KWZeltVideoLayoutFull, false);
  EXPECT_EQ(player_->videoController()->controlStyle(), KWZeltControlStyleEmbedded);
}

// The rate is the translation divided by the container's full height of 600, not by the 551 points
// of the area: 330 / 600 = 0.55 when dragged down, and 1 - 330 / 600 = 0.45 when dragged up. One
// case on each side of 0.5 is tried from both sizes.
TEST_F(KWZeltVideoViewTest, DragReleasedPastHalfWayShrinksOtherwiseReturns) {
  struct Case {
    unsigned from;
    double translation;
    double rate;
    unsigned to;
  };
  const Case cases[] = {
      {KWZeltVideoLayoutFull, 150, 0.25, KWZeltVideoLayoutFull},
      {KWZeltVideoLayoutFull, 330, 0.55, KWZeltVideoLayoutMini},
      {KWZeltVideoLayoutMini, -150, 0.75, KWZeltVideoLayoutMini},
      {KWZeltVideoLayoutMini, -330, 0.45, KWZeltVideoLayoutFull},
  };
  for (const auto& c : cases) {
    // Each case starts from a settled size, which also resets the rate left by the previous one.
    player_->setLayoutState(c.from, false);
    player_->panChanged(c.translation);
    EXPECT_EQ(player_->layoutState(), KWZeltVideoLayoutDragged);
    EXPECT_NEAR(player_->progressiveLayoutRate(), c.rate, 1e-9);
    // The overlay fades in step with the drag, so its alpha is the rest of the rate up to 1.
    EXPECT_NEAR(player_->overlay()->alpha(), 1 - c.rate, 1e-9);
    player_->panEnded();
    // panEnded animates, so its pending work is run before the next case sets a new layout.
    runUntilIdle();
    EXPECT_EQ(player_->layoutState(), c.to) << c.translation;
  }
}

TEST_F(KWZeltVideoViewTest, LoadingIndicatorFollowsTheLoadState) {
  auto controller = player_->videoController();
  ASSERT_TRUE(controller);
  // Unknown at first (no stream can be found without a configured host).
  EXPECT_TRUE(player_->isShowingLoadingHUD());
  // Setting the state on the controller reaches the view through its subscription, the same path
  // as in real playback.
  controller->setLoadState(2);
  EXPECT_FALSE(player_->isShowingLoadingHUD());
  controller->setLoadState(3);  // a combination changes nothing
  EXPECT_FALSE(player_->isShowingLoadingHUD());
  controller->setLoadState(4);
  EXPECT_TRUE(player_->isShowingLoadingHUD());
  // State 1 hides the indicator just as 2 does, although only 2 counts as playing.
  controller->setLoadState(1);
  EXPECT_FALSE(player_->isShowingLoadingHUD());
}

TEST_F(KWZeltVideoViewTest, ARelatedVideoReplacesThePlayerTheSameOneKeepsIt) {
  // Holding the first controller keeps it alive, so a new one cannot reuse its address and the
  // pointer comparisons below stay meaningful.
  auto first = player_->videoController();
  // Kept for the end of the test as well, where this replaced datasource reports a selection that
  // has to be ignored.
  auto related = player_->relatedDatasource();
  player_->datasourceDidSelectVideo(*related, video("a"));
  EXPECT_EQ(player_->videoController(), first);
  EXPECT_NE(player_->relatedDatasource(), related);  // a new related list is fetched
  EXPECT_EQ(player_->videoState(), 1u);
  player_->datasourceDidSelectVideo(*player_->relatedDatasource(), video("b"));
  EXPECT_NE(player_->videoController(), first);
  EXPECT_EQ(player_->videoController()->videoIdentifier(), "b");
  // A list that is no longer the player's own changes nothing.
  player_->datasourceDidSelectVideo(*related, video("c"));
  EXPECT_EQ(player_->video().videoID, "b");

  player_->dismissWithCompletion();
  // Longer than the closing animation of 0.3 seconds, whose completion removes the view from its
  // container.
  advance(std::chrono::milliseconds(400));
  runUntilIdle();
  EXPECT_FALSE(player_->superview());
}

using KWZeltViewsTest = testing::UITest;

TEST_F(KWZeltViewsTest, LiveBannerNameTapAndLongNames) {
  auto banner = LiveNotificationView::create({0, 0, 375, 48});
  // An empty name still leaves the space that separates it from the phrase.
  banner->updateWithName("");
  EXPECT_EQ(banner->titleLb().text(), " " + localizedPhraseForKey("ky_is_livestreaming"));
  banner->didTap = nullptr;
  banner->layoutIfNeeded();
  // The badge's width with a short text is the measure for the long name below, which must not
  // squeeze it.
  const double badge = banner->liveBtn().frame().size.width;
  banner->updateWithName(std::string(200, 'W'));
  // The frames only reflect the new name after another layout pass.
  banner->layoutIfNeeded();
  EXPECT_EQ(banner->liveBtn().frame().size.width, badge);
  // The arrow has to stay visible and end 12 points before the right edge, at 363 or less; the
  // small tolerance absorbs rounding.
  EXPECT_LE(banner->arrowView().frame().maxX(), 375 - 12 + 1e-9);
  EXPECT_GT(banner->arrowView().frame().size.width, 0);
  EXPECT_EQ(banner->liveBtn().frame().minX(), 12);
  EXPECT_EQ(banner->liveBtn().frame().size.height, 24);
}

TEST_F(KWZeltViewsTest, CarouselPagesWrapAroundAndCountsShowADashWithoutOne) {
  auto top = KWZeltTopVideoSectionHeaderView::initWithDelegate({}, nullptr);
  top->setFrame({0, 0, 375, 211});
  // A single video has nothing to wrap around to, so it gets one page without copies.
  top->updateWithVideos({video("one")});
  ASSERT_TRUE(top->bannerScrollView());
  EXPECT_EQ(top->bannerScrollView()->bannerViews().size(), 1u);
  top->updateWithVideos({video("1"), video("2"), video("3", std::nullopt)});
  std::vector<std::string> ids;
  for (const auto& page : top->bannerScrollView()->bannerViews())
    ids.push_back(static_cast<KWTopVideoBannerView&>(*page).video().videoID);
  // Three videos make five pages: a copy of the last stands in front and a copy of the first at
  // the end, so scrolling past either end finds the right neighbour. Page 0 is therefore video 3,
  // the one without a view count, which the dash check below uses.
  EXPECT_EQ(ids, (std::vector<std::string>{"3", "1", "2", "3", "1"}));
  EXPECT_EQ(
      static_cast<KWTopVideoBannerView&>(*top->bannerScrollView()->bannerViews().at(0)).lblViews().text(),
      "-");
  // An empty list keeps the carousel.
  auto carousel = top->bannerScrollView();
  top->updateWithVideos({});
  EXPECT_EQ(top->bannerScrollView(), carousel);
  // The expected height is 210.9375, the 16:9 height for a width of 375, although 100 is passed.
  EXPECT_EQ(top->requiredHeightForWidth(100), 375.0 * 9 / 16);

  KWZeltChannel a, b;
  a.channelID = "a";
  b.channelID = "b";
  auto live = KWZeltLiveChannelSectionHeaderView::initWithChannelArr({a, b}, {});
  std::vector<std::string> channels;
  for (const auto& page : live->scrollView()->bannerViews())
    channels.push_back(static_cast<KWZeltLiveChannelBannerView&>(*page).channel().channelID);
  // Two channels wrap in the same way: b as the copy in front, a and b themselves, then a again.
  EXPECT_EQ(channels, (std::vector<std::string>{"b", "a", "b", "a"}));
  EXPECT_TRUE(live->currentImage());  // the app's own picture until the download

  KWZeltVideoElementCell cell(platform::ui::TableViewCellStyle::Default, "c");
  cell.updateWithVideo(video("x", std::nullopt), KWZeltTheme(1), nullptr);
  EXPECT_EQ(cell.lblViews().text(), "-");
  cell.setFrame({0, 0, 375, KWZeltVideoElement::kHeight});
  cell.layoutIfNeeded();
  // The picture is 85 points high, which at 16:9 makes it about 151.1 wide.
  EXPECT_EQ(cell.ivVideo()->frame(), (Rect{10, 10, 85 * 16.0 / 9, 85}));
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

// Builds a channel stream from a link; the key stays empty unless the case needs one to name a
// video.
KWZeltChannelStream stream(const char* url, const char* key = "") {
  KWZeltChannelStream s;
  s.mobileURL = platform::URL::parse(url);
  s.streamKey = key;
  return s;
}

// Runs each list of streams through the screen and checks which identifier ends up in the player.
// A direct stream plays under the channel's own identifier "c", while a YouTube stream plays under
// its key, "yt1".
TEST_F(KWZeltViewsTest, ALiveChannelOpensItsDirectStreamElseTheSiteVideoElseFails) {
  auto screen = KWZeltViewController::initWithOpts(KWZeltOpts{}, nullptr);
  screen->view()->setFrame({0, 0, 375, 600});
  screen->view()->layoutIfNeeded();
  struct Case {
    std::vector<KWZeltChannelStream> streams;
    bool fails;
    std::string videoID;
  };
  const Case cases[] = {
      {{}, true, ""},
      {{stream("https://www.twitch.tv/arena")}, true, ""},
      // A direct stream is preferred wherever it stands; only http(s) plays.
      {{stream("https://www.youtube.com/watch", "yt1"), stream("https://www.twitch.tv/x"),
        stream("https://cdn.test/live.m3u8")},
       false,
       "c"},
      {{stream("ftp://cdn.test/live.m3u8"), stream("https://youtube.com/watch", "yt1")}, false, "yt1"},
  };
  for (const auto& c : cases) {
    KWZeltChannel channel;
    channel.channelID = "c";
    channel.streams = c.streams;
    // Remembered so that a failure can be shown to leave the screen's current player, or its
    // absence, untouched.
    auto before = screen->videoView();
    auto result = rx::testing::wait(screen->presentVideoPlayerForLiveChannel(channel));
    EXPECT_EQ(static_cast<bool>(result.error), c.fails);
    if (c.fails) {
      EXPECT_EQ(result.error->localizedDescription(), "Invalid stream type");
      EXPECT_EQ(screen->videoView(), before);
    } else {
      ASSERT_TRUE(screen->videoView());
      EXPECT_EQ(screen->videoView()->videoController()->videoIdentifier(), c.videoID);
    }
  }
}

}  // namespace
}  // namespace tolvan
