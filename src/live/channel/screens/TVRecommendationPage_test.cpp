// The suggested tab of a live channel against the devserver's live API on
// the manual clock and a 375 × 667 screen: which list, header and empty
// state show for each combination of recorded videos and recommended
// channels, the selection before and after the page appears, channel
// switches, the recorded-video tap, and the touch test of control events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVLiveTestFixture.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/KWTVScreenTestSupport.h"
#include "live/channel/LiveEmptyView.h"
#include "live/channel/TVChannelRecommendationDatasource.h"
#include "live/channel/TVVODRecommendationDatasource.h"
#include "live/channel/TouchesLieInsideView.h"
#include "live/channel/VODRecommendationElement.h"
#include "live/channel/screens/TVRecommendationViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/views/KWSegmentedControl.h"

namespace tolvan {
namespace {

using nlohmann::json;

// Keeps one page in one window. Whether the page counts as having appeared is chosen in open(),
// because the page picks its list differently before and after that.
class TVRecommendationPageTest : public testing::KWTVScreenTest {
 protected:
  void SetUp() override {
    KWTVScreenTest::SetUp();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    // The page goes before the window and the window before the base fixture, which owns what both
    // of them were built on.
    page_.reset();
    window_.reset();
    KWTVScreenTest::TearDown();
  }
  // The page in the window once both lists have answered: on screen (the
  // window's root), or loaded but not yet shown (a tab beside the one in view).
  TVRecommendationViewController& open(uint64_t channelID, bool onScreen = false) {
    // A test may open several pages in turn. The old view has to leave the window, or it would lie
    // under the new one; references from the earlier call end here.
    if (page_) page_->view()->removeFromSuperview();
    page_ = TVRecommendationViewController::create(channelID, manager_);
    // As root controller the page is told that it appears. Adding just its view leaves it loaded
    // but not appeared, the state in which arriving videos choose the segment.
    if (onScreen) {
      window_->setRootViewController(page_);
    } else {
      // No controller sizes the view on this path, so it gets the screen's size by hand.
      page_->view()->setFrame({0, 0, 375, 667});
      window_->addSubview(page_->view());
    }
    settle();
    return *page_;
  }
  // Both lists must have answered, as the header and the empty page depend on the two together.
  // The layout at the end makes the frames ready to check.
  void settle() {
    EXPECT_TRUE(runUntil([&] {
      return page_->vodDatasource()->loadingStatus() != LoadingStatus::loading &&
             page_->channelRecommendationDatasource()->channelList();
    }));
    runUntilIdle();
    window_->layoutIfNeeded();
  }
  uint64_t segment() { return page_->header()->selectedSegmentIndex(); }
  // Asks the list's view and not the segment, so a test can see that the two agree.
  bool showsVODs() { return !page_->vodCollectionView()->isHidden(); }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<TVRecommendationViewController> page_;
};

TEST_F(TVRecommendationPageTest, BothListsShowTheHeaderAndThePageComesOnWithTheVideos) {
  auto& page = open(1001);
  EXPECT_FALSE(page.header()->isHidden());
  EXPECT_EQ(segment(), TVRecommendationViewController::kVODSegment);
  EXPECT_TRUE(showsVODs());
  EXPECT_TRUE(page.suggestedCollectionView()->isHidden());
  EXPECT_TRUE(page.emptyPage()->isHidden());
  EXPECT_EQ(page.header()->items(), (std::vector<std::string>{"Videos", "Suggested"}));
  EXPECT_DOUBLE_EQ(page.header()->frame().minY(), 12);
  EXPECT_DOUBLE_EQ(page.header()->frame().height(), 32);
  // The header's top, its height and the gap below it: the lists start at 56.
  EXPECT_DOUBLE_EQ(page.contentView()->frame().minY(), 12 + 32 + 12);
  // The gap under the header already gives the space, so the list adds none of its own. The next
  // test has the opposite case.
  EXPECT_DOUBLE_EQ(page.vodCollectionView()->contentInset().top, 0);
  EXPECT_EQ(page.vodCollectionView()->numberOfItems(0), 20);
  // The viewer switches freely while the header shows.
  page.header()->setSelectedSegmentIndex(TVRecommendationViewController::kChannelSegment);
  EXPECT_FALSE(showsVODs());
  // A lower bound, since the list may hold more rows than its first twenty channels.
  EXPECT_GE(page.suggestedCollectionView()->numberOfItems(0), 20);
}

TEST_F(TVRecommendationPageTest, OneListAloneHidesTheHeaderAndSelectsThatList) {
  json videos = json::array();
  for (int v = 1; v <= 3; ++v) videos.push_back({{"playback_stream_id", 8000 + v}, {"name", "Replay"}});
  // Set before the page opens, so its first request already finds the three videos. Channel 1003
  // gets no suggestions from the server.
  api_->setPlaybacks(1003, videos);
  auto& vodsOnly = open(1003);
  EXPECT_TRUE(vodsOnly.header()->isHidden());
  EXPECT_EQ(segment(), TVRecommendationViewController::kVODSegment);
  EXPECT_TRUE(showsVODs());
  EXPECT_TRUE(vodsOnly.emptyPage()->isHidden());
  EXPECT_DOUBLE_EQ(vodsOnly.contentView()->frame().minY(), 0);
  // With the header gone the content starts at 0, and the 12 points of space move into the list's
  // own inset.
  EXPECT_DOUBLE_EQ(vodsOnly.vodCollectionView()->contentInset().top, 12);

  // The reverse case: channel 1002 has suggestions and no videos.
  auto& channelsOnly = open(1002);
  EXPECT_TRUE(channelsOnly.header()->isHidden());
  EXPECT_EQ(segment(), TVRecommendationViewController::kChannelSegment);
  EXPECT_FALSE(showsVODs());
  EXPECT_TRUE(channelsOnly.emptyPage()->isHidden());
}

TEST_F(TVRecommendationPageTest, NeitherListShowsTheEmptyPage) {
  auto& page = open(1004);
  EXPECT_FALSE(page.emptyPage()->isHidden());
  EXPECT_EQ(page.emptyPage()->lblTitle()->text(), "No suggestions yet");
  EXPECT_EQ(page.emptyPage()->lblSubTitle()->text(), "Come back later for more to watch.");
  EXPECT_TRUE(page.emptyPage()->imageView()->image());
  EXPECT_TRUE(page.header()->isHidden());
}

TEST_F(TVRecommendationPageTest,
       OnScreenArrivingVideosKeepTheChoiceAndAChannelSwitchKeepsTheListsUntilNewDataComes) {
  auto& page = open(1002, true);
  EXPECT_EQ(segment(), TVRecommendationViewController::kChannelSegment);
  json videos = json::array({{{"playback_stream_id", 8101}, {"name", "Late"}}});
  // The page is already on screen with an empty video list, so these count as videos that arrive
  // late.
  api_->setPlaybacks(1002, videos);
  page.updateWithChannelID(1002);    // the same id: nothing
  advance(std::chrono::minutes(6));  // past the stored first page
  page.vodDatasource()->reload();
  ASSERT_TRUE(runUntil([&] { return !page.vodDatasource()->isEmpty(); }));
  runUntilIdle();
  // Off screen the same update would have moved to the videos. Here the viewer may be reading the
  // suggestions, so the header appears and the choice stays.
  EXPECT_EQ(segment(), TVRecommendationViewController::kChannelSegment);
  EXPECT_FALSE(page.header()->isHidden());

  // Read just before the switch and compared right after it with no event loop between, which
  // shows that the old rows are not cleared by the call.
  const auto channels = page.suggestedCollectionView()->numberOfItems(0);
  page.updateWithChannelID(1001);
  EXPECT_EQ(page.channelID(), 1001u);
  EXPECT_EQ(page.suggestedCollectionView()->numberOfItems(0), channels);  // until the new list comes
  ASSERT_TRUE(runUntil([&] { return page.vodDatasource()->playbackItems().size() == 20; }));
}

TEST_F(TVRecommendationPageTest, ATappedVideoGoesToTheOwnerWhenOneListens) {
  auto& page = open(1001);
  // Builds the elements directly, so a tap can be tried without cells on the screen.
  auto model = page.vodDatasource()->buildModel();
  ASSERT_FALSE(model.empty());
  auto video = std::dynamic_pointer_cast<VODRecommendationElement>(model.front());
  ASSERT_TRUE(video);
  video->onTapBlock()(*video);  // no listener: nothing happens
  std::vector<uint64_t> tapped;
  // Set after the element was made. It still gets the tap, because the element's block looks for
  // the listener when it is tapped.
  page.didTapVOD = [&](const KWTVPlaybackInfo& info) { tapped.push_back(info.vodID); };
  video->onTapBlock()(*video);
  EXPECT_EQ(tapped, std::vector<uint64_t>{7001});
}

// A view that keeps the event its finger was lifted with.
class LiftRecorder : public platform::ui::View {
 public:
  using View::View;
  void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override {
    // A copy, as the test looks at the event after the gesture has been delivered.
    lifted = event;
    View::touchesEnded(touches, event);
  }
  std::optional<platform::ui::Event> lifted;
};

TEST_F(TVRecommendationPageTest, AControlEventCountsOnlyWhenTheFingerLeavesInsideTheView) {
  // Covers 50 to 90 both ways, so (70, 70) is its centre and (200, 300) is well outside.
  auto control = std::make_shared<LiftRecorder>(platform::ui::Rect{50, 50, 40, 40});
  window_->addSubview(control);
  platform::ui::InputDriver driver(window_);
  EXPECT_FALSE(touchesLieInsideView(control.get(), platform::ui::Event{}));  // no touches of the view
  driver.tap({70, 70});
  ASSERT_TRUE(control->lifted);
  EXPECT_TRUE(touchesLieInsideView(control.get(), *control->lifted));
  // Cleared so that the next check cannot read the tap's event in place of the drag's.
  control->lifted.reset();
  // The touch stays with the view it began in, so the control gets the lift although the finger is
  // elsewhere by then.
  driver.drag({70, 70}, {200, 300});
  ASSERT_TRUE(control->lifted);
  EXPECT_FALSE(touchesLieInsideView(control.get(), *control->lifted));
  EXPECT_FALSE(touchesLieInsideView(nullptr, *control->lifted));
  EXPECT_FALSE(touchesLieInsideView(window_.get(), *control->lifted));  // the touches are another view's
}

TEST_F(TVRecommendationPageTest, GallerySuggestedTab) {
  tolvan::testing::GalleryFonts fonts;
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    ui_->themes->setCurrentThemeType(type);
    // A new page for each theme, opened after the theme is set, so its views are made with the
    // right colours.
    auto& page = open(1001);
    tolvan::testing::writeGalleryPicture(*window_, "live_suggested_videos");
    page.header()->setSelectedSegmentIndex(TVRecommendationViewController::kChannelSegment);
    tolvan::testing::writeGalleryPicture(*window_, "live_suggested_channels");
  }
  // Taken once, after the loop, and so in the dark theme that the last round left set.
  open(1004);
  tolvan::testing::writeGalleryPicture(*window_, "live_suggested_empty");
}

}  // namespace
}  // namespace tolvan
