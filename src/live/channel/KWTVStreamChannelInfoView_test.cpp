// The channel info strip and the compact stream bar on the 375 × 667 phone
// with the fixed-metric test font: texts and counts, the partner badge, the
// follow button taking the channel's state at once, the strip's geometry,
// its two signals, and the bar's title kept between its buttons.
#include <gtest/gtest.h>

#include "live/channel/KWTVStreamChannelInfoView.h"
#include "live/channel/KWTVStreamFollowButton.h"
#include "live/channel/KWTVStreamNavBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// The partner and follow flags stay at their defaults, which the first test expects to read as
// false. Tests change fields on their own copy, so no case sees another's values.
KWTVChannel infoChannel() {
  KWTVChannel c;
  c.channelID = 1001;
  c.name = "Channel 1001";
  c.nickname = "Streamer 1001";
  c.username = "streamer1001";
  c.followerCount = 1200;
  c.viewersCount = 345;
  return c;
}

// Adds nothing to UITest and only gives these tests a suite name of their own.
class ChannelInfoViewTest : public testing::UITest {};

TEST_F(ChannelInfoViewTest, TheStripShowsTheChannelsTextsAndCounts) {
  auto view = KWTVStreamChannelInfoView::create();
  EXPECT_EQ(view->viewersCountLbl()->text(), "0");
  EXPECT_EQ(view->followersLbl()->text(), "Followers");
  // A new follow button starts as not following and ignores a request for the state it already
  // has. Because the strip primes it to true, the first unfollowed channel is a real change that
  // places both icons.
  EXPECT_TRUE(view->btnFollow()->isFollowing());  // primed
  struct Case {
    uint32_t count;
    const char* text;
  };
  // The pairs sit on both sides of the k and M steps and show that counts are cut, not rounded:
  // 1999 reads 1.9k where rounding would give 2.0k, and 999999 stays 999.9k instead of turning
  // into 1000.0k.
  for (const Case& c : std::initializer_list<Case>{
           {0, "0"}, {999, "999"}, {1000, "1.0k"}, {1999, "1.9k"}, {999999, "999.9k"}, {1000000, "1.0M"}}) {
    auto channel = infoChannel();
    channel.followerCount = c.count;
    channel.viewersCount = c.count;
    view->setChannel(channel);
    EXPECT_EQ(view->followerCountLbl()->text(), c.text) << c.count;
    EXPECT_EQ(view->viewersCountLbl()->text(), c.text) << c.count;
  }
  auto channel = infoChannel();
  channel.name = "";
  channel.nickname = "";
  // With neither name nor nickname, the name line falls back to a single space and the second line
  // to the username.
  view->setChannel(channel);
  EXPECT_EQ(view->nameLbl()->text(), " ");  // the line keeps its height
  EXPECT_EQ(view->descLbl()->text(), "streamer1001");
  EXPECT_TRUE(view->partnerIcon()->isHidden());
  EXPECT_FALSE(view->btnFollow()->isFollowing());
  EXPECT_FALSE(view->btnFollow()->isAnimating());
  channel.isPartner = true;
  channel.isFollowing = true;
  // The same channel ID now comes with the other follow state, and even then the icon must change
  // without a swap.
  view->setChannel(channel);
  EXPECT_FALSE(view->partnerIcon()->isHidden());
  // The followed icon at once, without the swap.
  EXPECT_TRUE(view->btnFollow()->isFollowing());
  EXPECT_FALSE(view->btnFollow()->isAnimating());
  // The strip still shows a followed partner here, so this checks that clearing the channel really
  // resets the texts and the badge, not just that they start out empty.
  view->setChannel(std::nullopt);
  EXPECT_EQ(view->nameLbl()->text(), " ");
  EXPECT_EQ(view->followerCountLbl()->text(), "0");
  EXPECT_TRUE(view->partnerIcon()->isHidden());
}

