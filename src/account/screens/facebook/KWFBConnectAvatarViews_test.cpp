// The Facebook connect avatar views: where the two avatars and their badges
// stand on a narrow and a wide phone, the sizes they fit, the linking loop
// and its end, the password pair, the password field's show/hide button,
// and that a late picture of an earlier Facebook id never replaces the
// current one's; pictures in light and dark for eyes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/facebook/KWFBInfoUser.h"
#include "account/screens/facebook/KWFBAvatarNameView.h"
#include "account/screens/facebook/KWFBConfirmPasswordView.h"
#include "account/screens/facebook/KWFBConnectAvatarsView.h"
#include "account/screens/facebook/KWFBPasswordTextField.h"
#include "account/screens/facebook/KWZubAvatarNameView.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemePassword.h"
#include "ui/views/KWFBAvatarView.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::ui::Rect;
using platform::webimage::testing::WebImageTestServer;

// Gives the tests a Graph host that the in-memory server answers, a settable phone size and
// ready-made profiles, so that no picture comes from the network and frames can be checked as
// exact numbers.
class KWFBConnectAvatarViewsTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The Graph service's pictures come from the in-memory image server.
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(nlohmann::json{
        {"hosts", {{"live", {{"facebookGraph", {{"scheme", "https"}, {"host", "img.test"}}}}}}}}));
  }
  // Set this before making the avatars view or asking for its paddings, since they depend on the
  // screen's width.
  static void phone(double width, double height) {
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics{{width, height}, 2, {}, 20});
  }
  static std::shared_ptr<KWFBInfoUser> profile(const std::string& id, const std::string& name) {
    KWFBInfoUser::Fields fields;
    fields.fbID = id;
    fields.name = name;
    return std::make_shared<KWFBInfoUser>(fields);
  }
  // A picture's frame in the avatars view.
  static Rect pictureIn(const platform::ui::View& avatarView, const platform::ui::View& picture) {
    const Rect o = avatarView.frame(), p = picture.frame();
    return {o.minX() + p.minX(), o.minY() + p.minY(), p.width(), p.height()};
  }
};

// Lays out each state directly, without setState, so no animation or timer takes part and the
// frames are final at once.
TEST_F(KWFBConnectAvatarViewsTest, AvatarsAndBadgesStandByScreenWidthAndState) {
  struct Case {
    double screenWidth, screenHeight;
    int state;
    double side;  // the avatars' distance from the view's edges
  };
  // On the 375-point phone the view is 335 wide. In state 1 the 80-point avatars cover 70 to 150
  // and 185 to 265, a gap of 35; in state 2 they cover 80 to 160 and 175 to 255, a gap of 15.
  for (const auto& c : {Case{320, 568, 0, 10}, Case{320, 568, 1, 40}, Case{320, 568, 2, 50},
                        Case{375, 667, 0, 20}, Case{375, 667, 1, 70}, Case{375, 667, 2, 80}}) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + " state " + std::to_string(c.state));
    phone(c.screenWidth, c.screenHeight);
    auto avatars = KWFBConnectAvatarsView::create(KWScreenContext());
    const double width = c.screenWidth - 40;
    const auto fitted = avatars->sizeThatFits({width, 1000});
    avatars->setFrame({0, 0, width, fitted.height});
    avatars->layoutSubviewsForState(c.state);
    const Rect fb = avatars->fbAvatarNameView()->frame();
    const Rect zub = avatars->zubAvatarNameView()->frame();
    EXPECT_EQ(fb.minX(), c.side);
    // The right avatar is measured from the right edge, which proves the pair is symmetric.
    EXPECT_EQ(width - zub.maxX(), c.side);
    EXPECT_EQ(fb.minY(), KWFBConnectAvatarsView::initialPadding());
    // The taller avatar view decides the height, with the same padding above and below as at the
    // sides in state 0.
    EXPECT_EQ(fitted.height,
              2 * KWFBConnectAvatarsView::initialPadding() + std::max(fb.height(), zub.height()));
    // The badges sit level with their pictures' bottoms: at the outer
    // corners while linking, touching in the middle once linked.
    const Rect fbPicture =
        pictureIn(*avatars->fbAvatarNameView(), *avatars->fbAvatarNameView()->profilePic());
    const Rect zubPicture =
        pictureIn(*avatars->zubAvatarNameView(), *avatars->zubAvatarNameView()->profilePic());
    const Rect fbIcon = avatars->fbIcon()->frame(), zubIcon = avatars->zubIcon()->frame();
    EXPECT_EQ(fbIcon.size, (platform::ui::Size{35, 35}));
    EXPECT_EQ(fbIcon.maxY(), fbPicture.maxY());
    EXPECT_EQ(zubIcon.maxY(), zubPicture.maxY());
    if (c.state == 2) {
      // With a width of 335 the middle is 167.5, so the left badge covers 132.5 to 167.5 and the
      // right one 167.5 to 202.5.
      EXPECT_EQ(fbIcon.maxX(), width / 2);
      EXPECT_EQ(zubIcon.minX(), width / 2);
    } else {
      EXPECT_EQ(fbIcon.minX(), fbPicture.minX());
      EXPECT_EQ(zubIcon.maxX(), zubPicture.maxX());
    }
    // The shiny link hangs from the pictures' bottoms in every state, even while it is hidden.
    EXPECT_EQ(avatars->shinyLinkIcon()->frame().minY(), zubPicture.maxY() - 27);
  }
}

