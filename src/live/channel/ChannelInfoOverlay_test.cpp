// The channel card over the chat on the 375 × 667 phone with the
// fixed-metric test font: the name's fall-backs, the counts, the partner
// badge, the avatar through theme changes and new updates, the taps that go
// to the delegate (none once it is gone), the card's geometry and the close
// button's tab.
#include <gtest/gtest.h>

#include "live/channel/ChannelInfoOverlay.h"
#include "live/channel/ChannelOverlayCloseButton.h"
#include "live/channel/LiveImageTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::webimage::testing::WebImageTestServer;

// Counts the calls per kind, so a test can tell that a tap reached the right method and did so
// once.
struct OverlayTaps : ChannelInfoOverlayDelegate {
  int follow = 0, close = 0, avatar = 0;
  void channelInfoOverlayDidTapFollow(ChannelInfoOverlay&) override { ++follow; }
  void channelInfoOverlayDidTapClose(ChannelInfoOverlay&) override { ++close; }
  void channelInfoOverlayDidTapAvatar(ChannelInfoOverlay&) override { ++avatar; }
};

// The base channel has both names and no picture address, so a card made from it shows the default
// avatar and starts no download. Tests copy it and change just the fields they are about.
KWTVChannel cardChannel() {
  KWTVChannel c;
  c.channelID = 1001;
  c.nickname = "Streamer 1001";
  c.username = "streamer1001";
  c.followerCount = 12345;
  c.viewersCount = 345;
  return c;
}

// Adds picture loading to the UI fixture: a test server that answers for image addresses and an
// image manager that lives for one test.
class ChannelInfoOverlayTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The manager is created only after the base fixture is set up, and TearDown goes the opposite
    // way. The optional makes that order possible, as a plain member would be built before SetUp
    // runs.
    images_.emplace();
  }
  void TearDown() override {
    images_.reset();
    UITest::TearDown();
  }
  WebImageTestServer pictures_;
  std::optional<testing::ScopedImageManager> images_;
};

TEST_F(ChannelInfoOverlayTest, TheCardNamesTheStreamerAndCountsFollowersAndViewers) {
  auto taps = std::make_shared<OverlayTaps>();
  auto card = ChannelInfoOverlay::initWithChannel(cardChannel(), taps);
  EXPECT_EQ(card->nameLabel()->text(), "Streamer 1001");
  EXPECT_EQ(card->followersLabel()->text(), "Followers");
  // 12345 is shortened to thousands with one decimal, while 345 is below a thousand and is written
  // out.
  EXPECT_EQ(card->followerCountLabel()->text(), "12.3k");
  EXPECT_EQ(card->viewerCountLabel()->text(), "345");
  EXPECT_EQ(card->followLabel()->text(), "Follow");
  EXPECT_TRUE(card->partnerIcon()->isHidden());
  auto c = cardChannel();
  // The same card is updated twice, which shows that texts and badge follow the new channel in
  // both directions and keep nothing from the one before.
  c.nickname = "";
  c.followerCount = 0;
  c.isPartner = true;
  card->updateWithChannel(c);
  EXPECT_EQ(card->nameLabel()->text(), "streamer1001");
  EXPECT_EQ(card->followerCountLabel()->text(), "0");
  EXPECT_FALSE(card->partnerIcon()->isHidden());
  c.username = "";
  c.isPartner = false;
  card->updateWithChannel(c);
  // With both names empty the label holds one space, not an empty string.
  EXPECT_EQ(card->nameLabel()->text(), " ");
  EXPECT_TRUE(card->partnerIcon()->isHidden());
}

TEST_F(ChannelInfoOverlayTest, TapsGoToTheDelegateWhileItLives) {
  auto taps = std::make_shared<OverlayTaps>();
  auto card = ChannelInfoOverlay::initWithChannel(cardChannel(), taps);
  // The close button is cast to Button because a braced list in a range-for needs elements of one
  // type.
  for (const auto& button : {card->followButton(), card->avatarButton(),
                             std::static_pointer_cast<platform::ui::Button>(card->closeButton())})
    button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  EXPECT_EQ(taps->follow, 1);
  EXPECT_EQ(taps->avatar, 1);
  EXPECT_EQ(taps->close, 1);
  // This was the only strong reference, as the card keeps just a weak one. The next tap must find
  // the delegate gone and do nothing; the test passes by not crashing.
  taps.reset();
  card->followButton()->sendActionsForControlEvents(
      platform::ui::ControlEventTouchUpInside);  // nothing happens
}