TEST_F(ChannelInfoViewTest, TheStripIsSeventyPointsAndAPixelWithItsPartsInPlace) {
  const double px = KWTheme::pixel();
  auto view = KWTVStreamChannelInfoView::create();
  auto channel = infoChannel();
  // The badge has to be showing for its frame to be checked below.
  channel.isPartner = true;
  view->setChannel(channel);
  view->setSeparatorPadding(12);
  // The content takes 70 points and the bottom separator one device pixel below it, which is why
  // that line is expected at y 70.
  EXPECT_DOUBLE_EQ(KWTVStreamChannelInfoView::requiredHeight(), 70 + px);
  view->setFrame({0, 0, 375, KWTVStreamChannelInfoView::requiredHeight()});
  view->layoutIfNeeded();
  // A 40-point avatar centred in the 70 points leaves (70 - 40) / 2 = 15 above it.
  EXPECT_EQ(view->avatarView()->frame(), (Rect{10, 15, 40, 40}));
  // The avatar ends at x 50 and y 55, so the badge sticks out 2 points to the right and is flush
  // with the bottom.
  const auto badge = view->partnerIcon()->frame();
  EXPECT_DOUBLE_EQ(badge.maxX(), 52);
  EXPECT_DOUBLE_EQ(badge.maxY(), 55);
  EXPECT_EQ(view->btnFollow()->frame(), (Rect{375 - 10 - 40, 15, 40, 40}));
  // The button starts at 325, so the line ends at 315. Its middle is 35, half of the 70 points,
  // with the separator's pixel left out.
  const auto line = view->followerCountBtnSeparator()->frame();
  EXPECT_DOUBLE_EQ(line.maxX(), 375 - 10 - 40 - 10);
  EXPECT_DOUBLE_EQ(line.width(), px);
  EXPECT_DOUBLE_EQ(line.height(), 18);
  EXPECT_DOUBLE_EQ(line.midY(), 35);
  EXPECT_DOUBLE_EQ(view->followersView()->frame().maxX(), line.minX() - 10);
  // The follower count lines up with the name, the caption with the viewers
  // (the followers block and the text column share their top).
  EXPECT_DOUBLE_EQ(view->followersView()->frame().minY(), view->nameLbl()->superview()->frame().minY());
  // Frames are relative to each label's own superview, so these two comparisons mean the same
  // height on screen only because the line above has shown that both containers start at the same
  // y.
  EXPECT_DOUBLE_EQ(view->followerCountLbl()->frame().midY(), view->nameLbl()->frame().midY());
  EXPECT_DOUBLE_EQ(view->followersLbl()->frame().midY(), view->viewersCountLbl()->frame().midY());
  EXPECT_DOUBLE_EQ(view->descLbl()->frame().minY(), view->nameLbl()->frame().maxY() + 6);
  EXPECT_DOUBLE_EQ(view->viewersIcon()->frame().minX(), view->descLbl()->frame().maxX() + 20);
  EXPECT_EQ(view->bottomSeparator()->frame(), (Rect{12, 70, 375 - 24, px}));

  // A long nickname gives way before the counts do.
  channel.nickname = std::string(80, 'n');
  view->setChannel(channel);
  view->layoutIfNeeded();
  // The count's frame is relative to the text column, so the column's own x is added to compare it
  // with the followers block, which must stay at least 20 points away.
  EXPECT_LE(view->viewersCountLbl()->frame().maxX() + view->descLbl()->superview()->frame().minX(),
            view->followersView()->frame().minX() - 20);
  // The viewers count keeps its full natural width, so the nickname alone is shortened.
  EXPECT_EQ(view->viewersCountLbl()->frame().width(), view->viewersCountLbl()->intrinsicContentSize().width);
}

TEST_F(ChannelInfoViewTest, TapsOnTheButtonAndTheAvatarAreReportedUntilTheViewGoes) {
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  auto view = KWTVStreamChannelInfoView::create();
  view->setFrame({0, 100, 375, KWTVStreamChannelInfoView::requiredHeight()});
  window->addSubview(view);
  view->setChannel(infoChannel());
  // Both subscriptions share the ended counter, so a final value of 2 stands for the two signals
  // having completed.
  int follows = 0, avatars = 0, ended = 0;
  view->didToggleFollow().subscribe([&](const rx::Unit&) { ++follows; }, {}, [&] { ++ended; }).detach();
  view->didTapAvatar().subscribe([&](const rx::Unit&) { ++avatars; }, {}, [&] { ++ended; }).detach();
  // The button and the avatar need their frames before they can be tapped.
  window->layoutIfNeeded();
  platform::ui::InputDriver driver(window);
  ASSERT_TRUE(driver.tapAccessibilityId(KWTVStreamChannelInfoView::kFollowID));
  ASSERT_TRUE(driver.tapAccessibilityId(KWTVStreamChannelInfoView::kAvatarID));
  runUntilIdle();
  EXPECT_EQ(follows, 1);
  EXPECT_EQ(avatars, 1);
  EXPECT_FALSE(view->btnFollow()->isAnimating());  // a tap changes nothing by itself
  // The window owns the strip as a subview, so dropping the local pointer alone would not destroy
  // it. The signals end only if nothing else, such as a subscription, keeps the strip alive.
  view->removeFromSuperview();
  view.reset();
  EXPECT_EQ(ended, 2);
}