// Names are measured through the labels themselves, so the expected heights don't depend on the
// font the machine has.
TEST_F(KWFBConnectAvatarViewsTest, TheAvatarNameViewsFitTheirPictureThePaddingAndTheName) {
  auto fb = KWFBAvatarNameView::create();
  // Measured at 80, the picture's width, which is also the width the view uses to fit its name.
  const double nameHeight = fb->nameLabel()->sizeThatFits({80, 100000}).height;
  // Unset sizes are the defaults: 80, 16, 12; the offered size is ignored.
  EXPECT_EQ(fb->sizeThatFits({300, 300}), (platform::ui::Size{80, 96 + nameHeight}));
  fb->setInfo(profile("2001", "Avery Lindqvist"));
  EXPECT_EQ(fb->nameLabel()->text(), "Avery Lindqvist");
  EXPECT_EQ(fb->profilePic()->fbProfileID(), std::optional<std::string>("2001"));
  fb->setProfilePicSize(60);
  fb->setNameTopPadding(8);
  fb->setNameFontSize(14);
  const double named = fb->nameLabel()->sizeThatFits({60, 100000}).height;
  // 68 is the picture's 60 plus the padding of 8. The empty offer shows again that the argument
  // plays no part.
  EXPECT_EQ(fb->sizeThatFits({}), (platform::ui::Size{60, 68 + named}));
  fb->setFrame({0, 0, 120, 200});
  fb->layoutIfNeeded();
  // The picture is centred in the wider view: (120 - 60) / 2 = 30. The label instead takes all 120
  // points and centres its text.
  EXPECT_EQ(fb->profilePic()->frame(), (Rect{30, 0, 60, 60}));
  EXPECT_EQ(fb->nameLabel()->frame().minY(), 68);
  EXPECT_EQ(fb->nameLabel()->frame().width(), 120);

  // Without a current user the app avatar shows its empty state.
  auto zub = KWZubAvatarNameView::create(KWScreenContext());
  zub->name()->setText("demo");
  const double zubName = zub->name()->sizeThatFits({80, 100000}).height;
  EXPECT_EQ(zub->sizeThatFits({}), (platform::ui::Size{80, 96 + zubName}));
}