TEST_F(ChannelInfoOverlayTest, TheAvatarStaysThroughThemesAndANewUpdateKeepsItUntilTheNextArrives) {
  // An empty delegate is allowed: locking it gives null and taps are dropped.
  auto card = ChannelInfoOverlay::initWithChannel(cardChannel(), {});
  // No method of the card is called here. The change reaches it through the registration made in
  // initWithChannel, and with nothing downloaded yet the default avatar is swapped for the dark
  // one.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(card->avatarButton()->currentImage(), currentAppTheme()->avatar()->iconDefault());
  pictures_.serve("face.png", WebImageTestServer::png(platform::ui::Color::red()));
  auto c = cardChannel();
  c.profilePic = WebImageTestServer::url("face.png").absoluteString();
  card->updateWithChannel(c);
  // The download ends asynchronously, so the test waits for the flag, which is set right after the
  // picture is put into the button.
  ASSERT_TRUE(runUntil([&] { return card->avatarDownloaded(); }));
  const auto picture = card->avatarButton()->currentImage();
  themes().setCurrentThemeType(KWThemeTypeLight);
  // After a download a theme change must leave the picture alone, the opposite of the check above.
  EXPECT_EQ(card->avatarButton()->currentImage(), picture);
  // The same address again: a new download while the picture stays.
  pictures_.hold("face.png");
  card->updateWithChannel(c);
  ASSERT_TRUE(runUntil([&] { return pictures_.requests("face.png") >= 1; }));
  EXPECT_EQ(card->avatarButton()->currentImage(), picture);
  // The held answer is let through and the pending work finished before the next card is made.
  pictures_.release("face.png");
  runUntilIdle();
  // No address: the default avatar.
  c.profilePic = "not a url";
  auto other = ChannelInfoOverlay::initWithChannel(c, {});
  EXPECT_EQ(other->avatarButton()->currentImage(), currentAppTheme()->avatar()->iconDefault());
}

TEST_F(ChannelInfoOverlayTest, APictureLargerThanTheButtonIsDrawnWholeInsideIt) {
  // A 96-pixel face, red with a blue middle half: drawn at its own size the
  // 40 pt button would show only the blue middle.
  platform::ui::Image face(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      // The blue square spans pixels 24 to 71 both ways. Scaled from 96 to 40 points it covers 10
      // to 30 of the button and leaves a red band of 10 on each side. Unscaled and centred, the
      // button would show pixels 28 to 67, all of them blue.
      const bool middle = x >= 24 && x < 72 && y >= 24 && y < 72;
      face.setPixel(x, y, middle ? platform::ui::Pixel{0, 0, 255, 255} : platform::ui::Pixel{255, 0, 0, 255});
    }
  pictures_.serve("large.png", *platform::ui::encodePNG(face));
  auto c = cardChannel();
  c.profilePic = WebImageTestServer::url("large.png").absoluteString();
  auto card = ChannelInfoOverlay::initWithChannel(c, {});
  ASSERT_TRUE(runUntil([&] { return card->avatarDownloaded(); }));
  // The card has no size of its own after creation; without a frame and a layout pass the avatar
  // would have no place to sample.
  card->setFrame({0, 0, 351, 70});
  card->layoutIfNeeded();
  // At scale 1 a point is a pixel, so the button's coordinates in the card serve directly as pixel
  // positions.
  auto shot = platform::ui::ViewRenderer::render(*card, 1.0);
  ASSERT_TRUE(shot);
  const auto button = card->avatarButton()->convertRect(card->avatarButton()->bounds(), card.get());
  // A quarter of the way in from the left edge lies in the red band.
  const auto band = shot->pixelAt(static_cast<int>(button.minX() + 6), static_cast<int>(button.midY()));
  // The limits are loose because scaling may blend colours slightly; they only have to tell red
  // from blue.
  EXPECT_GT(band.r, 200);
  EXPECT_LT(band.b, 60);
  const auto middle = shot->pixelAt(static_cast<int>(button.midX()), static_cast<int>(button.midY()));
  EXPECT_GT(middle.b, 200);
}

