// The profile rows and views on the fixed 375-point phone with the test
// font: the profile header's layout, the profile label row's defaults and
// theme colours, the own-photo and Me profile rows, the forum bar and the
// game row; and their pictures in light and dark.
#include <gtest/gtest.h>

#include "games/screens/KWMeGameElement.h"
#include "hub/KWPorts.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWMeForumBar.h"
#include "profiles/screens/KWMeForumBarButton.h"
#include "profiles/screens/KWMeForumBarElement.h"
#include "profiles/screens/KWMePhotoProfileElement.h"
#include "profiles/screens/KWProfilePhotoElement.h"
#include "profiles/screens/KWProfileScreenTestSupport.h"
#include "profiles/screens/KWUserProfileHeaderView.h"
#include "store/KWUserVM.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWLabelElementCell.h"
#include "ui/elements/KWProfileLabelElement.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeType.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Supplies a hub with the test services and a table that only serves to ask elements for their
// cells; the rows are not loaded into it.
class KWProfileRowsTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    hub_ = KWTestHub::create();
    hub_->ports().provide<KWProfileScreenServices>(std::make_shared<testing::KWProfileScreenTestServices>());
    table_ =
        std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  }
  // Asks the element for its cell directly, so the frame and the layout pass that a table would
  // give are supplied here. The cell is left at the origin, 375 wide. A cell of another type gives
  // null, which callers check with ASSERT_TRUE before they read from it where they test values.
  template <class Cell>
  std::shared_ptr<Cell> cellOf(RZElement& element, double height) {
    auto cell = std::dynamic_pointer_cast<Cell>(element.cellForTableView(*table_));
    if (cell) {
      cell->setFrame({0, 0, 375, height});
      cell->layoutIfNeeded();
    }
    return cell;
  }
  static KWMeGameItem game(uint32_t id, std::string name, int32_t clientType = 0) {
    KWMeGameItem g;
    g.gameID = id;
    g.name = std::move(name);
    g.clientType = clientType;
    return g;
  }
  // isBuddy is what makes the header show the user name line; the header test turns it off later
  // to see the line go.
  static std::shared_ptr<KWUserVM> buddy() {
    auto user = std::make_shared<KWUserVM>();
    user->userId = 10002;
    user->nickname = "Aino";
    user->username = "aino";
    user->isBuddy = true;
    return user;
  }
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<platform::ui::TableView> table_;
};

TEST_F(KWProfileRowsTest, TheHeaderBandAvatarNamesAndButtonsSitWhereTheyBelong) {
  auto header = KWUserProfileHeaderView::create(KWScreenContext::of(hub_));
  auto user = buddy();
  header->setUser(user);
  // Asked after the user is set and before the header has a frame. The check on h further down
  // ties this early answer to the real layout: the name line's bottom plus 20.
  const double h = header->requiredHeight();
  header->setFrame({0, 0, 375, h});
  header->layoutIfNeeded();
  EXPECT_EQ(header->blurredAvatarView().frame(), (Rect{0, 0, 375, 116}));
  const auto avatar = header->avatarView().frame();
  EXPECT_EQ(avatar.size.width, 103);
  // A 103-point avatar centred on 116 runs from 64.5 to 167.5, so the nickname below it starts at
  // 182.5.
  EXPECT_DOUBLE_EQ(avatar.midY(), 116);  // on the band's lower edge
  EXPECT_DOUBLE_EQ(avatar.midX(), 187.5);
  EXPECT_DOUBLE_EQ(header->nicknameLbl().frame().minY(), avatar.maxY() + 15);
  EXPECT_DOUBLE_EQ(header->usernameLbl().frame().minY(), header->nicknameLbl().frame().maxY() + 7);
  EXPECT_DOUBLE_EQ(h, header->usernameLbl().frame().maxY() + 20);
  EXPECT_EQ(header->backBtn().frame(), (Rect{10, 35, 30, 30}));
  // The right-hand button mirrors the left one: 375 - 10 - 30 = 335 leaves the same 10 points to
  // the edge.
  EXPECT_EQ(header->moreBtn().frame(), (Rect{375 - 10 - 30, 35, 30, 30}));
  EXPECT_NE(header->usernameLbl().text(), "");

  // A stranger has no zub ID line.
  user->isBuddy = false;
  // The same object is handed over again after the change, so the header must read it afresh even
  // though the pointer is equal.
  header->setUser(user);
  EXPECT_EQ(header->usernameLbl().text(), "");
}