// Drives the loop with the test clock: each 600 ms step is just long enough to finish one
// half-second animation and run its completion.
TEST_F(KWFBConnectAvatarViewsTest, TheLinkingLoopRunsUntilTheLinkedStateEndsIt) {
  auto avatars = KWFBConnectAvatarsView::create(KWScreenContext());
  avatars->setFrame({0, 0, 335, 150});
  avatars->layoutIfNeeded();
  avatars->setState(0);
  // Spread (0.5 s), close in (0.5 s), rest a second, and again.
  advance(600ms);
  runUntilIdle();
  EXPECT_EQ(avatars->state(), 1);
  // The close-in ends here and the rest begins; the state stays 1 for as long as the rest lasts.
  advance(600ms);
  runUntilIdle();
  EXPECT_EQ(avatars->state(), 1);
  // The rest was started during the step before, so one more second brings it due and the loop
  // begins again with state 0.
  advance(1s);
  runUntilIdle();
  EXPECT_EQ(avatars->state(), 0);
  EXPECT_FALSE(avatars->linkIcon()->isHidden());
  EXPECT_TRUE(avatars->shinyLinkIcon()->isHidden());

  // Comes while the spreading animation of the new round is still under way, so that animation's
  // completion has to find itself outdated.
  avatars->setState(2);
  EXPECT_TRUE(avatars->linkIcon()->isHidden());
  EXPECT_EQ(avatars->shinyLinkIcon()->alpha(), 0);
  // 3.6 seconds in all, longer than a full round of 0.5 + 0.5 + 1, so a loop that had survived
  // would have changed the state by now.
  for (int i = 0; i < 6; ++i) {
    advance(600ms);
    runUntilIdle();
  }
  // The loop's pending steps act on nothing; the shiny link has faded in.
  EXPECT_EQ(avatars->state(), 2);
  EXPECT_FALSE(avatars->shinyLinkIcon()->isHidden());
  EXPECT_EQ(avatars->shinyLinkIcon()->alpha(), 1);
  EXPECT_EQ(avatars->fbAvatarNameView()->frame().minX(), KWFBConnectAvatarsView::connectedPadding());
}

// Checks the pair as a whole first, then the first field's own button and its tint.
TEST_F(KWFBConnectAvatarViewsTest, ThePasswordPairFitsNinetyFourAndLocksBothFields) {
  KWFBConfirmPasswordView pair;
  for (double width : {200.0, 325.0})
    EXPECT_EQ(pair.sizeThatFits({width, 0}), (platform::ui::Size{width, 94}));
  pair.setFrame({0, 0, 325, 94});
  pair.layoutIfNeeded();
  // The second field starts below the first one's 42 points and the gap of 10.
  EXPECT_EQ(pair.confirmPasswordField()->frame(), (Rect{0, 52, 325, 42}));
  EXPECT_EQ(pair.passwordField()->placeholder(), localizedPhraseForKey("ky_hint_password"));
  EXPECT_EQ(pair.confirmPasswordField()->placeholder(), localizedPhraseForKey("ky_hint_confirm_password"));
  pair.setEditable(false);
  EXPECT_FALSE(pair.editable());
  // editable() reads the first field only, so the second is checked on its own.
  EXPECT_FALSE(pair.confirmPasswordField()->isEnabled());

  // The show/hide button: the rightmost 50 points, tinted by the state.
  auto field = pair.passwordField();
  // The pair was locked above; the field is enabled again before its button is tried.
  field->setEnabled(true);
  field->layoutIfNeeded();
  // 325 - 50 = 275: the button ends at the field's right edge and takes its full height.
  EXPECT_EQ(field->hide()->frame(), (Rect{275, 0, 50, 42}));
  const auto& colours = *currentAppTheme()->password();
  // The text starts out hidden, with the inactive tint; one toggle must change both the secure
  // entry and the tint.
  EXPECT_TRUE(field->isSecureTextEntry());
  EXPECT_EQ(field->hide()->tintColor(), colours.colorShowInactive());
  field->toggleSecureEntry();
  EXPECT_FALSE(field->isSecureTextEntry());
  EXPECT_EQ(field->hide()->tintColor(), colours.colorShowActive());
}

