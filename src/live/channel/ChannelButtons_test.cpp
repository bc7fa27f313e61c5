// The follow button's two states and its three-step swap on the manual
// clock, and the scroll-to-newest pill, on the 375 × 667 phone with the
// fixed-metric test font.
#include <gtest/gtest.h>

#include "live/channel/KWTVScrollToBottomBtn.h"
#include "live/channel/KWTVStreamFollowButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using std::chrono::milliseconds;

// Adds a stepped clock and a check for a hidden icon to the UI fixture; the swap tests read frames
// between steps.
class ChannelButtonsTest : public testing::UITest {
 protected:
  // Steps the clock, running what falls due (animation completions).
  void pass(double seconds) {
    // Adding 0.5 rounds to the nearest step: 0.15 s gives 15.5, cut to 15 steps of 10 ms. Without
    // it, a product just under a whole number would lose a step.
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
      // Small steps let a completion run close to its due time, so the stage it starts begins on
      // time too; one big jump would delay the later stages.
      advance(milliseconds(10));
      runUntilIdle();
    }
  }
  // An icon out of sight has zero size at the middle of the button. The 20 is half of 40, so this
  // holds only for the 40 × 40 buttons used here.
  static bool atCentre(const platform::ui::View& icon) { return icon.frame() == Rect{20, 20, 0, 0}; }
};

// Before the first update both icons sit at their natural size; an unanimated update gives the
// current icon the whole button and shrinks the other to the centre.
TEST_F(ChannelButtonsTest, AFreshButtonIsPrimedAndTheSameStateChangesNothing) {
  auto button = KWTVStreamFollowButton::create();
  button->setFrame({0, 0, 40, 40});
  button->layoutIfNeeded();
  // Unprimed: both icons at their own size in the corner.
  const auto natural = button->followIcon()->image()->size();
  EXPECT_EQ(button->followIcon()->frame(), (Rect{0, 0, natural.width, natural.height}));
  EXPECT_FALSE(button->isFollowing());

  button->updateIsFollowing(true, false);
  EXPECT_EQ(button->followedIcon()->frame(), (Rect{0, 0, 40, 40}));
  EXPECT_TRUE(atCentre(*button->followIcon()));
  button->updateIsFollowing(false, false);
  EXPECT_EQ(button->followIcon()->frame(), (Rect{0, 0, 40, 40}));
  EXPECT_TRUE(atCentre(*button->followedIcon()));
  EXPECT_EQ(button->followIcon()->image(),
            platform::ui::ImageAssets::shared().named("live_nav_icon_follow_n"));

  // Repeating the state must start no swap, even when animation is asked for.
  for (bool animated : {false, true}) {
    button->updateIsFollowing(false, animated);
    EXPECT_FALSE(button->isAnimating());
    EXPECT_EQ(button->followIcon()->frame(), (Rect{0, 0, 40, 40}));
  }
}

// Follows one swap through its stages, then interrupts two more, once with an animated change and
// once with an immediate one.
TEST_F(ChannelButtonsTest, TheSwapSwellsShrinksThenGrowsTheNewIconAndALaterStateWins) {
  auto button = KWTVStreamFollowButton::create();
  button->setFrame({0, 0, 40, 40});
  // Two immediate updates put the icons in their places and leave the follow icon showing, the
  // starting point of the swap.
  button->updateIsFollowing(true, false);
  button->updateIsFollowing(false, false);

  button->updateIsFollowing(true, true);
  EXPECT_TRUE(button->isAnimating());
  // The 40-point icon grows by a tenth to 44, and (40 − 44) / 2 = −2 keeps it centred. The frame
  // holds the target of the running stage at once, before any time has passed.
  EXPECT_EQ(button->followIcon()->frame(), (Rect{-2, -2, 44, 44}));  // the old icon swells
  EXPECT_TRUE(atCentre(*button->followedIcon()));
  pass(0.15);
  EXPECT_TRUE(atCentre(*button->followIcon()));  // then shrinks away
  EXPECT_TRUE(atCentre(*button->followedIcon()));
  // Now 0.5 s into the swap: the new icon already has its full frame, while the animation ends
  // only within the next 0.35 s.
  pass(0.35);
  EXPECT_EQ(button->followedIcon()->frame(), (Rect{0, 0, 40, 40}));  // and the new one grows
  pass(0.35);
  EXPECT_FALSE(button->isAnimating());

  // A change in the middle of a swap: the last state given is what shows.
  button->updateIsFollowing(false, true);
  pass(0.05);
  button->updateIsFollowing(true, true);
  // Longer than the 0.85 s in which the full swap above finished, so anything left over from the
  // interrupted one has run as well.
  pass(1.0);
  EXPECT_FALSE(button->isAnimating());
  EXPECT_TRUE(button->isFollowing());
  EXPECT_EQ(button->followedIcon()->frame(), (Rect{0, 0, 40, 40}));
  EXPECT_TRUE(atCentre(*button->followIcon()));
  button->updateIsFollowing(false, true);
  button->updateIsFollowing(true, false);  // at once, ending the swap
  // Gives completions of the ended swap time to fire; none of them may bring the follow icon back.
  pass(1.0);
  EXPECT_EQ(button->followedIcon()->frame(), (Rect{0, 0, 40, 40}));
  EXPECT_TRUE(atCentre(*button->followIcon()));
}