TEST_F(KWProfileRowsTest, ProfileLabelRowsTakeTheirIconWidthAndFollowTheThemeUnrebuilt) {
  // The sides differ on purpose of the check: an icon size of 40 can only have come from the
  // width.
  platform::ui::ImageContext wide({40, 20});
  auto row = KWProfileLabelElement::create("Nickname", std::string("Demo"), wide.image());
  EXPECT_EQ(row->iconSize(), 40);
  EXPECT_EQ(row->cellContentPadding().top, 17);
  EXPECT_EQ(row->cellContentPadding().bottom, 17);
  EXPECT_EQ(row->titleFont().size(), 15);
  EXPECT_EQ(row->subTitleFont().size(), 15);
  EXPECT_EQ(KWProfileLabelElement::create("Plain")->iconSize(), 25);

  // The theme is set before the cell is made, so the first colour read is surely the light one.
  themes().setCurrentThemeType(KWThemeTypeLight);
  auto cell = cellOf<KWLabelElementCell>(*row, 60);
  ASSERT_TRUE(cell);
  const auto light = cell->titleLabel().textColor();
  themes().setCurrentThemeType(KWThemeTypeDark);
  // Lets pending work finish, so the cell has heard of the switch before its colour is read.
  runUntilIdle();
  // The same cell, reconfigured by the theme switch alone, as a new one would be.
  const auto dark = cell->titleLabel().textColor();
  // Without this check the test would also pass if the cell never changed and both themes had the
  // same text colour.
  EXPECT_NE(light, dark);
  // A cell made under the dark theme serves as the reference, so no colour value is written into
  // the test.
  auto fresh = cellOf<KWLabelElementCell>(*KWProfileLabelElement::create("Other"), 60);
  EXPECT_EQ(dark, fresh->titleLabel().textColor());
  EXPECT_EQ(cell->contentView().backgroundColor(), fresh->contentView().backgroundColor());
}

TEST_F(KWProfileRowsTest, TheMeRowNamesTheNextThemeAndReportsItsIconInWindowCoordinates) {
  themes().setCurrentThemeType(KWThemeTypeLight);
  KWMePhotoProfileElement element(KWScreenContext::of(hub_));
  // Two very different widths give the same height: the row's height does not depend on the width.
  EXPECT_EQ(element.requiredHeightForWidth(320), 113);
  EXPECT_EQ(element.requiredHeightForWidth(1000), 113);
  auto cell = cellOf<KWMePhotoProfileElementCell>(element, 113);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->themeChangeLbl().text(), "Night");
  // 25 + 63 + 25 = 113, so the avatar is centred in the row's height.
  EXPECT_EQ(cell->avatar().frame(), (Rect{15, 25, 63, 63}));
  // No session: the guest picture and word.
  EXPECT_EQ(cell->lblName().text(), "Guest");
  // No runUntilIdle follows here, so the word has to change during the switch itself.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(cell->themeChangeLbl().text(), "Day");

  // Tapping the switch without a block does nothing; with one, the frame is the window's.
  cell->didChangeTheme();
  auto window = std::make_shared<platform::ui::Window>(Rect{0, 0, 375, 667});
  // The parent sits 200 points down while the cell stays at its origin, so a rectangle in the
  // cell's or the parent's coordinates would differ from the window's.
  auto scroller = std::make_shared<platform::ui::View>(Rect{0, 200, 375, 113});
  window->addSubview(scroller);
  scroller->addSubview(cell);
  std::optional<Rect> reported;
  cell->setOnChangeTheme([&](const Rect& r) { reported = r; });
  cell->didChangeTheme();
  ASSERT_TRUE(reported);
  const auto icon = cell->themeChangeIcon().convertRect(cell->themeChangeIcon().bounds(), nullptr);
  EXPECT_EQ(*reported, icon);
  // Guards the comparison above, which would also hold if both rectangles lacked the parent's
  // offset of 200.
  EXPECT_GE(reported->minY(), 200);
}