TEST_F(ChannelInfoOverlayTest, TheCardLaysItsPartsOutAroundTheAvatarAndTheFollowButton) {
  // Expected values are built from the pixel size, so the checks hold for any screen scale.
  const double px = KWTheme::pixel();
  auto card = ChannelInfoOverlay::initWithChannel(cardChannel(), {});
  EXPECT_DOUBLE_EQ(ChannelInfoOverlay::requiredHeight(), 70);
  // The origin of 12, 12 must not show up in the frames below, which are relative to the card or
  // its inner views. The width of 351 is the phone's 375 less 12 on both sides.
  card->setFrame({12, 12, 351, 70});
  card->layoutIfNeeded();
  EXPECT_EQ(card->contentView()->frame(), (Rect{px, px, 351 - 2 * px, 70 - 2 * px}));
  const double W = 351 - 2 * px, midY = (70 - 2 * px) / 2;
  EXPECT_EQ(card->avatarButton()->frame(), (Rect{15, midY - 20, 40, 40}));
  EXPECT_DOUBLE_EQ(card->avatarButton()->layer()->cornerRadius(), 20);
  const auto follow = card->followButton()->frame();
  // The icon and label checks below measure inside the button, so together they prove that its
  // width is exactly its content plus the margins of 12.
  EXPECT_DOUBLE_EQ(follow.maxX(), W - 20);
  EXPECT_DOUBLE_EQ(follow.height(), 33);
  EXPECT_DOUBLE_EQ(follow.midY(), midY);
  EXPECT_DOUBLE_EQ(card->followButton()->layer()->cornerRadius(), 16.5);
  EXPECT_DOUBLE_EQ(card->followIcon()->frame().minX(), 12);
  EXPECT_DOUBLE_EQ(card->followLabel()->frame().minX(), card->followIcon()->frame().maxX() + 4);
  EXPECT_DOUBLE_EQ(card->followLabel()->frame().maxX(), follow.width() - 12);
  EXPECT_EQ(card->closeButton()->frame(), (Rect{W - 20, 0, 20, 20}));
  // The counts line is checked as a chain, each part against the end of the one before it, so the
  // test does not depend on the widths of the texts.
  EXPECT_DOUBLE_EQ(card->followerCountLabel()->frame().minX(), card->followersLabel()->frame().maxX() + 7);
  EXPECT_DOUBLE_EQ(card->divider()->frame().minX(), card->followerCountLabel()->frame().maxX() + 8);
  EXPECT_DOUBLE_EQ(card->divider()->frame().height(), 8);
  EXPECT_DOUBLE_EQ(card->viewerIcon()->frame().minX(), card->divider()->frame().maxX() + 8);
  EXPECT_DOUBLE_EQ(card->viewerCountLabel()->frame().minX(), card->viewerIcon()->frame().maxX() + 8);
  EXPECT_DOUBLE_EQ(card->followersLabel()->frame().minY(), card->nameLabel()->frame().maxY() + 6);
}

TEST_F(ChannelInfoOverlayTest, TheCloseButtonDrawsItsTabInTheTopRightCorner) {
  // For 20 × 20 the tab covers x from 4 to 20 and y from 0 to 16.
  const auto tab = ChannelOverlayCloseButton::tabPath({20, 20});
  EXPECT_TRUE(tab.contains({19, 1}));
  EXPECT_TRUE(tab.contains({5, 1}));
  EXPECT_TRUE(tab.contains({19, 15}));
  EXPECT_FALSE(tab.contains({2, 10}));   // the 4 points on the left stay free
  EXPECT_FALSE(tab.contains({10, 18}));  // and those below
  // The rounding has its centre at (12, 8) and radius 8. The point (5, 15) is about 9.9 away from
  // that centre, so it lies outside although it is within the tab's straight edges.
  EXPECT_FALSE(tab.contains({5, 15}));   // the rounded corner
  ChannelOverlayCloseButton button;
  button.setFrame({0, 0, 20, 20});
  auto picture = platform::ui::ViewRenderer::render(button, 2);
  // At scale 2 pixel coordinates are twice the points: (2, 20) is the point (1, 10), (36, 4) is
  // (18, 2) and (24, 16) is (12, 8).
  EXPECT_EQ(picture->colorAt(2, 20).a, 0);      // left margin: nothing drawn
  EXPECT_GT(picture->colorAt(36, 4).a, 0.2);    // the tab
  const auto cross = picture->colorAt(24, 16);  // the cross's middle: white
  EXPECT_GT(cross.r, 0.9);
}

// Has no expectations; it writes the card's picture in both themes for viewing.
TEST_F(ChannelInfoOverlayTest, GalleryChannelCard) {
  testing::GalleryFonts fonts;
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    // The theme is set before the card is made, so the card takes its colours while being built
    // and not through a later change.
    themes().setCurrentThemeType(type);
    auto board = testing::galleryBoard(100);
    auto c = cardChannel();
    // The partner flag brings the badge into the picture, which the base channel would leave
    // hidden.
    c.isPartner = true;
    auto card = ChannelInfoOverlay::initWithChannel(c, {});
    card->setFrame({12, 15, 351, 70});
    board->addSubview(card);
    testing::writeGalleryPicture(*board, "live_channel_card");
  }
}

}  // namespace
}  // namespace tolvan
