// The channel profile page against the devserver's live API on the manual
// clock and a 375 × 667 screen: the stored and the fresh panels, the empty
// state, dividers, the grid of pictures and texts, channel assignment,
// following (signed in, failed, a guest), the panels' links (only pages the
// web layer allows) and the avatar.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "live/KWTVLiveTestFixture.h"
#include "live/channel/ChannelProfilePanelCell.h"
#include "live/channel/ChannelProfilePanelElement.h"
#include "live/channel/ChannelProfileViewController.h"
#include "live/channel/KWTVChannelPageServicesTestSupport.h"
#include "live/channel/KWTVScreenTestSupport.h"
#include "live/channel/KWTVStreamChannelInfoView.h"
#include "live/channel/KWTVStreamFollowButton.h"
#include "live/channel/LiveEmptyView.h"
#include "live/channel/PanelHeaderView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {
namespace {

using nlohmann::json;

// An empty link leaves the link_url key out altogether instead of sending an empty text, so a
// panel made with three arguments is one without a link. The link test's sixth panel depends on
// this.
json profilePanel(int id, const std::string& title, const std::string& content,
                  const std::string& link = {}) {
  json p = {{"panel_id", id}, {"title", title}, {"content", content}};
  if (!link.empty()) p["link_url"] = link;
  return p;
}

// Holds the page in a visible window and records what it asks of its page services: pages_,
// logins_ and profiles_ grow by one entry per callback, in call order. A test can therefore
// compare a whole vector and notice a call too many as well as a missing one.
class ChannelProfileScreenTest : public testing::KWTVScreenTest {
 protected:
  // Each test starts signed in, so a tap on the follow button goes to the manager. A test that
  // needs a guest calls asGuest() later.
  void SetUp() override {
    KWTVScreenTest::SetUp();
    signIn();
    auto services = std::make_shared<testing::KWTVTestChannelPageServices>();
    // Reads the session at the time of each call, so asGuest() in the middle of a test takes
    // effect without new services.
    services->onIsSignedIn = [this] { return hub_->sessionType() == 1; };
    // The web layer's allow-list of this test: the publisher's test domain.
    services->onIsAllowedWebPage = [](const platform::URL& url) {
      const auto& host = url.host();
      return host.size() > 12 && host.compare(host.size() - 12, 12, ".tolvan.test") == 0;
    };
    services->onOpenWebPage = [this](const platform::URL& url) { pages_.push_back(url.absoluteString()); };
    services->onLoginThenOpenLiveChannel = [this](uint64_t id) { logins_.push_back(id); };
    services->onOpenChannelProfilePage = [this](uint64_t id) { profiles_.push_back(id); };
    hub_->ports().provide<KWTVChannelPageServices>(std::move(services));
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
  }
  // The page and its window are let go before the base fixture takes down its own parts.
  void TearDown() override {
    screen_.reset();
    window_.reset();
    KWTVScreenTest::TearDown();
  }
  // The page in the window once its panels were applied (some, or the empty state).
  void open(uint64_t channelID) {
    // Hands over just the id: the page shows panels, but channel() stays empty until a test calls
    // setChannel.
    screen_ = ChannelProfileViewController::create(channelID, manager_);
    window_->setRootViewController(screen_);
    settle();
  }
  // Without a condition, waits for the first applied reply: the empty view starts hidden and
  // applyReply alone shows it. Stored panels meet that condition at once, so a test that waits for
  // a particular fresh reply passes its own. The ASSERT leaves this helper and not the test that
  // called it; the test runs on with the failure recorded.
  void settle(const std::function<bool()>& applied = {}) {
    ASSERT_TRUE(runUntil(applied ? applied : [this] {
      return !screen_->elements().empty() || !screen_->emptyView()->isHidden();
    }));
    runUntilIdle();
    window_->layoutIfNeeded();
  }
  // One flag per element, in the order of the grid.
  std::vector<bool> dividers() const {
    std::vector<bool> out;
    for (const auto& e : screen_->elements()) out.push_back(e->showDivider());
    return out;
  }
  // Selects through the collection view, so the tap takes the same way to the element's block as a
  // user's selection would.
  void tapPanel(int64_t item) {
    screen_->collectionView()->userSelectItem(platform::ui::IndexPath::forItem(item, 0));
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<ChannelProfileViewController> screen_;
  std::vector<std::string> pages_;
  std::vector<uint64_t> logins_, profiles_;
};

TEST_F(ChannelProfileScreenTest, NoPanelsShowTheEmptyStateAndAFreshReplyReplacesTheStoredOne) {
  // An empty array is a complete answer, unlike the reply further down that has no list at all.
  api_->setPanels(1002, json::array());
  open(1002);
  EXPECT_TRUE(screen_->elements().empty());
  EXPECT_FALSE(screen_->emptyView()->isHidden());
  EXPECT_EQ(screen_->emptyView()->lblTitle()->text(), "Nothing here yet");
  // A reply without a list counts as empty as well.
  api_->setAnswer("channel_profile_panel_info_list_get", 200,
                  {{"result", "success"}, {"reply", json::object()}}, 1);
  open(1003);
  EXPECT_FALSE(screen_->emptyView()->isHidden());

  // Stored panels show at once; a fresh reply without panels empties the grid, and back.
  api_->setPanels(1001, json::array({profilePanel(1, "A", "a"), profilePanel(2, "B", "b")}));
  open(1001);
  ASSERT_EQ(screen_->elements().size(), 2u);
  EXPECT_TRUE(screen_->emptyView()->isHidden());
  // A week later the stored panels must still be shown first, whatever their age.
  advance(std::chrono::hours(24 * 7));
  // Changed before the page is made, so that the stored reply (two panels) and the fresh one
  // (none) differ and can be told apart.
  api_->setPanels(1001, json::array());
  // Built by hand because open() also settles, and would run past the moment between the two
  // replies. The run loop doesn't turn before the checks, so the two elements come from the cached
  // reply that viewDidLoad applies.
  screen_ = ChannelProfileViewController::create(1001, manager_);
  window_->setRootViewController(screen_);
  EXPECT_EQ(screen_->elements().size(), 2u);  // the stored reply, before the fresh one comes
  EXPECT_TRUE(screen_->emptyView()->isHidden());
  // The default condition already holds with the stored panels; this one holds after the fresh
  // reply has emptied the list.
  settle([this] { return screen_->elements().empty(); });
  EXPECT_FALSE(screen_->emptyView()->isHidden());
  // applyReply clears the layout's cache, and with no items nothing fills it again.
  EXPECT_TRUE(screen_->layout()->cache().empty());
}

TEST_F(ChannelProfileScreenTest, TheFirstRowHasNoDividersAndTheGridTakesNewFramesForANewList) {
  api_->setPanels(1001, json::array({profilePanel(1, "One", "x")}));
  open(1001);
  EXPECT_EQ(dividers(), std::vector<bool>{false});
  api_->setPanels(1002, json::array({profilePanel(1, "One", "x"), profilePanel(2, "Two", "y"),
                                     profilePanel(3, "Three", std::string(120, 'z'))}));
  KWTVChannel other;
  other.channelID = 1002;
  // Id 1002 differs from the page's 1001, so setChannel starts a load. It doesn't touch elements_,
  // which is why one element is still there right after it.
  screen_->setChannel(other);
  EXPECT_EQ(screen_->elements().size(), 1u);  // the old panels stay until the new ones come
  settle([this] { return screen_->elements().size() == 3; });
  // The first two items form the top row and lose their dividers; the third, in the second row,
  // keeps its own.
  EXPECT_EQ(dividers(), (std::vector<bool>{false, false, true}));
  // Every item has a frame of the new list's heights.
  const auto& cache = screen_->layout()->cache();
  ASSERT_EQ(cache.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(cache[i].frame.height(), screen_->elements()[i]->heightForWidth(cache[i].frame.width()));
  EXPECT_EQ(screen_->collectionView()->numberOfItems(0), 3);
  // Index 3 is one past the last of three elements: the height is 0 and nothing outside the list
  // is read.
  EXPECT_DOUBLE_EQ(screen_->heightForItem(platform::ui::IndexPath::forItem(3, 0), 100), 0);
}

TEST_F(ChannelProfileScreenTest, AChannelWithTheSameIdOnlyUpdatesTheStrip) {
  open(1001);
  // The count before the assignment; the check compares with it, so the requests made by open()
  // don't matter.
  const int asked = api_->requestCount("channel_profile_panel_info_list_get");
  auto channel = value(manager_->channelInfoForID(1001));
  screen_->setChannel(channel);
  runUntilIdle();
  EXPECT_EQ(api_->requestCount("channel_profile_panel_info_list_get"), asked);
  EXPECT_EQ(screen_->streamInfoView()->nameLbl()->text(), "Kesk Arena");
  const auto panels = screen_->elements().size();
  // Taking the channel away clears the strip but leaves channelID_ at 1001, so the panels stay.
  screen_->setChannel(std::nullopt);
  EXPECT_EQ(screen_->streamInfoView()->nameLbl()->text(), " ");
  EXPECT_EQ(screen_->elements().size(), panels);
  EXPECT_EQ(screen_->channelID(), 1001u);
  // The page's parts, top to bottom.
  const double px = KWTheme::pixel();
  // The frames follow from one another: the strip is 70 points and one pixel high, the header
  // starts kHeaderGap (10) below it, and the grid takes what is left down to the window's 667. The
  // empty view lies exactly over the grid.
  EXPECT_EQ(screen_->streamInfoView()->frame(), (platform::ui::Rect{0, 0, 375, 70 + px}));
  EXPECT_DOUBLE_EQ(screen_->panelHeader()->frame().minY(), 70 + px + 10);
  EXPECT_DOUBLE_EQ(screen_->collectionView()->frame().minY(), screen_->panelHeader()->frame().maxY());
  EXPECT_DOUBLE_EQ(screen_->collectionView()->frame().maxY(), 667);
  EXPECT_EQ(screen_->emptyView()->frame(), screen_->collectionView()->frame());
}

TEST_F(ChannelProfileScreenTest, FollowingCountsOnceAndAnUnfollowNeverGoesBelowZero) {
  open(1001);
  auto channel = value(manager_->channelInfoForID(1001));
  ASSERT_FALSE(channel.isFollowing);
  screen_->setChannel(channel);
  // Kept from before the tap, since the page's own channel is replaced by each follow update.
  const uint32_t followers = channel.followerCount;
  screen_->streamInfoView()->btnFollow()->sendActionsForControlEvents(
      platform::ui::ControlEventTouchUpInside);
  // Calls channel() anew on each poll, because followUpdate assigns a changed copy.
  ASSERT_TRUE(runUntil([&] { return screen_->channel()->isFollowing; }));
  runUntilIdle();  // the manager's follow signal and the request's value both arrive
  EXPECT_EQ(api_->requestCount("channel_follow"), 1);
  // followUpdate runs for the signal and again for the request's value. The count must rise by 1
  // and not by 2, so the second run with the same state has to change nothing.
  EXPECT_EQ(screen_->channel()->followerCount, followers + 1);
  EXPECT_TRUE(screen_->streamInfoView()->btnFollow()->isFollowing());
  EXPECT_EQ(screen_->streamInfoView()->followerCountLbl()->text(), "1.2k");

  // A failed unfollow changes nothing.
  api_->setAnswer("channel_unfollow", 500, json::object(), 1);
  screen_->streamInfoView()->btnFollow()->sendActionsForControlEvents(
      platform::ui::ControlEventTouchUpInside);
  // Waits for the request itself, because a failure changes nothing on the page that could be
  // waited for.
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_unfollow") == 1; }));
  runUntilIdle();
  EXPECT_TRUE(screen_->channel()->isFollowing);
  EXPECT_EQ(screen_->channel()->followerCount, followers + 1);

  // An unfollow at 0 followers stays at 0.
  auto followed = *screen_->channel();
  // Still marked as followed, now with a count of 0. The id is the same, so assigning it loads no
  // panels.
  followed.followerCount = 0;
  screen_->setChannel(followed);
  screen_->streamInfoView()->btnFollow()->sendActionsForControlEvents(
      platform::ui::ControlEventTouchUpInside);
  ASSERT_TRUE(runUntil([&] { return !screen_->channel()->isFollowing; }));
  runUntilIdle();
  // In an unsigned 32-bit count, 0 minus 1 would wrap to 4294967295.
  EXPECT_EQ(screen_->channel()->followerCount, 0u);
  EXPECT_EQ(screen_->streamInfoView()->followerCountLbl()->text(), "0");
}

TEST_F(ChannelProfileScreenTest, AGuestIsAskedToLogInAndTapsWaitForAChannel) {
  // The page knows the id 1001 but has no channel, and didToggleFollow returns before it looks at
  // the session.
  open(1001);
  // Without a channel neither the follow nor the avatar does anything.
  screen_->streamInfoView()->btnFollow()->sendActionsForControlEvents(
      platform::ui::ControlEventTouchUpInside);
  EXPECT_TRUE(logins_.empty());
  EXPECT_EQ(api_->requestCount("channel_follow"), 0);
  screen_->setChannel(value(manager_->channelInfoForID(1001)));
  // The channel is assigned first, so the sign-in check is what stops the follow. The tap ends in
  // one login request that carries the channel's id.
  asGuest();
  screen_->streamInfoView()->btnFollow()->sendActionsForControlEvents(
      platform::ui::ControlEventTouchUpInside);
  runUntilIdle();
  EXPECT_EQ(logins_, std::vector<uint64_t>{1001});
  EXPECT_EQ(api_->requestCount("channel_follow"), 0);
  EXPECT_TRUE(profiles_.empty());
}

TEST_F(ChannelProfileScreenTest, APanelOpensItsLinkOnlyWhenTheWebLayerAllowsIt) {
  api_->setPanels(1001, json::array({profilePanel(1, "Site", "x", "https://www.tolvan.test/demo"),
                                     profilePanel(2, "Other", "x", "https://elsewhere.example.com/"),
                                     profilePanel(3, "Script", "x", "javascript:alert(1)"),
                                     profilePanel(4, "File", "x", "file:///etc/passwd"),
                                     profilePanel(5, "Plain", "x", "http://www.tolvan.test/plain"),
                                     profilePanel(6, "None", "x")}));
  open(1001);
  ASSERT_EQ(screen_->elements().size(), 6u);
  // Taps every panel in order. The first and the fifth have an allowed host; the second has
  // another host, the third and fourth have none, and the sixth has no link. The page passes each
  // link on to its services, so two entries in pages_ are expected.
  for (int64_t i = 0; i < 6; ++i) tapPanel(i);
  EXPECT_EQ(pages_,
            (std::vector<std::string>{"https://www.tolvan.test/demo", "http://www.tolvan.test/plain"}));
  platform::ui::InputDriver driver(window_);
  // The tap does reach the avatar, as the ASSERT shows; the missing channel is what keeps the
  // profile from opening.
  ASSERT_TRUE(driver.tapAccessibilityId(KWTVStreamChannelInfoView::kAvatarID));
  EXPECT_TRUE(profiles_.empty());  // no channel yet
  screen_->setChannel(value(manager_->channelInfoForID(1001)));
  window_->layoutIfNeeded();
  ASSERT_TRUE(driver.tapAccessibilityId(KWTVStreamChannelInfoView::kAvatarID));
  // A single entry also proves that the earlier tap wasn't kept and carried out later.
  EXPECT_EQ(profiles_, std::vector<uint64_t>{1001});
}

TEST_F(ChannelProfileScreenTest, GalleryProfilePage) {
  tolvan::testing::GalleryFonts fonts;
  const std::string base = "https://live.devserver.test/panel_img/";
  // Covers the kinds of panel the grid has to lay out: a wide and a tall picture with sizes, a
  // picture without sizes, text alone, and a text without a title.
  api_->setPanels(
      1001,
      json::array({{{"panel_id", 1},
                    {"title", "About the channel"},
                    {"content", "Ranked matches every evening at eight."},
                    {"image_url", base + "about_750x420.png"},
                    {"image_width", 750},
                    {"image_height", 420}},
                   profilePanel(2, "Schedule", "Mon to Fri 20:00 to 23:00\nSat 14:00 to 18:00"),
                   {{"panel_id", 3}, {"title", "Sponsors"}, {"image_url", base + "sponsor_640x360.png"}},
                   profilePanel(4, "", "Chat rules: be kind, no spam, no links."),
                   {{"panel_id", 5},
                    {"title", "Gear"},
                    {"content", "Camera, microphone and the chair."},
                    {"image_url", base + "gear_500x700.png"},
                    {"image_width", 500},
                    {"image_height", 700}}}));
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Set before the page is made, so the page is built in this theme from the start.
    ui_->themes->setCurrentThemeType(type);
    screen_ = ChannelProfileViewController::create(1001, manager_);
    window_->setRootViewController(screen_);
    settle([this] { return screen_->elements().size() == 5; });
    screen_->setChannel(value(manager_->channelInfoForID(1001)));
    // The pictures arrive; the one without sizes lays the grid out again.
    ASSERT_TRUE(runUntil([&] {
      // A ratio of 0 marks a picture whose size isn't known yet. Here that is the third panel,
      // whose reply has no image_width or image_height.
      for (const auto& e : screen_->elements())
        if (e->panelInfo().hasImage() && e->imageRatio() == 0) return false;
      return true;
    }));
    runUntilIdle();
    window_->layoutIfNeeded();
    // Height over width, taken from the picture itself: 360 / 640 = 0.5625.
    EXPECT_DOUBLE_EQ(screen_->elements()[2]->imageRatio(), 360.0 / 640.0);
    // The shown pictures replace their placeholders.
    ASSERT_TRUE(runUntil([&] {
      // Asks the visible cells alone; items outside the screen aren't waited for.
      for (const auto& cell : screen_->collectionView()->visibleCells())
        if (auto panel = std::dynamic_pointer_cast<ChannelProfilePanelCell>(cell);
            panel && panel->hasImage() && !panel->imageDownloaded())
          return false;
      return true;
    }));
    tolvan::testing::writeGalleryPicture(*window_, "live_channel_profile");
  }
  api_->setPanels(1002, json::array());
  // The loop ended with the dark theme, so the empty page is drawn in it.
  open(1002);
  tolvan::testing::writeGalleryPicture(*window_, "live_channel_profile_empty");
}

}  // namespace
}  // namespace tolvan