TEST_F(KWProfileRowsTest, TheOwnPhotoRowIsEightySixPointsWithItsZubID) {
  auto me = std::make_shared<KWUserVM>();
  me->userId = 10001;
  me->username = "demo";
  // The row is given a function here as on the real screen; this one returns the same user on each
  // call.
  KWProfilePhotoElement element([me] { return me; });
  EXPECT_EQ(element.requiredHeightForWidth(300), 86);
  auto cell = cellOf<KWProfilePhotoElementCell>(element, 86);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->avatarView().frame().size.width, 60);
  // Half of 86: the avatar runs from 13 to 73.
  EXPECT_DOUBLE_EQ(cell->avatarView().frame().midY(), 43);
  EXPECT_EQ(cell->lblUsername().text(), "ID: demo");
}

TEST_F(KWProfileRowsTest, ForumBarButtonsBadgesAndTheRow) {
  std::vector<std::string> taps;
  // Each item's action records its title, so the list shows which buttons acted and in what order.
  // The title is copied into the action because the argument is gone by the time of the tap.
  auto item = [&](const std::string& title, uint64_t count) {
    return KWMeForumBarItem("me_nav_ic_essay", title, count, [&taps, title] { taps.push_back(title); });
  };
  KWMeForumBar bar;
  bar.setFrame({0, 0, 375, 78});
  // The counts cover no badge, one digit and three digits. D has neither a count nor an action,
  // and E is one more than the bar takes.
  bar.setItems({item("A", 0), item("B", 7), item("C", 123), KWMeForumBarItem("me_nav_ic_follow", "D", {}),
                item("E", 1)});
  ASSERT_EQ(bar.items().size(), 4u);  // the fifth is dropped
  bar.layoutIfNeeded();
  for (size_t i = 0; i < 4; ++i) {
    auto& button = *bar.buttons()[i];
    // Each button is laid out in turn, so its icon and label frames are current when they are
    // read.
    button.layoutIfNeeded();
    // A quarter of 375 is 93.75, so the buttons start at 0, 93.75, 187.5 and 281.25 and fill the
    // bar without gaps.
    EXPECT_EQ(button.frame(), (Rect{375.0 / 4 * static_cast<double>(i), 0, 375.0 / 4, 78}));
    EXPECT_EQ(button.icon().frame().height(), 28);
    EXPECT_DOUBLE_EQ(button.lbl().frame().minY(), 28 + 10);
  }
  EXPECT_TRUE(bar.buttons()[0]->notifCountContainer().isHidden());
  EXPECT_FALSE(bar.buttons()[1]->notifCountContainer().isHidden());
  EXPECT_EQ(bar.buttons()[1]->notifCount().text(), "7");
  const auto small = bar.buttons()[1]->notifCountContainer().frame();
  const auto big = bar.buttons()[2]->notifCountContainer().frame();
  EXPECT_EQ(small.height(), 14);
  // With a single digit the badge may be round but not narrower than it is high.
  EXPECT_GE(small.width(), small.height());
  EXPECT_GT(big.width(), small.width());  // three digits widen the badge
  // 3 right of the icon's centre and 3 above its top.
  auto& second = *bar.buttons()[1];
  // The icon's rectangle is converted into the button's coordinates to be compared with the
  // badge's frame.
  const auto iconInButton = second.icon().convertRect(second.icon().bounds(), &second);
  EXPECT_DOUBLE_EQ(small.minX(), iconInButton.midX() + 3);
  EXPECT_DOUBLE_EQ(small.minY(), iconInButton.minY() - 3);

  bar.buttons()[1]->didTapButton();
  bar.buttons()[3]->didTapButton();  // no action: nothing
  // Only B is listed, which also shows that the tap on D ran no other item's action.
  EXPECT_EQ(taps, std::vector<std::string>{"B"});

  KWMeForumBarElement row({item("A", 0)});
  EXPECT_EQ(row.requiredHeightForWidth(200), 78);
  EXPECT_EQ(row.requiredHeightForWidth(900), 78);
  auto cell = cellOf<KWMeForumBarElementCell>(row, 78);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->forumBar().items().size(), 1u);
  // The bar fills the whole cell, so the four-way split above is a split of the row's full width.
  EXPECT_EQ(cell->forumBar().frame(), cell->contentView().bounds());
}

