// The rows the option screens are made of, on the 375-point phone with the
// fixed-metric font: the member grid's heights, tiles and buttons (and its
// guard against no members and no width), its tiles following stored users,
// the group header's pencil by type, the switch row and the user photo row.
#include <gtest/gtest.h>

#include <cmath>

#include "chat/screens/settings/KWChatSettingsMembersElement.h"
#include "chat/screens/settings/KWChatSettingsMembersView.h"
#include "chat/screens/settings/KWChatSettingsTestSupport.h"
#include "chat/screens/settings/KWGroupSettingProfileElement.h"
#include "contacts/screens/KWUserPhotoProfileElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWTheme.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

// Adds twelve stored users, ids 4000 to 4011 named M0 to M11, to the shared fixture, and helpers
// that build a grid row from the first n of them. n must stay at 12 or below to refer to users
// added here.
class KWChatSettingsRowsTest : public KWChatSettingsTest {
 protected:
  void SetUp() override {
    KWChatSettingsTest::SetUp();
    for (uint64_t i = 0; i < 12; ++i) addUser(4000 + i, "M" + std::to_string(i), true);
  }
  std::vector<std::shared_ptr<KWUserVM>> members(size_t n) {
    std::vector<std::shared_ptr<KWUserVM>> out;
    for (size_t i = 0; i < n; ++i) out.push_back(users_[4000 + i]);
    return out;
  }
  // The grid's row in a table of `width`, laid out.
  std::shared_ptr<KWChatSettingsMembersElementCell> grid(
      const std::shared_ptr<KWChatSettingsMembersElement>& e, double width, double& height) {
    // The height is asked for before the cell because that call sets how many members the cell may
    // show; the other way round a new row would come out without tiles.
    height = e->requiredHeightForWidth(width);
    platform::ui::TableView table({0, 0, width, 600}, platform::ui::TableViewStyle::Plain);
    auto cell = std::dynamic_pointer_cast<KWChatSettingsMembersElementCell>(e->cellForTableView(table));
    cell->setFrame({0, 0, width, height});
    // Layout is forced here, so that the tests can read frames at once.
    cell->layoutIfNeeded();
    return cell;
  }
  // The number of users and the total are separate, so that a test can give a count that differs
  // from the list.
  std::shared_ptr<KWChatSettingsMembersElement> element(size_t users, int64_t total, bool add, bool kick) {
    auto e = KWChatSettingsMembersElement::create();
    e->setUsers(members(users));
    e->setMembersText("Group Members");
    e->setTotalCount(total);
    e->setAllowAddUser(add);
    e->setAllowKickUser(kick);
    return e;
  }
};