// The order is forced by the server: the first id is asked for first but answered last.
TEST_F(KWFBConnectAvatarViewsTest, ALatePictureOfAnEarlierIdNeverReplacesTheCurrentOne) {
  WebImageTestServer server;
  // The two pictures differ in size, 2 by 2 and 3 by 3, so the size alone tells which one is on
  // show.
  const auto first =
      *platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::red(), {2, 2}));
  const auto second =
      *platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::blue(), {3, 3}));
  server.serve("3001/picture?width=100&height=100", first);
  server.serve("3002/picture?width=100&height=100", second);
  // Holds back the first answer until it is released below, after the second picture has arrived.
  server.hold("3001/picture?width=100&height=100");
  auto avatar = KWFBAvatarView::create({0, 0, 80, 80});
  // Kept to notice the first change of picture, and to compare with once the id is taken away.
  const auto placeholder = avatar->avatar()->image();
  avatar->setFbProfileID(std::string("3001"));
  avatar->setFbProfileID(std::string("3002"));
  // The held picture can't be the one that ends this wait, so the current id's picture is in place
  // before the late one is let go.
  ASSERT_TRUE(runUntil([&] { return avatar->avatar()->image() != placeholder; }));
  server.release("3001/picture?width=100&height=100");
  // Gives the late picture its chance to be delivered; without this the size check could pass too
  // early.
  runUntilIdle();
  EXPECT_EQ(avatar->avatar()->image()->size(), (platform::ui::Size{3, 3}));
  // No id: the placeholder, and nothing is asked.
  avatar->setFbProfileID(std::nullopt);
  EXPECT_EQ(avatar->avatar()->image(), placeholder);
  // Still the single request from before: neither the late answer nor clearing the id asked again.
  EXPECT_EQ(server.requests("3002/picture?width=100&height=100"), 1);
}

// Builds new views for each theme and state, so no animation or picture carries over from one
// gallery picture to the next.
TEST_F(KWFBConnectAvatarViewsTest, PicturesOfTheAvatarsLinkingAndLinkedInBothThemes) {
  testing::GalleryFonts fonts;
  WebImageTestServer server;
  server.serve("2001/picture?width=100&height=100",
               WebImageTestServer::png(*platform::ui::Color::fromHex("5077d1")));
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes().setCurrentThemeType(theme);
    for (int state : {0, 2}) {
      auto avatars = KWFBConnectAvatarsView::create(KWScreenContext());
      avatars->zubAvatarNameView()->name()->setText("demo");
      avatars->fbAvatarNameView()->setInfo(profile("2001", "Avery Lindqvist"));
      // Waits for the served 2 by 2 picture, so that the placeholder is not what gets pictured.
      ASSERT_TRUE(runUntil([&] {
        return avatars->fbAvatarNameView()->profilePic()->avatar()->image()->size() ==
               platform::ui::Size{2, 2};
      }));
      avatars->setFrame({20, 10, 335, avatars->sizeThatFits({335, 1000}).height});
      avatars->setState(state);
      // Longer than the linked state's two half-second steps, the move and the fade of the shiny
      // link.
      advance(2s);
      runUntilIdle();
      // Leaves 10 points below the avatars, as much as their frame leaves above.
      auto board = testing::galleryBoard(avatars->frame().maxY() + 10);
      board->addSubview(avatars);
      testing::writeGalleryPicture(*board,
                                   state == 2 ? "fbconnect_avatars_linked" : "fbconnect_avatars_linking");
    }
    // 114 is the pair's 94 with 10 points above and below.
    auto pairBoard = testing::galleryBoard(114);
    auto pair = std::make_shared<KWFBConfirmPasswordView>();
    pair->setFrame({25, 10, 325, 94});
    pairBoard->addSubview(pair);
    testing::writeGalleryPicture(*pairBoard, "fbconnect_password_pair");
  }
}

}  // namespace
}  // namespace tolvan