// Builds the views anew under each theme, as the theme is set before the first of them is made.
TEST_F(KWProfileRowsTest, Gallery) {
  testing::GalleryFonts fonts;
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes().setCurrentThemeType(theme);
    // 113 + 78 + 4 * 54 = 407: the Me row, the forum bar and four game rows stacked without gaps.
    auto board = testing::galleryBoard(113 + 78 + 4 * 54);
    KWMePhotoProfileElement me(KWScreenContext::of(hub_));
    auto meCell = cellOf<KWMePhotoProfileElementCell>(me, 113);
    board->addSubview(meCell);
    KWMeForumBarElement forum({KWMeForumBarItem("me_nav_ic_essay", "My Posts", {}),
                               KWMeForumBarItem("me_nav_ic_follow", "Following", {}),
                               KWMeForumBarItem("me_nav_ic_notification", "Comments", 7, {}),
                               KWMeForumBarItem("me_nav_ic_collection", "Favourites", {})});
    auto forumCell = cellOf<KWMeForumBarElementCell>(forum, 78);
    // cellOf leaves each cell at the top, so every one after the first is moved to its place.
    forumCell->setFrame({0, 113, 375, 78});
    board->addSubview(forumCell);
    // The game rows start at 191, 245, 299 and 353, and the last ends at 407, the board's height.
    double y = 113 + 78;
    // One row each for the open game, a game with client type 1, one with 5 unread and a plain
    // one. The zeros are spelled uint64_t{0} because all tuples in the list must have the same
    // type; a bare 0 would make an int.
    for (const auto& [g, selected, unread] : {std::tuple{game(1, "Kesk Legends"), true, uint64_t{0}},
                                              std::tuple{game(2, "Tower Rush", 1), false, uint64_t{0}},
                                              std::tuple{game(3, "Star Drift"), false, uint64_t{5}},
                                              std::tuple{game(4, "Pocket Racer"), false, uint64_t{0}}}) {
      // The delegate is empty, as these rows are only drawn and not tapped.
      auto row = std::make_shared<KWMeGameElement>(g, std::weak_ptr<KWMeGameElementDelegate>(), selected,
                                                   unread, false);
      auto cell = cellOf<KWMeGameElementCell>(*row, 54);
      cell->setFrame({0, y, 375, 54});
      board->addSubview(cell);
      y += 54;
    }
    testing::writeGalleryPicture(*board, "profiles_me_rows");

    auto header = KWUserProfileHeaderView::create(KWScreenContext::of(hub_));
    auto user = buddy();
    header->setUser(user);
    // The height is asked after setUser, so the user's name lines are counted in it.
    header->setFrame({0, 0, 375, header->requiredHeight()});
    testing::writeGalleryPicture(*header, "profiles_header");
  }
}

}  // namespace
}  // namespace tolvan