TEST_F(KWChatSettingsRowsTest, MemberGridHeightsAndTiles) {
  const double px = KWTheme::pixel();
  // height leaves out the divider's pixel, which the check below adds; shown is the number of
  // member tiles.
  struct Case {
    const char* name;
    size_t users;
    int64_t total;
    bool add, kick;
    double height;
    size_t shown;
  };
  // Five tiles fit a row at 375. Three and a button need 4 places, so one row is enough; five and
  // two buttons need 7, so the buttons wrap; twelve with both are cut to 2 * 5 - 2 = 8. In the
  // last case the count of 30 asks for two rows and allows 10 tiles, but only the 4 users given
  // can be shown.
  const Case cases[] = {
      {"three with add: one row", 3, 3, true, false, 138, 3},
      {"five with both: buttons wrap", 5, 5, true, true, 204, 5},
      {"twelve with both: two rows", 12, 12, true, true, 223, 8},
      {"nobody, add only", 0, 0, true, false, 138, 0},
      {"fewer users than the count", 4, 30, false, false, 223, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = element(c.users, c.total, c.add, c.kick);
    double h = 0;
    auto cell = grid(e, 375, h);
    EXPECT_DOUBLE_EQ(h, px + c.height);
    EXPECT_EQ(cell->userViews().size(), c.shown);
    EXPECT_EQ(cell->infoLabel().text(), "Group Members (" + std::to_string(c.total) + ")");
    EXPECT_EQ(cell->numberPerRow(), std::optional<double>(5));
  }
  // Five per row at 375: gaps of 22.5; tiles 48 × 67 from y 35 + 1px + 18.
  auto three = element(3, 3, true, false);
  double h = 0;
  auto cell = grid(three, 375, h);
  const double top = 35 + px + 18;
  EXPECT_EQ(cell->userViews()[0]->frame(), (Rect{22.5, top, 48, 67}));
  // A step is the tile's 48 plus the gap of 22.5, so the third tile starts at 163.5 and the add
  // button takes the fourth place at 234.
  EXPECT_EQ(cell->userViews()[2]->frame(), (Rect{22.5 + 2 * 70.5, top, 48, 67}));
  EXPECT_EQ(cell->addButton().frame(), (Rect{22.5 + 3 * 70.5, top, 48, 48}));
  EXPECT_TRUE(cell->kickButton().isHidden());

  auto five = element(5, 5, true, true);
  cell = grid(five, 375, h);
  // Five tiles fill the first row, so the buttons start at the left again, one row step of 85
  // down.
  EXPECT_EQ(cell->addButton().frame(), (Rect{22.5, top + 85, 48, 48}));
  EXPECT_EQ(cell->kickButton().frame(), (Rect{22.5 + 70.5, top + 85, 48, 48}));

  // The header: the arrow 16 from the right, the hint before it, the title from 16.
  EXPECT_EQ(cell->disclosureImg().frame(), (Rect{375 - 16 - 10, 12.5, 10, 10}));
  // The hint's width depends on its text, so only the edges that must meet are compared.
  EXPECT_EQ(cell->checkMoreLabel().frame().maxX(), cell->disclosureImg().frame().minX());
  EXPECT_EQ(cell->infoLabel().frame().minX(), 16);
  EXPECT_EQ(cell->divider().frame(), (Rect{16, 35, 375 - 32, px}));
}

TEST_F(KWChatSettingsRowsTest, NoWidthAndNoMembersLayOutFinitely) {
  // None of these widths holds a whole 68-point slot after the insets, so each falls back to one
  // tile per row. At 0 the gap is (0 - 48) / 2 = -24, which is negative but still finite.
  for (double width : {0.0, 10.0, 47.0}) {
    for (size_t n : {size_t{0}, size_t{3}}) {
      SCOPED_TRACE(std::to_string(width) + " / " + std::to_string(n));
      auto e = element(n, static_cast<int64_t>(n), true, true);
      double h = 0;
      auto cell = grid(e, width, h);
      EXPECT_TRUE(std::isfinite(h));
      for (const auto& tile : cell->userViews()) {
        EXPECT_TRUE(std::isfinite(tile->frame().minX()));
        EXPECT_TRUE(std::isfinite(tile->frame().minY()));
      }
      EXPECT_TRUE(std::isfinite(cell->addButton().frame().minX()));
      EXPECT_TRUE(std::isfinite(cell->kickButton().frame().minY()));
    }
  }
  // A count below zero from the server shows nobody.
  auto e = element(3, -4, false, false);
  double h = 0;
  EXPECT_EQ(grid(e, 375, h)->userViews().size(), 0u);
}

TEST_F(KWChatSettingsRowsTest, ShownMembersFollowTheirStoredRecordsInPlace) {
  addUser(kBob, "Bob", true);
  auto e = KWChatSettingsMembersElement::create();
  // The row passes this source to its cell, which subscribes when the users are set; without it
  // the rename below would not reach the tile.
  e->setUserChanges(chatListServices_->onNotifUser);
  e->setUsers({users_[kBob], users_[kCarol]});
  e->setTotalCount(2);
  double h = 0;
  auto cell = grid(e, 375, h);
  // The plain pointer is kept to compare identity after the rename: the same tile has to show the
  // new name.
  auto* bobTile = cell->userViews()[0].get();
  ASSERT_EQ(bobTile->lblName().text(), "Bob");
  renameUserInStore(kBob, "Robert");
  EXPECT_EQ(cell->userViews()[0].get(), bobTile);  // not rebuilt
  EXPECT_EQ(bobTile->lblName().text(), "Robert");
  // Dave's id is not in the cell's maps, so his change is passed over and the two tiles stay as
  // they are.
  renameUserInStore(kDave, "Davey");  // not shown
  EXPECT_EQ(cell->userViews().size(), 2u);
  EXPECT_EQ(cell->userViews()[1]->lblName().text(), "Carol");
}

TEST_F(KWChatSettingsRowsTest, GroupHeaderPencilByType) {
  putDiscussion(kRaid, "Raid", kMe, {kMe, kBob});
  // The second discussion has an empty name, for the fallback title checked at the end.
  putDiscussion(kRaid + 1, "", kMe, {kMe, kBob});
  auto raid = discussionVM(kRaid);
  auto clan = std::make_shared<KWClanVM>(kGuild, "Guild", std::nullopt, std::nullopt,
                                         std::vector<KWClanMemberVM>{{kBob, 1}});
  platform::ui::TableView table({0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  // Sizes the cell to the row's own height and lays it out, so that frames and texts can be read.
  auto rowFor = [&](const std::shared_ptr<KWGroupSettingProfileElement>& e) {
    auto cell = std::dynamic_pointer_cast<KWGroupSettingProfileElementCell>(e->cellForTableView(table));
    cell->setFrame({0, 0, 375, e->requiredHeightForWidth(375)});
    cell->layoutIfNeeded();
    return cell;
  };
  auto discussionRow = KWGroupSettingProfileElement::initWithDiscussion(raid);
  // Two widths far apart give the same 89, so the height does not depend on the width.
  EXPECT_EQ(discussionRow->requiredHeightForWidth(100), 89);
  EXPECT_EQ(discussionRow->requiredHeightForWidth(1000), 89);
  auto cell = rowFor(discussionRow);
  EXPECT_EQ(cell->avatar().frame(), (Rect{16, 18, 53, 53}));
  EXPECT_EQ(cell->detailContainer().frame().minX(), 16 + 53 + 16);
  EXPECT_FALSE(cell->editIcon().isHidden());
  // The pencil is checked against the name's right edge, 12 points on, because its place moves
  // with the length of the name.
  EXPECT_EQ(cell->editIcon().frame().minX(), cell->lblName().frame().maxX() + 12);
  EXPECT_EQ(cell->lblGroupID().text(), "Group ID: 7001");
  EXPECT_EQ(cell->lblGroupID().frame().minY(), cell->lblName().frame().maxY() + 4);

  // The same cell for a clan, then a discussion again.
  cell->setClan(clan);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->type(), KWGroupSettingProfileElementCell::kTypeClan);
  EXPECT_TRUE(cell->editIcon().isHidden());
  // Without a pencil the name takes the container's width less 16.
  EXPECT_EQ(cell->lblName().frame().width(), cell->detailContainer().frame().width() - 16);
  EXPECT_EQ(cell->lblGroupID().text(), "Group ID: 80001");
  // Going back to a discussion shows that nothing of the clan's layout stays behind: the pencil is
  // visible and follows the name again.
  cell->setDiscussion(raid);
  cell->layoutIfNeeded();
  EXPECT_FALSE(cell->editIcon().isHidden());
  EXPECT_EQ(cell->editIcon().frame().minX(), cell->lblName().frame().maxX() + 12);
  auto unnamed = rowFor(KWGroupSettingProfileElement::initWithDiscussion(discussionVM(kRaid + 1)));
  EXPECT_FALSE(unnamed->editIcon().isHidden());
  // With no name stored, the title is made from the group's id, here 7001 + 1.
  EXPECT_EQ(unnamed->lblName().text(), "Group 7002");
}

TEST_F(KWChatSettingsRowsTest, SwitchRowReportsOnlyChanges) {
  // Counts the calls, so that a missing report and a doubled one both show.
  struct Target {
    int calls = 0;
    void flipped(RZElement&) { ++calls; }
  };
  auto target = std::make_shared<Target>();
  auto row = KWProfileSwitchElement::create("Mute");
  row->setIsOn(false);
  row->addAccessoryTarget(target, &Target::flipped);
  platform::ui::Switch toggle;
  toggle.setOn(false);
  // Row and switch are both off, so there is no change and the target is not called.
  row->didChangeSwitchValue(toggle);
  EXPECT_EQ(target->calls, 0);
  toggle.setOn(true);
  // Now the switch differs from the row: the row takes the new value and reports it once.
  row->didChangeSwitchValue(toggle);
  EXPECT_TRUE(row->isOn());
  EXPECT_EQ(target->calls, 1);
}

TEST_F(KWChatSettingsRowsTest, UserPhotoRowIsOneLineAnd89High) {
  // Eighty wide letters cannot fit beside the avatar at 375, so the row has to hold its one line
  // and its height against a name that is too long.
  users_[kBob]->rename = std::string(80, 'N');
  auto row = KWUserPhotoProfileElement::create(users_[kBob]);
  EXPECT_EQ(row->requiredHeightForWidth(320), 89);
  EXPECT_TRUE(row->hasNextPage());
  platform::ui::TableView table({0, 0, 375, 600}, platform::ui::TableViewStyle::Plain);
  auto cell = std::dynamic_pointer_cast<KWUserPhotoProfileElementCell>(row->cellForTableView(table));
  cell->setFrame({0, 0, 375, 89});
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->avatar().frame(), (Rect{16, 18, 53, 53}));
  EXPECT_EQ(cell->lblName().numberOfLines(), 1u);
  // The text area stops 56 points before the right edge, at 319.
  EXPECT_DOUBLE_EQ(cell->detailContainer().frame().maxX(), 375 - 56);
  EXPECT_EQ(cell->lblCheckInfo().frame().minY(), cell->lblName().frame().maxY() + 4);
}

}  // namespace
}  // namespace tolvan::testing