TEST_F(ChannelInfoViewTest, TheBarKeepsItsTitleBetweenItsButtons) {
  auto bar = KWTVStreamNavBar::create({0, 0, 375, 44});
  EXPECT_FALSE(bar->followBtn()->currentImage());  // no icon before the state is set
  bar->setIsFollowing(true);
  EXPECT_EQ(bar->followBtn()->currentImage(), platform::ui::ImageAssets::shared().named("icon_follow_red"));
  bar->setIsFollowing(false);
  EXPECT_EQ(bar->followBtn()->currentImage(), platform::ui::ImageAssets::shared().named("icon_follow_white"));
  // A title far wider than the bar must still stop 10 points short of each button.
  bar->setTitle(std::string(200, 'T'));
  bar->layoutIfNeeded();
  // The return button's width follows from its picture, so the title's left edge is checked
  // against the measured frame and not a fixed number.
  const auto back = bar->backBtn()->frame();
  EXPECT_DOUBLE_EQ(back.minX(), 0);
  EXPECT_DOUBLE_EQ(back.height(), 44);
  EXPECT_EQ(bar->followBtn()->frame(), (Rect{335, 0, 40, 44}));
  const auto title = bar->titleLabel()->frame();
  EXPECT_DOUBLE_EQ(title.minX(), back.maxX() + 10);
  EXPECT_DOUBLE_EQ(title.maxX(), 335 - 10);
  EXPECT_DOUBLE_EQ(title.midY(), 22);
  // The icon is placed by the button's own layout pass. In a 40 by 44 button, a 20-point icon
  // lands at (40 - 20) / 2 = 10 and (44 - 20) / 2 = 12.
  bar->followBtn()->layoutIfNeeded();
  EXPECT_EQ(bar->followBtn()->imageView()->frame(), (Rect{10, 12, 20, 20}));
  int backs = 0, follows = 0;
  bar->didTapBack().subscribe([&](const rx::Unit&) { ++backs; }).detach();
  bar->didTapFollow().subscribe([&](const rx::Unit&) { ++follows; }).detach();
  // The events are sent straight to the buttons, so no window is needed and the counts can be read
  // right after.
  bar->backBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  bar->followBtn()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(follows, 1);
}

// Draws the strip and the bar in both themes for the gallery; it has no expectations of its own.
TEST_F(ChannelInfoViewTest, GalleryInfoStrip) {
  testing::GalleryFonts fonts;
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    // The theme is set before the views are built, so they take its colours and icons from the
    // start.
    themes().setCurrentThemeType(type);
    auto board = testing::galleryBoard(160);
    auto strip = KWTVStreamChannelInfoView::create();
    auto channel = infoChannel();
    channel.isPartner = true;
    strip->setChannel(channel);
    strip->setFrame({0, 10, 375, KWTVStreamChannelInfoView::requiredHeight()});
    board->addSubview(strip);
    auto bar = KWTVStreamNavBar::create({0, 100, 375, 44});
    // The title is white, so the bar gets a dark backdrop to stay readable on the light board as
    // well.
    bar->setBackgroundColor(platform::ui::Color::rgba(0, 0, 0, 0.6));
    bar->setTitle("Channel 1001 is live now");
    bar->setIsFollowing(true);
    board->addSubview(bar);
    testing::writeGalleryPicture(*board, "live_channel_info_strip");
  }
}

}  // namespace
}  // namespace tolvan