// No time passes between the theme change and the checks, so the new image must be set directly
// and without an animation.
TEST_F(ChannelButtonsTest, TheFollowedIconFollowsTheThemeAtOnce) {
  auto button = KWTVStreamFollowButton::create();
  button->setFrame({0, 0, 40, 40});
  button->updateIsFollowing(true, false);
  auto& assets = platform::ui::ImageAssets::shared();
  themes().setCurrentThemeType(KWThemeTypeLight);
  EXPECT_EQ(button->followedIcon()->image(), assets.named("live_nav_icon_follow_p"));
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(button->followedIcon()->image(), assets.named("live_nav_icon_dark_follow_p"));
  EXPECT_FALSE(button->isAnimating());
  EXPECT_EQ(button->followedIcon()->frame(), (Rect{0, 0, 40, 40}));
}

TEST_F(ChannelButtonsTest, TheScrollPillFitsItsTextAndStaysRoundAtAnyHeight) {
  KWTVScrollToBottomBtn pill;
  EXPECT_EQ(pill.lbl()->text(), "More messages below");
  EXPECT_DOUBLE_EQ(pill.trailingOffset(), 14);
  const auto icon = pill.icon()->image()->size();
  const auto text = pill.lbl()->intrinsicContentSize();
  const auto fit = pill.sizeThatFits({});
  // From left to right: 14 margin, icon, 4 gap, text, 24 margin. The frame checks below test the
  // same numbers from both ends.
  EXPECT_DOUBLE_EQ(fit.width, 14 + icon.width + 4 + text.width + 24);
  // The text gets 20 points of height in all around it, unless the icon is taller still.
  EXPECT_DOUBLE_EQ(fit.height, std::max(icon.height, text.height + 20));
  // The second height differs from the fitting one, to show that the corner radius and the icon's
  // centre follow the actual height.
  for (double h : {fit.height, 50.0}) {
    pill.setFrame({0, 0, fit.width, h});
    pill.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(pill.layer()->cornerRadius(), h / 2);
    EXPECT_DOUBLE_EQ(pill.icon()->frame().minX(), 14);
    EXPECT_DOUBLE_EQ(pill.icon()->frame().midY(), h / 2);
    EXPECT_DOUBLE_EQ(pill.lbl()->frame().minX(), pill.icon()->frame().maxX() + 4);
    EXPECT_DOUBLE_EQ(pill.lbl()->frame().maxX(), fit.width - 24);
  }
  // A longer phrase widens the pill by as much.
  pill.lbl()->setText("More messages below, many more");
  // Icon, gap and margins are the same in both sizes and cancel out, leaving just the difference
  // in text width.
  EXPECT_DOUBLE_EQ(pill.sizeThatFits({}).width - fit.width,
                   pill.lbl()->intrinsicContentSize().width - text.width);
}

// Draws both button states and the pill side by side, once per theme.
TEST_F(ChannelButtonsTest, GalleryButtons) {
  testing::GalleryFonts fonts;
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Set before the views are made, so they are built under the theme being drawn.
    themes().setCurrentThemeType(type);
    auto board = testing::galleryBoard(80);
    auto follow = KWTVStreamFollowButton::create();
    follow->setFrame({20, 20, 40, 40});
    // Goes to following and back so that the icons are laid out with the follow icon showing, as
    // in the tests above.
    follow->updateIsFollowing(true, false);
    follow->updateIsFollowing(false, false);
    auto followed = KWTVStreamFollowButton::create();
    followed->setFrame({80, 20, 40, 40});
    followed->updateIsFollowing(true, false);
    auto pill = std::make_shared<KWTVScrollToBottomBtn>();
    const auto fit = pill->sizeThatFits({});
    // The trailing offset of 14 puts the pill's right edge at 389, past the 375-wide board, so its
    // right end is cut off. Its middle is at y = 40, level with the buttons.
    pill->setFrame({375 - fit.width + pill->trailingOffset(), 40 - fit.height / 2, fit.width, fit.height});
    // The list type is spelled out because the three pointers have different types and could not
    // be deduced as one list.
    for (const std::shared_ptr<platform::ui::View>& v :
         std::initializer_list<std::shared_ptr<platform::ui::View>>{follow, followed, pill})
      board->addSubview(v);
    testing::writeGalleryPicture(*board, "live_channel_buttons");
  }
}

}  // namespace
}  // namespace tolvan
